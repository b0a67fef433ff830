/*
 * Tests saving plans into the favourites' tables: the plan page's 加入分类 button pressed step by
 * step, the result list's menu saving starred or all rows under the search page's kind and count,
 * and the percent label and bar a bulk save shows. Each fixture test runs the real saves against
 * one fresh database, so a step's outcome depends on what earlier steps stored. Messages waits for
 * the message box each save shows.
 */
#include "favourites/plan_saving.h"

#include "core/kill_type_catalog.h"
#include "favourites/favourites_fixture.h"
#include "favourites/progress.h"

namespace morvane::testing {
namespace {

using Message = ui::TestHost::Message;

class PlanSavingTest : public FavouritesFixture {
 protected:
  // The count combo is refilled for the chosen kind before the index is set, so the index picks
  // among that kind's labels; -1 picks none, which stores an empty label and "-1".
  void ShowPlan(KillType kind, int countIndex, const std::string& formula) {
    main_->planKillType.setCurrentIndex(static_cast<int>(kind));
    FillKillCountCombo(kind, main_->planKillCount, KillCountLabelSet::PlanPage);
    main_->planKillCount.setCurrentIndex(countIndex);
    main_->formulaBox.setText(formula);
  }
};

// 加入分类 as the user presses it, step after step on one database.
TEST_F(PlanSavingTest, SavingThePlanPagesPlan) {
  // Order matters: an empty formula fails as empty only while the table is empty; once "12k3" is
  // stored, "" and "2k" fail as already saved, because "12k3" contains them.
  const struct {
    KillType kind;
    int countIndex;
    std::string formula;
    Message message;
  } steps[] = {
      {KillType::Head, 2, "", {"方案公式不能空", "提示", ui::Icon::Error}},
      {KillType::Head, 2, "12k3", {"已经收藏方案到收藏夹", "成功", ui::Icon::Information}},
      {KillType::Head, 2, "12k3", {"方案公式已经存在", "失败", ui::Icon::Error}},
      {KillType::Head, 0, "2k", {"方案公式已经存在", "失败", ui::Icon::Error}},
      {KillType::Head, 0, "", {"方案公式已经存在", "失败", ui::Icon::Error}},
      {KillType::Head, 3, "a'b", {"已经收藏方案到收藏夹", "成功", ui::Icon::Information}},
      {KillType::Head, 3, "1■2k3", {"方案公式不能含有“■”", "提示", ui::Icon::Error}},
      {KillType::BigSmall, -1, "ajbk", {"已经收藏方案到收藏夹", "成功", ui::Icon::Information}},
      {KillType::HalfFiveElement, 8, "ajbk", {"已经收藏方案到收藏夹", "成功", ui::Icon::Information}},
      // Longer than the formula box takes.
      {KillType::Head, 2, std::string(100'001, '7'),
       {"方案公式不能超过100000个字节（一个汉字算2个字节），没有收藏。", "提示", ui::Icon::Error}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.formula.substr(0, 16));
    ShowPlan(step.kind, step.countIndex, step.formula);
    main_->savePlanButton.click();
    EXPECT_EQ(Messages(1), std::vector<Message>{step.message});
    // The next step starts only once the button is enabled again, that is, after the previous save
    // has finished.
    EXPECT_TRUE(host_.runUntil([&] { return main_->savePlanButton.enabled(); }));
  }
  // Only the three successful steps are stored; "a'b" at count index 3 is stored as 杀4头 with "3".
  EXPECT_EQ(StoredPlanRecords(Db(), "特杀头数"),
            (std::vector<PlanRecord>{HeadPlan("12k3"), {"a'b", "(特)杀头数", "杀4头", "0", "3"}}));
  EXPECT_EQ(StoredPlanRecords(Db(), "特杀大小"), (std::vector<PlanRecord>{{"ajbk", "(特)杀大小", "", "4", "-1"}}));
  EXPECT_EQ(StoredPlanRecords(Db(), "特杀半五行"),
            (std::vector<PlanRecord>{{"ajbk", "(特)杀半五行", "杀9行", "10", "8"}}));
}

// The label truncates while the bar rounds: with 3 rows, 1/3 gives "33 %" but 700/3 = 233.3 gives
// 233, and 2/3 gives "66 %" but 466.7 gives 467.
TEST(BulkSaveProgress, TheLabelShowsWholePercentsAndTheBarMovesWithIt) {
  const struct {
    std::size_t total;
    std::vector<std::string> labels;
    std::vector<int> bar;
  } cases[] = {
      {3, {"33 %", "66 %", "100 %"}, {233, 467, 700}},
      {10, {"10 %", "20 %", "30 %", "40 %", "50 %", "60 %", "70 %", "80 %", "90 %", "100 %"},
       {70, 140, 210, 280, 350, 420, 490, 560, 630, 700}},
  };
  for (const auto& c : cases) {
    ui::ProgressBar bar("进度条2", {}, 0, 700);
    ui::Label label("标签9", {});
    std::vector<std::string> labels;
    std::vector<int> positions;
    for (std::size_t done = 1; done <= c.total; ++done) {
      ShowProgress(bar, label, done, c.total);
      labels.push_back(label.text());
      positions.push_back(bar.value());
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(positions, c.bar);
  }

  // With 300 rows the label moves every third row (after "0 %" at the
  // first), and the bar only then.
  ui::ProgressBar bar("进度条2", {}, 0, 700);
  ui::Label label("标签9", {});
  std::vector<int> changedAt;
  for (std::size_t done = 1; done <= 300; ++done) {
    const std::string before = label.text();
    ShowProgress(bar, label, done, 300);
    if (label.text() != before) changedAt.push_back(static_cast<int>(done));
    if (done == 4) {
      EXPECT_EQ(bar.value(), 7);  // where 3 of 300 put it
    }
  }
  // 101 changes: "0 %" at row 1, then each whole percent from 1 to 100 at rows 3, 6, … 300.
  EXPECT_EQ(changedAt.size(), 101u);
  EXPECT_EQ((std::vector<int>(changedAt.begin(), changedAt.begin() + 3)), (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(label.text(), "100 %");
}

// The result list's menu saves under the search page's kind and count, the
// starred rows or all of them, and reports the counts.
TEST_F(PlanSavingTest, TheResultListsMenuSavesStarredOrAllRows) {
  // "55k66" is stored first so that the listed "5k6", which it contains, fails as already saved.
  StorePlanRecords(Db(), "特杀尾数", {{"55k66", "(特)杀尾数", "杀1尾", "2", "0"}});
  main_->searchKillType.setCurrentIndex(static_cast<int>(KillType::Tail));
  FillKillCountCombo(KillType::Tail, main_->searchKillCount, KillCountLabelSet::Search);
  // Index 1 of the search page's labels is stored as 杀2尾 with count index "1".
  main_->searchKillCount.setCurrentIndex(1);
  for (const auto& [star, formula] : std::vector<std::pair<std::string, std::string>>{
           {"★", "1k2"}, {"", "3k4"}, {"★", "1k2"}, {"", "5k6"}, {"★", "ajbk"}})
    main_->resultList.appendRow({star, "1", formula});
  main_->resultList.appendRow({"", "1", "7■8"});  // could not come back from an exchange file

  main_->resultMenu.choose(kSaveStarred);
  // Starred rows are 1k2, 1k2 and ajbk: the second 1k2 is a duplicate, so 2 are saved and 1 fails.
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"失败数∶1 ★ 成功数∶2", "成功", ui::Icon::Information}}));
  // Once the save is done the bar and label are hidden but keep their final values.
  EXPECT_FALSE(main_->bulkSaveProgress.visible());
  EXPECT_FALSE(main_->bulkSavePercent.visible());
  EXPECT_EQ(main_->bulkSavePercent.text(), "100 %");
  EXPECT_EQ(main_->bulkSaveProgress.value(), 700);

  main_->resultMenu.choose(kSaveAll);
  // Of the six rows only 3k4 is new: both 1k2 and ajbk were saved by the starred save, 5k6 lies
  // within 55k66, and 7■8 holds the separator.
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"失败数∶5 ★ 成功数∶1\n其中1个方案公式含有“■”，不能收藏", "成功",
                                                ui::Icon::Information}}));
  const PlanRecord tail{"", "(特)杀尾数", "杀2尾", "2", "1"};
  auto plan = [&](const char* formula) {
    PlanRecord p = tail;
    p.schemeCode = formula;
    return p;
  };
  // Records keep the order they were saved in: the starred save's 1k2 and ajbk come before 3k4
  // from the second save.
  EXPECT_EQ(StoredPlanRecords(Db(), "特杀尾数"),
            (std::vector<PlanRecord>{{"55k66", "(特)杀尾数", "杀1尾", "2", "0"}, plan("1k2"), plan("ajbk"), plan("3k4")}));

  // An empty list saves nothing and says so.
  main_->resultList.deleteAll();
  main_->resultMenu.choose(kSaveAll);
  EXPECT_EQ(Messages(1), (std::vector<Message>{{"失败数∶0 ★ 成功数∶0", "成功", ui::Icon::Information}}));
}

}  // namespace
}  // namespace morvane::testing
