// The main window's handlers of the search's result list, as the user works
// them: starring, the context menu, the sort buttons above the list,
// applying a result to the plan page, and the disclaimer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/disclaimer_window.h"
#include "app/main_window.h"
#include "app/main_window_shell.h"
#include "core/draw_history.h"
#include "core/kill_type_catalog.h"
#include "plans/plan_page.h"
#include "platform/ui/test_host.h"
#include "search/result_list.h"

namespace morvane {
namespace {

using Messages = std::vector<ui::TestHost::Message>;

// resultList is declared last because its initialiser takes window, direction and applied, and
// members are initialised in declaration order. Its callback counts each apply in applied.
class ResultHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window->searchProgress.setVisible(false);  // as the first draw load leaves it
    ConnectMainWindowShell(*window);
    host.open(window, ui::Modality::Modeless);
  }
  void TearDown() override {
    // Sort waits for the sort after each click, so a sort may still be running here; TearDown
    // waits for it before closing the window.
    resultList.WaitForSort();
    window->close();
    // Clears the history the apply test publishes, so later tests start with no draws.
    PublishDrawHistory(std::make_shared<const DrawHistory>());
  }

  // Rows as a search adds them: 排列 1, 2, ... and the given figures in
  // columns 3 (准确率) and 4 (正确数).
  void AddRows(const std::vector<std::pair<std::string, std::string>>& figures) {
    for (const auto& [accuracy, correct] : figures) {
      const int r = window->resultList.rowCount();
      // Row r gets 排列 r + 1 and formula 1, then r, then ajbh. The second row is 2 and 11ajbh,
      // which the apply test expects.
      window->resultList.appendRow(
          {"", std::to_string(r + 1), "1" + std::to_string(r) + "ajbh", accuracy, correct, "0", "0", "0", ""});
    }
  }

  std::vector<std::string> Column(int column) const {
    std::vector<std::string> cells;
    for (int r = 0; r < window->resultList.rowCount(); ++r) cells.push_back(window->resultList.cell(r, column));
    return cells;
  }

  void Sort(ui::PictureButton& button) {
    button.click();
    resultList.WaitForSort();
  }

  ui::TestHost host;
  std::shared_ptr<MainWindow> window = std::make_shared<MainWindow>();
  SortDirection direction;
  int applied = 0;
  ResultList resultList{window->resultListControls(), [this] { ++applied; }, direction};
};

TEST_F(ResultHandlersTest, ARowClickStarsOnlyWhileSelectable) {
  AddRows({{"80", "8"}, {"90", "9"}});
  window->resultList.leftClick(1);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"", ""}));

  // A row click stars only after selectableBox is clicked. A click on another row then moves the
  // single star there.
  window->selectableBox.click();
  window->resultList.leftClick(1);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"", "★"}));
  window->resultList.leftClick(0);
  window->resultList.leftClick(1);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"★", ""}));
}

TEST_F(ResultHandlersTest, TheMenuStarsUnstarsAndDeletesStarredRows) {
  window->resultList.rightClick(-1);
  EXPECT_EQ(host.popups(), std::vector<ui::Menu*>{&window->resultMenu});

  AddRows({{"1", "1"}, {"2", "2"}, {"3", "3"}});
  window->resultMenu.choose(kStarAll);
  EXPECT_EQ(Column(0), (std::vector<std::string>(3, "★")));
  window->resultMenu.choose(kUnstarAll);
  EXPECT_EQ(Column(0), (std::vector<std::string>(3, "")));
  // The menu items that save to the favourites do nothing here.
  for (int item : {kSaveStarred, kSaveAll, kStarredStatistics}) window->resultMenu.choose(item);
  EXPECT_EQ(window->resultList.rowCount(), 3);

  struct Case {
    const char* stars;  // one character per row: * starred
    std::vector<std::string> left;  // 排列 of the rows kept
  } cases[] = {
      {"**-**-", {"3", "6"}},
      {"******", {}},
      {"-----*", {"1", "2", "3", "4", "5"}},
      {"*-----", {"2", "3", "4", "5", "6"}},
      {"-***--", {"1", "5", "6"}},
  };
  for (const Case& c : cases) {
    window->resultList.deleteAll();
    AddRows(std::vector<std::pair<std::string, std::string>>(6, {"0", "0"}));
    // The loop ends at the string's terminator, so each pattern covers exactly the six rows.
    for (int r = 0; c.stars[r]; ++r)
      if (c.stars[r] == '*') window->resultList.setCell(r, 0, "★");
    window->resultMenu.choose(kDeleteStarred);
    // Kept rows hold their 排列 and are not renumbered: **-**- leaves rows 3 and 6.
    EXPECT_EQ(Column(1), c.left) << c.stars;
  }
}

TEST_F(ResultHandlersTest, DeletingKeepsTheCurrentRowOnItsRow) {
  AddRows({{"1", "1"}, {"2", "2"}, {"3", "3"}});
  window->resultList.setCell(0, 0, "★");
  window->resultList.setCurrentRow(2);
  window->resultMenu.choose(kDeleteStarred);
  // With row 0 deleted, the current row moves from 2 to 1 and still holds 排列 3. Deleting the
  // current row itself leaves no current row, -1.
  EXPECT_EQ(window->resultList.currentRow(), 1);
  EXPECT_EQ(window->resultList.cell(1, 1), "3");

  window->resultList.setCell(1, 0, "★");
  window->resultMenu.choose(kDeleteStarred);
  EXPECT_EQ(window->resultList.currentRow(), -1);
}

