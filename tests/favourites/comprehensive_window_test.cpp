#include "favourites/comprehensive_window.h"

#include <algorithm>
#include <thread>

#include "core/kill_type_catalog.h"
#include "favourites/comprehensive_backtest.h"
#include "favourites/comprehensive_list.h"
#include "favourites/favourites_fixture.h"
#include "fixtures/synthetic_draws.h"
#include "plans/plan_page.h"

namespace morvane::testing {
namespace {

using Message = ui::TestHost::Message;
using Window = ComprehensiveFavouritesWindow;

PlanRecord TailPlan(std::string formula, std::string countIndex = "2") {
  return {std::move(formula), "(特)杀尾数", "杀" + std::to_string(std::stoi(countIndex) + 1) + "尾", "2",
          std::move(countIndex)};
}

class ComprehensiveWindowTest : public FavouritesFixture {
 protected:
  void SetUp() override {
    FavouritesFixture::SetUp();
    ConnectComprehensiveFavourites(main_->comprehensiveControls());
    // Every plan back-test kills by the digits 0 to 9 in order.
    ConnectPlanPage(main_->planPage(), [](std::string_view, const Draw&) { return std::string("0123456789"); });
    UseDraws(12);
  }
  void TearDown() override {
    FavouritesFixture::TearDown();
    PublishDrawHistory(std::make_shared<const DrawHistory>());
  }

  void UseDraws(std::size_t count) {
    history_ = std::make_shared<const DrawHistory>(BuildDrawHistory(SyntheticDrawRecords(count)));
    PublishDrawHistory(history_);
  }

  // 按钮11, and the window once its load and back-test have ended.
  Window& Open() {
    main_->comprehensiveFavouritesButton.click();
    window_ = OpenedComprehensiveFavouritesWindow();
    EXPECT_NE(window_, nullptr);
    Settle();
    return *window_;
  }
  void Settle() {
    EXPECT_TRUE(host_.runUntil([&] { return !window_->listWorker.running(); }, std::chrono::seconds(60)));
    window_->sorter.Wait();
  }

  // The four counts a row shows, and those its plan has.
  static Texts CountsOf(const ui::ListRow& row) {
    return {CellOf(row, kCorrectColumn), CellOf(row, kWrongColumn), CellOf(row, kHitStreakColumn),
            CellOf(row, kMissStreakColumn)};
  }
  Texts ExpectedCounts(const ui::ListRow& row) const {
    const ComprehensiveRule* rule = ComprehensiveRuleOf(CellOf(row, kKillTypeColumn));
    if (!rule) return {"", "", "", ""};
    const ComprehensiveCounts c =
        *RunComprehensiveRule(*rule, CellOf(row, kFormulaColumn), CellOf(row, kCountIndexColumn), *history_);
    return {std::to_string(c.correct), std::to_string(c.wrong), std::to_string(c.hitRun), std::to_string(c.missRun)};
  }
  void ExpectEveryRowShowsItsOwnCounts(const Window& window) const {
    for (const ui::ListRow& row : window.list.rows())
      EXPECT_EQ(CountsOf(row), ExpectedCounts(row)) << CellOf(row, kFormulaColumn);
  }

  void StorePlans(int count) {
    std::vector<PlanRecord> plans;
    for (int i = 1; i <= count; ++i) plans.push_back(TailPlan(std::to_string(i) + "akbh", std::to_string(i % 9)));
    StorePlanRecords(Db(), "综合收藏", plans);
  }

