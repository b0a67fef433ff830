// The favourites windows in the real Qt front end, offscreen: every deletion
// chosen from a list's popup menu with a real click, and from the buttons,
// while the list's back-test of 800 plans over 300 draws is under way.
// The handler stops the back-test and waits for it, and Qt goes on handling
// events meanwhile: nothing of the menu or the window may go under it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/synthetic_history.h"
#include "core/draw_history.h"
#include "core/kill_type_catalog.h"
#include "favourites/favourites_qt_fixture.h"
#include "favourites/plan_rows.h"
#include "favourites/stored_plans.h"

namespace morvane::testing {
namespace {

constexpr int kDraws = 300;
constexpr int kPlans = 800;

std::vector<PlanRecord> ZodiacPlans(int count) {
  std::vector<PlanRecord> plans;
  for (int i = 0; i < count; ++i)
    plans.push_back({"ajbk" + std::to_string(i + 3) + "hcid", "(特)杀生肖", "杀3肖", "11", "2"});
  return plans;
}

class DeletionsDuringBacktest : public FavouritesQtFixture {
 protected:
  void SetUp() override {
    FavouritesQtFixture::SetUp();
    PublishDrawHistory(std::make_shared<const DrawHistory>(bench::SyntheticDrawHistory(kDraws, 1)));
    ASSERT_EQ(CurrentDrawHistory()->draws.size(), static_cast<std::size_t>(kDraws));
  }
  void TearDown() override {
    FavouritesQtFixture::TearDown();
    PublishDrawHistory(std::make_shared<const DrawHistory>());
  }

  // A new database whose table holds the 800 plans.
  static void StorePlansAfresh(std::string_view table = "特杀生肖") {
    Db().Close();
    std::filesystem::remove(DatabasePath());
    ASSERT_TRUE(WriteFileIfMissing(DatabasePath(), EmbeddedDatabaseTemplate()));
    ASSERT_TRUE(Db().OpenAccess(DatabasePath()));
    StorePlanRecords(Db(), table, ZodiacPlans(kPlans));
  }

  // A left click on a row, as the user stars it.
  static void ClickRow(const ui::ListView& list, int row) {
    QTableView* table = TableOf(list);
    // The widget follows its model within a frame: the user sees it first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->isEnabled() && table->model()->rowCount() > row; }));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, RowPoint(table, row));
  }