TEST_F(ResultHandlersTest, SortButtonsAlternateOneDirectionAndWaitForTheSearch) {
  // An empty list: nothing, not even while a search runs.
  window->searchProgress.setVisible(true);
  window->sortByAccuracy.click();
  window->searchProgress.setVisible(false);
  window->sortByAccuracy.click();
  // On an empty list a sort click does nothing at all, even while the progress shows a search
  // running.
  EXPECT_TRUE(host.messages().empty());
  EXPECT_FALSE(direction.Descending());

  AddRows({{"85", "3"}, {"100", "1"}, {"9", "2"}});
  window->searchProgress.setVisible(true);
  // With rows and a search running, the click only warns: there is no sort, no direction change,
  // and the list stays enabled.
  window->sortByAccuracy.click();
  EXPECT_EQ(host.messages(), (Messages{{"请公式计算完成后再点击", "提示"}}));
  EXPECT_TRUE(window->resultList.enabled());
  EXPECT_FALSE(direction.Descending());
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "3"}));
  window->searchProgress.setVisible(false);

  Sort(window->sortByAccuracy);
  // Accuracy sorts as numbers: descending gives 100, 85, 9, where text order would give 9, 85,
  // 100.
  EXPECT_EQ(Column(3), (std::vector<std::string>{"100", "85", "9"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"2", "1", "3"}));  // moved, not renumbered
  Sort(window->sortByAccuracy);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"9", "85", "100"}));
  // One direction flips on every click, whichever button is clicked. The third click is descending
  // again, and the fourth, by rank, is ascending.
  Sort(window->sortByCorrect);
  EXPECT_EQ(Column(4), (std::vector<std::string>{"3", "2", "1"}));
  Sort(window->sortByRank);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(window->resultList.enabled());
}

TEST_F(ResultHandlersTest, ActivatingARowRunsTheApplyHandler) {
  AddRows({{"1", "1"}, {"2", "2"}});
  window->resultList.activate(1);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(window->resultList.currentRow(), 1);
}

// Applying a result with the digits of a stand-in calculator: the plan page
// takes the formula, the search's kind and count, and shows its plan.
TEST_F(ResultHandlersTest, ApplyingAResultSetsThePlanPageAndBacktestsIt) {
  PublishDrawHistory(std::make_shared<const DrawHistory>(BuildDrawHistory(
      {"20240101-001/01,02,03,04,05,06,07", "20240102-002/11,12,13,14,15,16,17", "20240103-003/21,22,23,24,25,26,27"})));
  // The calculator returns the same digits for every formula and draw, so the plan text depends
  // only on kind and count.
  ConnectPlanPage(window->planPage(), [](std::string_view, const Draw&) { return std::string("0123456789"); });
  AddRows({{"80", "8"}, {"90", "9"}});

  // Search count index i shows 杀 i+1 on the plan page: 10 gives 杀11肖 and 2 gives 杀3数. A count of
  // -1 marks a kind whose count combo is left with no selection.
  struct Case {
    int kind, count;
    const char* countLabel;
    const char* kindLabel;
  } cases[] = {
      {11, 10, "杀11肖", "(特)杀生肖"},
      {4, -1, "", "(特)杀大小"},
      {15, 2, "杀3数", "(特)杀模七数"},
      {10, 8, "杀9半", "(特)杀半五行"},
      {2, 4, "杀5尾", "(特)杀尾数"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kindLabel);
    window->searchKillType.select(c.kind);
    // The count combo is refilled for the chosen kind with the search labels before a count is
    // picked from it.
    FillKillCountCombo(window->searchKillType, window->searchKillCount, KillCountLabelSet::Search);
    if (c.count >= 0) window->searchKillCount.select(c.count);
    // Cleared so that runUntil below waits for this case's plan, not the one left by the previous
    // case.
    window->planText.setText("");
    // Starting on the search tab shows that applying a result switches back to the plan page.
    window->searchTab.click();
    window->resultList.setCurrentRow(1);
    ApplySearchResult(*window);

    EXPECT_EQ(window->formulaBox.text(), "11ajbh");
    EXPECT_EQ(window->planKillType.currentIndex(), c.kind);
    EXPECT_EQ(window->planKillCount.currentIndex(), c.count);
    EXPECT_EQ(window->planKillCount.text(), c.countLabel);
    EXPECT_EQ(window->planPanel.geometry().x, 9);
    EXPECT_TRUE(window->planTab.highlighted());
    if (c.kind == 2 || c.kind == 4) {
      ASSERT_TRUE(host.runUntil([&] { return !window->planText.text().empty(); }));
      // The plan names its kill in 『』. Kind 4, which has no count, uses its kind label; kind 2
      // uses its count label.
      EXPECT_NE(window->planText.text().find(std::string("『") + (c.kind == 4 ? c.kindLabel : c.countLabel) + "』"),
                std::string::npos);
    }
  }
}

TEST_F(ResultHandlersTest, TheDisclaimerOpensModalAndCloses) {
  window->disclaimerButton.click();
  const auto windows = host.openWindows();
  ASSERT_EQ(windows.size(), 2u);
  auto* disclaimer = dynamic_cast<LegalDisclaimerWindow*>(windows[1]);
  ASSERT_NE(disclaimer, nullptr);
  // The disclaimer opens as a second, modal window, and its close button leaves only the main
  // window open.
  EXPECT_EQ(disclaimer->modality(), ui::Modality::Modal);
  EXPECT_EQ(disclaimer->heading.text(), "法律免责声明");
  EXPECT_FALSE(disclaimer->statement.text().empty());
  disclaimer->closeButton.click();
  EXPECT_EQ(host.openWindows().size(), 1u);
}

}  // namespace
}  // namespace morvane