  DrawHistorySnapshot history_;
  std::shared_ptr<Window> window_;
};

TEST_F(ComprehensiveWindowTest, TheMainWindowsButtonsStandOnThePlanPage) {
  const ui::Rect panel = main_->planPanel.geometry();
  for (const ui::PictureButton* button : {&main_->saveComprehensiveButton, &main_->comprehensiveFavouritesButton}) {
    const ui::Rect r = button->geometry();
    EXPECT_TRUE(button->visible());
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, panel.width) << button->id();
  }
}

TEST_F(ComprehensiveWindowTest, AnEmptyTableOpensAnEmptyListWithoutAMessage) {
  Window& window = Open();
  EXPECT_EQ(window.title(), "Morvane（综合收藏夹）");
  EXPECT_EQ(window.list.rowCount(), 0);
  EXPECT_TRUE(host_.messages().empty());
  EXPECT_FALSE(window.starOnClickBox.checked());
  EXPECT_FALSE(window.keepOpenBox.checked());
  EXPECT_FALSE(window.backtestProgress.visible());
  EXPECT_TRUE(window.list.enabled());

  const std::vector<ui::Column> columns = window.list.columns();
  ASSERT_EQ(columns.size(), 12u);
  const char* titles[] = {"@", "排列", "方案公式", "方案类型", "方案类型二", "正确数",
                          "错误数", "当前连对", "当前连错", "1", "2", ""};
  const int widths[] = {20, 38, 220, 99, 80, 68, 68, 68, 68, 0, 0, 0};
  for (std::size_t c = 0; c < columns.size(); ++c) {
    EXPECT_EQ(columns[c].title, titles[c]);
    EXPECT_EQ(columns[c].width, widths[c]);
    EXPECT_EQ(columns[c].alignment, c >= 3 && c <= 8 ? ui::Alignment::Centre : ui::Alignment::Left) << c;
  }
  EXPECT_EQ(window.menu.item(kDeleteSelectedPlans).text, "删除选中");
  EXPECT_EQ(window.menu.item(kDeleteAllComprehensivePlans).text, "删除全部");

  // 按钮11 again brings the one window forward.
  window.setMinimised(true);
  main_->comprehensiveFavouritesButton.click();
  EXPECT_EQ(OpenedComprehensiveFavouritesWindow().get(), &window);
  EXPECT_FALSE(window.minimised());
}

// 加入综合 stores the plan page's plan with its kind's number; a formula a
// stored one contains is refused.
TEST_F(ComprehensiveWindowTest, SavingThePlanPagesPlan) {
  main_->planKillType.select(static_cast<int>(KillType::Tail));
  main_->planKillCount.select(2);
  const struct {
    const char* formula;
    Message message;
  } saves[] = {
      {"", {"方案公式不能空", "提示", ui::Icon::Error}},
      {"12k3", {"已经收藏方案到收藏夹", "成功", ui::Icon::Information}},
      {"2k", {"方案公式已经存在", "失败", ui::Icon::Error}},
      {"12k3", {"方案公式已经存在", "失败", ui::Icon::Error}},
      {"", {"方案公式已经存在", "失败", ui::Icon::Error}},
      {"12k34", {"已经收藏方案到收藏夹", "成功", ui::Icon::Information}},
      {"■9", {"方案公式不能含有“■”", "提示", ui::Icon::Error}},
  };
  for (const auto& save : saves) {
    main_->formulaBox.setText(save.formula);
    main_->saveComprehensiveButton.click();
    EXPECT_EQ(Messages(1), std::vector<Message>{save.message}) << save.formula;
    EXPECT_TRUE(main_->saveComprehensiveButton.enabled());
  }
  EXPECT_EQ(StoredPlanRecords(Db(), "综合收藏"),
            (std::vector<PlanRecord>{TailPlan("12k3"), TailPlan("12k34")}));
  EXPECT_EQ(StoredFormulas(Db(), "特杀尾数"), Texts{});

  // A kind without counts stores no label and "-1".
  main_->planKillType.select(static_cast<int>(KillType::BigSmall));
  main_->formulaBox.setText("5k6");
  main_->saveComprehensiveButton.click();
  Messages(1);
  EXPECT_EQ(StoredPlanRecords(Db(), "综合收藏").back(), (PlanRecord{"5k6", "(特)杀大小", "", "4", "-1"}));
}

// The kinds with a rule get their counts, each in its own row; the others,
// and a code that is no kind, stay empty.
TEST_F(ComprehensiveWindowTest, TheLoadBacktestsEveryPlanOfAKindWithARule) {
  StorePlanRecords(Db(), "综合收藏",
                   {TailPlan("ajbkch"), {"ajbkch", "(特)杀半头", "杀3半", "1", "2"},
                    {"13kdh", "(特)杀大小", "", "4", "-1"}, {"13kdh", "(特)杀生肖", "杀11肖", "11", "10"},
                    {"13kdh", "(特)杀五行", "杀2行", "9", "1"}, {"ajbkch", "?", "", "02", "0"}});
  Window& window = Open();
  ASSERT_EQ(window.list.rowCount(), 6);
  EXPECT_EQ(Column(window.list, kPositionColumn), (Texts{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(Column(window.list, kKindColumn),
            (Texts{"(特)杀尾数", "(特)杀半头", "(特)杀大小", "(特)杀生肖", "(特)杀五行", "?"}));
  EXPECT_EQ(Column(window.list, kCountLabelColumn), (Texts{"杀3尾", "杀3半", "", "杀11肖", "杀2行", ""}));
  EXPECT_EQ(Column(window.list, kKillTypeColumn), (Texts{"2", "1", "4", "11", "9", "02"}));
  EXPECT_EQ(Column(window.list, kCountIndexColumn), (Texts{"2", "2", "-1", "10", "1", "0"}));
  ExpectEveryRowShowsItsOwnCounts(window);
  EXPECT_EQ(CountsOf(*window.list.row(1)), (Texts{"", "", "", ""}));
  EXPECT_NE(CellOf(*window.list.row(0), kCorrectColumn), "");
  // Ten draws are counted of twelve.
  const int tail = std::stoi(CellOf(*window.list.row(0), kCorrectColumn)) +
                   std::stoi(CellOf(*window.list.row(0), kWrongColumn));
  EXPECT_EQ(tail, 10);
  EXPECT_FALSE(window.backtestProgress.visible());
  EXPECT_EQ(window.backtestPercent.text(), "100 %");
}

TEST_F(ComprehensiveWindowTest, AClickStarsARowOnlyWhileTheBoxIsTicked) {
  StorePlans(3);
  Window& window = Open();
  window.list.leftClick(1);
  EXPECT_EQ(Column(window.list, kStarColumn), (Texts{"", "", ""}));
  window.starOnClickBox.click();
  window.list.leftClick(1);
  EXPECT_EQ(Column(window.list, kStarColumn), (Texts{"", "★", ""}));
  window.list.leftClick(1);
  EXPECT_EQ(Column(window.list, kStarColumn), (Texts{"", "", ""}));
}

// One direction for every column, flipped by each request on a list with
// rows; then the current row of the sorted list is deleted: its own plan
// goes, and the list is loaded again.
TEST_F(ComprehensiveWindowTest, SortingThenDeletingTheCurrentRow) {
  StorePlans(5);
  Window& window = Open();
  window.list.clickHeader(kPositionColumn);
  Settle();
  const bool descending = window.list.cell(0, kPositionColumn) == "5";
  EXPECT_EQ(Column(window.list, kPositionColumn),
            descending ? (Texts{"5", "4", "3", "2", "1"}) : (Texts{"1", "2", "3", "4", "5"}));
  window.list.clickHeader(kFormulaColumn);  // the other way
  Settle();
  EXPECT_EQ(Column(window.list, kFormulaColumn), descending ? (Texts{"1akbh", "2akbh", "3akbh", "4akbh", "5akbh"})
                                                            : (Texts{"5akbh", "4akbh", "3akbh", "2akbh", "1akbh"}));
  ExpectEveryRowShowsItsOwnCounts(window);

  // The current row now shows the plan stored fourth (ascending) or second.
  window.list.userSetCurrentRow(1);
  const std::string doomed = window.list.cell(1, kFormulaColumn);
  window.deleteSelectedButton.click();
  Settle();
  Texts left = {"1akbh", "2akbh", "3akbh", "4akbh", "5akbh"};
  std::erase(left, doomed);
  EXPECT_EQ(StoredFormulas(Db(), "综合收藏"), left);
  EXPECT_EQ(Column(window.list, kFormulaColumn), left);
  EXPECT_EQ(Column(window.list, kPositionColumn), (Texts{"1", "2", "3", "4"}));
  ExpectEveryRowShowsItsOwnCounts(window);
  EXPECT_TRUE(host_.messages().empty());

  // An empty list neither sorts nor flips.
  window.clearButton.click();
  Messages(1);
  window.list.clickHeader(kPositionColumn);
  StorePlans(3);
  window.deleteSelectedButton.click();  // nothing current, nothing starred: only a reload
  Settle();
  window.list.clickHeader(kPositionColumn);
  Settle();
  EXPECT_EQ(Column(window.list, kPositionColumn), descending ? (Texts{"3", "2", "1"}) : (Texts{"1", "2", "3"}));
}

TEST_F(ComprehensiveWindowTest, DeletingTheStarredAndTheCurrentPlans) {
  StorePlans(7);
  Window& window = Open();
  window.starOnClickBox.click();
  window.list.leftClick(1);
  window.list.leftClick(4);
  window.starOnClickBox.click();
  window.list.leftClick(5);  // current, not starred
  window.menu.choose(kDeleteSelectedPlans);
  Settle();
  EXPECT_EQ(StoredFormulas(Db(), "综合收藏"), (Texts{"1akbh", "3akbh", "4akbh", "7akbh"}));
  EXPECT_EQ(Column(window.list, kPositionColumn), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(window.list, kStarColumn), (Texts{"", "", "", ""}));
  EXPECT_EQ(window.list.currentRow(), -1);
  ExpectEveryRowShowsItsOwnCounts(window);
}

// 清空方案 empties the table, also of plans saved since the list was loaded.
TEST_F(ComprehensiveWindowTest, ClearingEmptiesTheTable) {
  StorePlans(3);
  Window& window = Open();
  StorePlanRecords(Db(), "综合收藏", {TailPlan("9k9h")});
  window.clearButton.click();
  Settle();
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"全部删除成功！", "综合收藏", ui::Icon::Information}}));
  EXPECT_EQ(StoredFormulas(Db(), "综合收藏"), Texts{});
  EXPECT_EQ(window.list.rowCount(), 0);
  // Again on the empty table, from the menu.
  window.menu.choose(kDeleteAllComprehensivePlans);
  Settle();
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"全部删除成功！", "综合收藏", ui::Icon::Information}}));
}

