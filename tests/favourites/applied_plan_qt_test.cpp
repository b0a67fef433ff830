// A formula reaching the main window's plan page in the real Qt front end,
// offscreen: an applied saved plan comes into view in front of the window
// it came from, and every way into the formula box holds one limit, the
// calculator's 100,000 bytes of the formula's GBK form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window_shell.h"
#include "core/draw_history.h"
#include "core/kill_type_catalog.h"
#include "favourites/favourites_qt_fixture.h"
#include "favourites/plan_store.h"
#include "favourites/stored_plans.h"
#include "plans/plan_page.h"
#include "search/result_list.h"

namespace morvane::testing {
namespace {

constexpr const char* kTooLong = "方案公式不能超过100000个字节（一个汉字算2个字节），没有放入公式框。";

class AppliedPlan : public FavouritesQtFixture {
 protected:
  void SetUp() override {
    FavouritesQtFixture::SetUp();
    PublishDrawHistory(std::make_shared<const DrawHistory>());
    ConnectPlanPage(main_->planPage(), [](std::string_view, const Draw&) { return std::string("0123456789"); });
    ConnectResultList(main_->resultListControls(), [main = main_.get()] { ApplySearchResult(*main); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Host().widgetOf(*main_)));
  }

  // The table holds this one 头数 plan.
  static void StoreOnly(std::string_view table, const std::string& formula) {
    std::string error;
    ASSERT_TRUE(DeleteEveryStoredPlan(Db(), table, error)) << error;
    StorePlanRecords(Db(), table, {HeadPlan(formula)});
  }

  // A double click on the list's first row, once the user sees it: its
  // first click makes the row current.
  static void DoubleClickFirstRow(const ui::ListView& list) {
    QTableView* table = TableOf(list);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->isEnabled() && table->model()->rowCount() > 0; }));
    const QPoint point = RowPoint(table, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, point);
  }

  struct SavedPlans {
    ui::Window* window;
    ui::ListView* list;
  };
  // Opens the favourites window (listing the 头数 table) or the
  // comprehensive one, with the list shown and 查看不关闭窗口 as asked.
  SavedPlans OpenSavedPlans(bool comprehensive, bool keepOpen) {
    ui::Window* window = nullptr;
    ui::ListView* list = nullptr;
    ui::CheckBox* keepOpenBox = nullptr;
    if (comprehensive) {
      main_->comprehensiveFavouritesButton.click();
      auto opened = OpenedComprehensiveFavouritesWindow();
      window = opened.get();
      list = &opened->list;
      keepOpenBox = &opened->keepOpenBox;
    } else {
      main_->favouritesButton.click();
      auto opened = OpenedFavouritesWindow();
      window = opened.get();
      list = &opened->list;
      keepOpenBox = &opened->keepOpenBox;
      ClickWidgetOf(*opened->kindButtons[static_cast<int>(KillType::Head)]);
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(Host().widgetOf(*window)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 1 && list->enabled(); }));
    if (keepOpenBox->checked() != keepOpen) ClickWidgetOf(*keepOpenBox);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keepOpenBox->checked() == keepOpen; }));
    return {window, list};
  }
};

// With 查看不关闭窗口 ticked, the applied plan is seen: the main window comes
// in front with its plan page showing, and the window of saved plans stays
// open behind it for the next one.
TEST_F(AppliedPlan, WithTheWindowKeptOpenTheMainWindowComesInFrontWithThePlanPage) {
  for (const bool comprehensive : {false, true}) {
    SCOPED_TRACE(comprehensive ? "综合收藏夹" : "分类收藏夹");
    StoreOnly(comprehensive ? kComprehensiveTable : std::string_view("特杀头数"), "1k2h");
    ShowSearchPanel(*main_);
    const auto [window, list] = OpenSavedPlans(comprehensive, true);
    ASSERT_EQ(QApplication::activeWindow(), Host().widgetOf(*window));

    DoubleClickFirstRow(*list);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main_->formulaBox.text() == "1k2h"; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Host().widgetOf(*main_); }));
    EXPECT_EQ(main_->planPanel.geometry().x, 9) << "the plan page shows";
    EXPECT_TRUE(main_->planTab.highlighted());
    EXPECT_TRUE(window->isOpen());
    EXPECT_TRUE(Host().widgetOf(*window)->isVisible());
    Host().close(*window);
  }
}