  // A right click on the list, then a real click on the popup's item.
  static void ChooseFromMenu(const ui::ListView& list, const QString& item) {
    QTableView* table = TableOf(list);
    const QPoint where = RowPoint(table, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, table->viewport()->mapToGlobal(where));
    QApplication::sendEvent(table->viewport(), &event);
    QMenu* popup = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    for (QAction* action : popup->actions())
      if (action->text() == item) {
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
        return;
      }
    FAIL() << "no item " << item.toStdString();
  }
};

// Until the list's back-test is under way with some rows filled.
bool BacktestUnderWay(FavouritesWindow& window) {
  return QTest::qWaitFor([&] {
    return window.list.rowCount() == kPlans && window.backtestProgress.visible() &&
           !window.list.cell(0, kCorrectColumn).empty();
  });
}

TEST_F(DeletionsDuringBacktest, EveryDeletionFromTheFavouritesMenuOrButtons) {
  struct Case {
    const char* item;  // of the menu 操作3, or null for the button
    bool starTwo;
    std::function<bool(std::size_t left)> expected;
  };
  const Case cases[] = {
      {"删除选中", true, [](std::size_t left) { return left == kPlans - 2; }},
      // Which rows show a current streak of 0 depends on how far the back-test got.
      {"删除全部当前连对0", false, [](std::size_t left) { return left <= kPlans; }},
      {"删除全部当前连错0", false, [](std::size_t left) { return left <= kPlans; }},
      {"删除全部", false, [](std::size_t left) { return left == 0; }},
  };
  constexpr int kZodiac = static_cast<int>(KillType::Zodiac);
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.item) + ", round " + std::to_string(round));
      StorePlansAfresh();
      main_->favouritesButton.click();
      std::shared_ptr<FavouritesWindow> window = OpenedFavouritesWindow();
      ASSERT_NE(window, nullptr);
      ClickWidgetOf(*window->kindButtons[kZodiac]);
      ASSERT_TRUE(BacktestUnderWay(*window));
      if (c.starTwo)
        for (int row : {0, 1}) {
          ClickRow(window->list, row);
          ASSERT_TRUE(QTest::qWaitFor([&] { return window->list.cell(row, kStarColumn) == "★"; }))
              << "row " << row;
        }
      ASSERT_TRUE(window->listWorker.running()) << "the back-test ended before the deletion";
      ChooseFromMenu(window->list, c.item);
      // The deletion stops the back-test, deletes, and a conditional one
      // lists and back-tests the table again.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return !window->listWorker.running() && window->deleteAllButton.enabled(); }, 60000));
      const std::size_t left = StoredFormulas(Db(), "特杀生肖").size();
      EXPECT_TRUE(c.expected(left)) << left << " left";
      EXPECT_EQ(window->list.rowCount(), static_cast<int>(left)) << "the list shows what the table holds";
      Host().close(*window);
    }

  // The buttons are held while the back-test runs and work once it is over.
  StorePlansAfresh();
  main_->favouritesButton.click();
  std::shared_ptr<FavouritesWindow> window = OpenedFavouritesWindow();
  ClickWidgetOf(*window->kindButtons[kZodiac]);
  ASSERT_TRUE(BacktestUnderWay(*window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Host().widgetOf(window->deleteAllButton)->isEnabled(); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Host().widgetOf(window->deleteAllButton)->isEnabled(); }, 60000));
  ClickRow(window->list, 3);
  ClickWidgetOf(window->deleteStarredButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return StoredFormulas(Db(), "特杀生肖").size() == kPlans - 1; }));
  // The plans left are listed and back-tested again.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !window->listWorker.running() && Host().widgetOf(window->deleteAllButton)->isEnabled(); }, 60000));
  ClickWidgetOf(window->deleteAllButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return StoredFormulas(Db(), "特杀生肖").empty(); }));
}

TEST_F(DeletionsDuringBacktest, EveryDeletionFromTheComprehensiveMenuOrButtons) {
  struct Case {
    const char* item;  // of the menu 操作2, or null for the button
    const char* button;  // its id, or null for the menu
    std::size_t left;
  };
  // 删除选中 deletes the starred rows and the current one.
  const Case cases[] = {
      {"删除选中", nullptr, kPlans - 2},
      {"删除全部", nullptr, 0},
      {nullptr, "按钮1", kPlans - 2},
      {nullptr, "按钮2", 0},
  };
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.item ? c.item : c.button) + ", round " + std::to_string(round));
      StorePlansAfresh(kComprehensiveTable);
      main_->comprehensiveFavouritesButton.click();
      std::shared_ptr<ComprehensiveFavouritesWindow> window = OpenedComprehensiveFavouritesWindow();
      ASSERT_NE(window, nullptr);
      if (!window->starOnClickBox.checked()) ClickWidgetOf(window->starOnClickBox);
      ASSERT_TRUE(QTest::qWaitFor([&] {
        return window->list.rowCount() == kPlans && window->backtestProgress.visible() &&
               !window->list.cell(0, kCorrectColumn).empty();
      }));
      for (int row : {0, 1}) {
        ClickRow(window->list, row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->list.cell(row, kStarColumn) == "★"; })) << "row " << row;
      }
      ASSERT_TRUE(window->backtestProgress.visible()) << "the back-test ended before the deletion";
      if (c.item)
        ChooseFromMenu(window->list, c.item);
      else
        ClickWidgetOf(*window->find(c.button));
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return !window->listWorker.running() && StoredFormulas(Db(), kComprehensiveTable).size() == c.left; },
          60000))
          << StoredFormulas(Db(), kComprehensiveTable).size() << " left";
      Host().close(*window);
    }
}

}  // namespace
}  // namespace morvane::testing

int main(int argc, char** argv) { return morvane::testing::RunFavouritesQtTests(argc, argv); }