// A 尾数 plan is applied as 尾数, a 半头 one with the applied labels; with
// 选择框7 ticked the window stays open, otherwise it closes, also for a row
// whose code is no kind.
TEST_F(ComprehensiveWindowTest, ApplyingARowPutsItsPlanOnThePlanPage) {
  StorePlanRecords(Db(), "综合收藏",
                   {TailPlan("ajbkch", "3"), {"13kdh", "(特)杀半头", "杀2半", "1", "1"},
                    {"7k8h", "(特)杀大小", "", "4", "-1"}, {"9k9h", "?", "", "x", "0"}});
  Window& window = Open();
  window.keepOpenBox.click();
  ShowSearchPanel(*main_);
  window.list.activate(0);
  EXPECT_EQ(main_->planPanel.geometry().x, 9);  // the plan page in view
  EXPECT_EQ(main_->formulaBox.text(), "ajbkch");
  EXPECT_EQ(main_->planKillType.currentIndex(), static_cast<int>(KillType::Tail));
  EXPECT_EQ(main_->planKillCount.text(), "杀4尾");
  EXPECT_TRUE(host_.runUntil([&] { return main_->planText.text().find("『杀4尾』") != std::string::npos; }));
  EXPECT_TRUE(window.isOpen());

  window.list.activate(1);
  EXPECT_EQ(main_->planKillType.currentIndex(), static_cast<int>(KillType::HalfHead));
  EXPECT_EQ(main_->planKillCount.itemCount(), 9);
  EXPECT_EQ(main_->planKillCount.text(), "杀2半");

  window.list.activate(2);
  EXPECT_EQ(main_->planKillType.currentIndex(), static_cast<int>(KillType::BigSmall));
  EXPECT_EQ(main_->planKillCount.currentIndex(), -1);
  EXPECT_TRUE(host_.runUntil([&] { return main_->planText.text().find("(特)杀大小") != std::string::npos; }));

  window.keepOpenBox.click();
  window.list.activate(3);
  EXPECT_EQ(main_->formulaBox.text(), "7k8h");
  EXPECT_FALSE(window.isOpen());
}