// One limit, 100,000 bytes of the formula's GBK form (the bytes the
// calculator receives: a Chinese character counts two, a character GBK
// lacks one, as the "?" it becomes), for every way a formula reaches the
// box. A formula over it is refused with the box's message and is not put
// in; the field shows what the box holds.
TEST_F(AppliedPlan, EveryWayIntoTheFormulaBoxHoldsTheCalculatorsLimit) {
  const auto repeat = [](const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // 4 bytes in UTF-8, two UTF-16 units, "?" in GBK
  const struct {
    const char* name;
    std::string formula;
    bool taken;
  } cases[] = {
      {"100,000 ASCII", repeat("7", 100'000), true},
      {"100,001 ASCII", repeat("7", 100'001), false},
      {"50,000 汉字: 100,000 GBK, 150,000 UTF-8", repeat("开", 50'000), true},
      {"50,000 汉字 and 1: 100,001 GBK", repeat("开", 50'000) + "1", false},
      {"99,999 ASCII and 1 汉字: 100,001 GBK, 100,002 UTF-8", repeat("7", 99'999) + "开", false},
      {"99,999 emoji and 1: 100,000 GBK, 199,999 UTF-16", repeat(emoji, 99'999) + "1", true},
      {"100,000 emoji and 1: 100,001 GBK", repeat(emoji, 100'000) + "1", false},
  };
  auto* field = qobject_cast<QLineEdit*>(Host().widgetOf(main_->formulaBox));
  ASSERT_NE(field, nullptr);
  const std::string before = "ajbkcldiejfkg";
  const auto putBefore = [&](const std::string& text) {
    main_->formulaBox.setText(text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == QString::fromStdString(text); }));
  };

  struct Way {
    const char* name;
    // Puts the box in its starting state and returns the text it then holds.
    std::function<std::string(const std::string& formula)> prepare;
    std::function<void(const std::string& formula)> deliver;
  };
  const Way ways[] = {
      {"typing its last character",
       [&](const std::string& formula) {
         const QString all = QString::fromStdString(formula);
         const std::string allButLast = all.first(all.size() - 1).toStdString();
         putBefore(allButLast);
         return allButLast;
       },
       [&](const std::string& formula) {
         ShowPlanPanel(*main_);
         field->setFocus();
         field->end(false);
         const QString last = QString::fromStdString(formula).last(1);
         if (last.front().unicode() < 0x80) {
           QTest::keyClicks(field, last);
         } else {  // a Chinese character comes from the input method
           QInputMethodEvent typed;
           typed.setCommitString(last);
           QApplication::sendEvent(field, &typed);
         }
       }},
      {"pasting",
       [&](const std::string&) {
         putBefore(before);
         return before;
       },
       [&](const std::string& formula) {
         ShowPlanPanel(*main_);
         QApplication::clipboard()->setText(QString::fromStdString(formula));
         field->setFocus();
         field->selectAll();
         QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
       }},
      {"applying a saved plan",
       [&](const std::string& formula) {
         StoreOnly("特杀头数", formula);
         putBefore(before);
         return before;
       },
       [&](const std::string&) { DoubleClickFirstRow(*OpenSavedPlans(false, false).list); }},
      {"applying a comprehensive plan",
       [&](const std::string& formula) {
         StoreOnly(kComprehensiveTable, formula);
         putBefore(before);
         return before;
       },
       [&](const std::string&) { DoubleClickFirstRow(*OpenSavedPlans(true, false).list); }},
      {"applying a search result",
       [&](const std::string& formula) {
         main_->resultList.deleteAll();
         main_->resultList.appendRow({"", "1", formula, "", "", "", "", "", ""});
         main_->searchKillType.setCurrentIndex(0);
         putBefore(before);
         return before;
       },
       [&](const std::string&) {
         ShowSearchPanel(*main_);
         Host().open(main_);  // in front again
         DoubleClickFirstRow(main_->resultList);
       }},
  };

  for (const Way& way : ways)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(way.name) + ", " + c.name);
      const std::string held = way.prepare(c.formula);
      const std::size_t messages = user_.texts.size();
      way.deliver(c.formula);
      if (c.taken) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return main_->formulaBox.text() == c.formula; }, 10000));
      } else {
        EXPECT_TRUE(QTest::qWaitFor([&] { return user_.texts.size() > messages; }, 10000));
        EXPECT_TRUE(main_->formulaBox.text() == held) << "the box keeps what it held";
      }
      QTest::qWait(50);
      const std::vector<std::string> said(user_.texts.begin() + messages, user_.texts.end());
      EXPECT_EQ(said, c.taken ? std::vector<std::string>{} : std::vector<std::string>{kTooLong});
      const QString shown = QString::fromStdString(main_->formulaBox.text());
      EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == shown; })) << "the field shows what the box holds";
      for (ui::Window* window : {static_cast<ui::Window*>(OpenedFavouritesWindow().get()),
                                 static_cast<ui::Window*>(OpenedComprehensiveFavouritesWindow().get())})
        if (window) Host().close(*window);
    }
}

}  // namespace
}  // namespace morvane::testing

int main(int argc, char** argv) { return morvane::testing::RunFavouritesQtTests(argc, argv); }