// A header click while the back-test runs waits for it: the list is
// disabled until the counts are in, then sorted by them, each in its own
// row. A deletion meanwhile stops the back-test and deletes the right plan.
TEST_F(ComprehensiveWindowTest, SortAndDeleteWhileTheBacktestRuns) {
  UseDraws(300);
  StorePlans(600);
  main_->comprehensiveFavouritesButton.click();
  window_ = OpenedComprehensiveFavouritesWindow();
  Window& window = *window_;
  ASSERT_TRUE(host_.runUntil([&] { return window.backtestProgress.visible(); }));
  window.list.clickHeader(kCorrectColumn);
  EXPECT_FALSE(window.list.enabled());
  {
    std::lock_guard lock(window.backtestMutex);
    EXPECT_TRUE(window.pendingSort.has_value());
  }
  Settle();
  EXPECT_TRUE(window.list.enabled());
  ExpectEveryRowShowsItsOwnCounts(window);
  const Texts correct = Column(window.list, kCorrectColumn);
  EXPECT_TRUE(std::is_sorted(correct.begin(), correct.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a) < std::stoi(b);
  }) || std::is_sorted(correct.rbegin(), correct.rend(), [](const std::string& a, const std::string& b) {
    return std::stoi(a) < std::stoi(b);
  }));

  window.deleteSelectedButton.click();  // nothing chosen: a reload
  ASSERT_TRUE(host_.runUntil([&] { return window.backtestProgress.visible(); }));
  window.list.userSetCurrentRow(150);
  window.deleteSelectedButton.click();
  Settle();
  EXPECT_EQ(StoredFormulas(Db(), "综合收藏").size(), 599u);
  EXPECT_EQ(std::ranges::count(StoredFormulas(Db(), "综合收藏"), "151akbh"), 0);
  ExpectEveryRowShowsItsOwnCounts(window);
}

// Closing the window while its back-test runs stops it at once; the list
// is not written after the window has gone.
TEST_F(ComprehensiveWindowTest, ClosingTheWindowDuringTheLoad) {
  UseDraws(300);
  StorePlans(200);
  main_->comprehensiveFavouritesButton.click();
  const std::shared_ptr<Window> window = OpenedComprehensiveFavouritesWindow();
  ASSERT_TRUE(host_.runUntil([&] { return window->backtestProgress.visible(); }));
  window->close();
  EXPECT_FALSE(window->isOpen());
  EXPECT_FALSE(window->listWorker.running());
  const std::vector<ui::ListRow> rows = window->list.rows();
  EXPECT_TRUE(CellOf(rows.back(), kCorrectColumn).empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  host_.runUiTasks();
  EXPECT_EQ(window->list.rows().size(), rows.size());
  EXPECT_EQ(window->list.cell(static_cast<int>(rows.size()) - 1, kCorrectColumn), "");

  // Closing while the table is still read leaves nothing running either.
  main_->comprehensiveFavouritesButton.click();
  const std::shared_ptr<Window> again = OpenedComprehensiveFavouritesWindow();
  ASSERT_NE(again, window);
  again->close();
  EXPECT_FALSE(again->listWorker.running());
}

}  // namespace
}  // namespace morvane::testing
