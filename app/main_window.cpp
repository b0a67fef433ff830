/*
 * Builds the main window's controls, hands them out in groups, and keeps the process-wide pointer
 * to the running main window. The constructor adds every control in the header's member order, and
 * each panel's children are added to that panel, so a child must be declared after its panel. The
 * plan and search pages are two 945 by 570 picture boxes: the plan one starts in view and the
 * search one starts at x 982, beyond the 968-wide window. The accessor methods bundle references
 * to members into the structs that each subsystem's Connect function takes; those structs are
 * valid only while the window lives.
 */
#include "main_window.h"

#include <mutex>
#include <string>
#include <vector>

#include "app/main_window_shell.h"
#include "platform/ui/host.h"
#include "search/search_choices.h"

namespace morvane {

namespace {

using ui::Rect;

// The result list's columns: the star, 排列, 方案公式, 准确率, 正确数, 错误数,
// 当前连对, 当前连错 and the prediction, which is kept but never shown. The
// header buttons above the list sit over columns 1 to 7.
constexpr int kColumnWidths[] = {20, 59, 453, 80, 80, 79, 80, 65, 0};
// Sort headers are 26 tall from 108, ending at 134, exactly where the list starts, so they sit
// flush on its top edge.
constexpr int kListLeft = 8, kHeaderTop = 108, kListTop = 134;

// Sums the widths of the columns before the given one, starting from the list's left edge. For
// column 3 (准确率) that is 8 + 20 + 59 + 453 = 540, so the header lines up with the list column
// built from the same widths.
int HeaderLeft(int column) {
  int x = kListLeft;
  for (int c = 0; c < column; ++c) x += kColumnWidths[c];
  return x;
}

int HeaderWidth(int column) { return kColumnWidths[column]; }

// Callers pass columns 1 to 7 only, so the star column gets no header; the last header, column 7,
// spans 859 to 924.
ui::PictureButton& SortButton(ui::PictureBox& panel, const char* id, int column, const char* caption) {
  return panel.add<ui::PictureButton>(id, Rect{HeaderLeft(column), kHeaderTop, HeaderWidth(column), 26}, caption);
}

// Plan-page buttons in one row under the selectors, fourteen across the
// panel.
ui::PictureButton& PlanButton(ui::PictureBox& panel, const char* id, int slot, const char* caption) {
  // Slots are 66 apart with 63-wide buttons, leaving 3 pixels between them. Slot 13 starts at 8 +
  // 13 × 66 = 866 and ends at 929, inside the 945-wide panel. The slot, not the order of the
  // calls, fixes a button's place.
  return panel.add<ui::PictureButton>(id, Rect{8 + slot * 66, 40, 63, 28}, caption);
}

// Each caption ends before the control beside it, so clicks reach that control.
ui::Label& Caption(ui::PictureBox& panel, const char* id, int x, int y, int width, const char* text) {
  // For example, 累加 at 228 and 32 wide ends at 260, before 选择框6 at 263.
  return panel.add<ui::Label>(id, Rect{x, y, width, 20}, text);
}

// Guards current; every read and write of it below takes this lock.
std::mutex currentMutex;
// Holds the main window the program runs; the raw pointer from CurrentMainWindow stays valid only
// while this still owns the window.
std::shared_ptr<MainWindow> current;

}  // namespace

MainWindow::MainWindow()
    : Window("Morvane", 968, 682, ui::Frame::None),
      endButton(add<ui::PictureButton>("图形按钮3", Rect{925, 2, 39, 25}, "×")),
      minimiseButton(add<ui::PictureButton>("图形按钮24", Rect{885, 2, 39, 25}, "－")),
      idleLockButton(add<ui::Button>("按钮14", Rect{820, 4, 58, 22}, "挂机")),
      logo(add<ui::Label>("标志", Rect{12, 6, 120, 32}, "Morvane")),
      slogan(add<ui::Label>("标语", Rect{150, 12, 500, 22}, "公式计划 · 智能搜索 · 分类收藏")),
      planTab(add<ui::PictureButton>("图形按钮1", Rect{9, 46, 112, 27}, "方案计划")),
      searchTab(add<ui::PictureButton>("图形按钮2", Rect{125, 46, 112, 27}, "搜索方式")),

      planPanel(add<ui::PictureBox>("a图片框1", Rect{9, 74, 945, 570})),
      planKillType(planPanel.add<ui::ComboBox>("组合框1", Rect{8, 10, 130, 20}, KillTypeNames(), 0)),
      planKillCount(planPanel.add<ui::ComboBox>("组合框2", Rect{144, 10, 100, 20})),
      formulaBox(planPanel.add<ui::EditBox>("编辑框1", Rect{252, 8, 686, 24}, "ajbkcldiejfkg")),
      planText(planPanel.add<ui::EditBox>("编辑框2", Rect{8, 76, 930, 457}, "", ui::EditMode::MultiLine)),
      calculateButton(PlanButton(planPanel, "按钮4", 0, "计算公式")),
      copyFormulaButton(PlanButton(planPanel, "按钮1", 1, "复制公式")),
      clearFormulaButton(PlanButton(planPanel, "按钮3", 2, "清空公式")),
      copyPlanButton(PlanButton(planPanel, "按钮2", 3, "复制方案")),
      savePlanButton(PlanButton(planPanel, "按钮6", 4, "加入分类")),
      favouritesButton(PlanButton(planPanel, "按钮5", 5, "分类收藏夹")),
      drawDataButton(PlanButton(planPanel, "按钮17", 8, "开奖管理")),
      assistantButton(PlanButton(planPanel, "按钮7", 9, "选号工具")),
      planPeriodButton(PlanButton(planPanel, "按钮10", 10, "计划周期")),
      commandManagerButton(PlanButton(planPanel, "按钮18", 11, "Tessel智能")),
      cpuSettingButton(PlanButton(planPanel, "按钮13", 12, "CPU频率设置")),
      disclaimerButton(PlanButton(planPanel, "按钮9", 13, "免责声明")),
      comprehensiveFavouritesButton(PlanButton(planPanel, "按钮11", 7, "综合收藏夹")),
      saveComprehensiveButton(PlanButton(planPanel, "按钮12", 6, "加入综合")),

      searchPanel(add<ui::PictureBox>("a图片框2", Rect{982, 58, 945, 570})),
      searchKillType(searchPanel.add<ui::ComboBox>("组合框4", Rect{96, 21, 106, 20}, KillTypeNames(), 0)),
      searchKillCount(searchPanel.add<ui::ComboBox>("组合框3", Rect{206, 21, 107, 20})),
      formulaCount(searchPanel.add<ui::ComboBox>("组合框5", Rect{96, 59, 106, 20}, FormulaCountItems(),
                                                 kFormulaCountAtFirst)),
      accumulateBox(searchPanel.add<ui::CheckBox>("选择框5", Rect{208, 63, 16, 16})),
      selectableBox(searchPanel.add<ui::CheckBox>("选择框6", Rect{263, 63, 16, 16})),
      accuracyFilter(searchPanel.add<ui::CheckBox>("选择框2", Rect{339, 24, 16, 16})),
      accuracyOperator(searchPanel.add<ui::ComboBox>("组合框6", Rect{411, 21, 48, 20}, AtLeastFirstOperators(),
                                                     kOperatorAtFirst, true)),
      accuracyValue(searchPanel.add<ui::ComboBox>("组合框7", Rect{462, 21, 48, 20}, FilterValueItems(),
                                                  kAccuracyAtFirst, true)),
      wrongFilter(searchPanel.add<ui::CheckBox>("选择框1", Rect{339, 63, 16, 16})),
      wrongOperator(searchPanel.add<ui::ComboBox>("组合框8", Rect{411, 59, 48, 20}, AtMostFirstOperators(),
                                                  kOperatorAtFirst, true)),
      wrongValue(searchPanel.add<ui::ComboBox>("组合框9", Rect{462, 59, 48, 20}, FilterValueItems(),
                                               kWrongAtFirst, true)),
      hitStreakFilter(searchPanel.add<ui::CheckBox>("选择框4", Rect{524, 24, 16, 16})),
      hitStreakOperator(searchPanel.add<ui::ComboBox>("组合框12", Rect{612, 21, 48, 20}, AtLeastFirstOperators(),
                                                      kOperatorAtFirst, true)),
      hitStreakValue(searchPanel.add<ui::ComboBox>("组合框13", Rect{663, 21, 48, 20}, FilterValueItems(),
                                                   kHitStreakAtFirst, true)),
      missStreakFilter(searchPanel.add<ui::CheckBox>("选择框3", Rect{524, 63, 16, 16})),
      missStreakOperator(searchPanel.add<ui::ComboBox>("组合框10", Rect{612, 59, 48, 20}, AtMostFirstOperators(),
                                                       kOperatorAtFirst, true)),
      missStreakValue(searchPanel.add<ui::ComboBox>("组合框11", Rect{663, 59, 48, 20}, FilterValueItems(),
                                                    kMissStreakAtFirst, true)),
      searchButton(searchPanel.add<ui::PictureButton>("按钮8", Rect{735, 21, 169, 55}, "开始搜索")),
      searchProgress(searchPanel.add<ui::ProgressBar>("进度条1", Rect{24, 86, 688, 12}, 0, 700)),
      searchPercent(searchPanel.add<ui::Label>("标签1", Rect{849, 85, 80, 16})),
      searchWaitLabel(searchPanel.add<ui::Label>("透明标签1", Rect{737, 83, 110, 16}, "请稍等计算公式中→")),
      sortByRank(SortButton(searchPanel, "图形按钮17", 1, "排列")),
      sortByFormula(SortButton(searchPanel, "图形按钮18", 2, "方案公式")),
      sortByAccuracy(SortButton(searchPanel, "图形按钮19", 3, "准确率")),
      sortByCorrect(SortButton(searchPanel, "图形按钮20", 4, "正确数")),
      sortByWrong(SortButton(searchPanel, "图形按钮21", 5, "错误数")),
      sortByHitStreak(SortButton(searchPanel, "图形按钮22", 6, "当前连对")),
      sortByMissStreak(SortButton(searchPanel, "图形按钮23", 7, "当前连错")),
      resultList(searchPanel.add<ui::ListView>(
          "超级列表框2", Rect{kListLeft, kListTop, 930, 428},
          std::vector<ui::Column>{{"@", kColumnWidths[0]},
                                  {"排列", kColumnWidths[1]},
                                  {"方案公式", kColumnWidths[2]},
                                  {"准确率", kColumnWidths[3]},
                                  {"正确数", kColumnWidths[4]},
                                  {"错误数", kColumnWidths[5]},
                                  {"当前连对", kColumnWidths[6]},
                                  {"当前连错", kColumnWidths[7]},
                                  {"1", kColumnWidths[8]}})),
      resultMenu(add<ui::Menu>("操作", std::vector<std::string>{"全选", "全不选", "删除选中项", "选中项导入分类收藏",
                                                               "全部导入分类收藏", "选中项综合统计"})),

      drawHistoryList(add<ui::ListView>("超级列表框1", Rect{664, 712, 248, 304},
                                        std::vector<ui::Column>{{"期号", 90},
                                                                {"开奖号码", 150},
                                                                {"五行", 40},
                                                                {"生肖", 40},
                                                                {"波色", 40},
                                                                {"平特生肖", 90}})),
      versionLabel(add<ui::Label>("透明标签13", Rect{20, 654, 120, 20})),
      contactLabel(add<ui::Label>("联系标签", Rect{150, 654, 400, 20}, "Morvane 公式分析")),
      bulkSaveProgress(add<ui::ProgressBar>("进度条2", Rect{600, 660, 220, 12}, 0, 700)),
      bulkSavePercent(add<ui::Label>("标签9", Rect{826, 658, 58, 14})) {
  // The captions beside the search page's selectors.
  Caption(searchPanel, "透明标签5", 21, 22, 72, "方案类型：");
  // 公式数量： ends at 93, before 组合框5 at 96; 准确率： at 357 + 52 ends at 409, before 组合框6 at 411.
  Caption(searchPanel, "透明标签6", 21, 59, 72, "公式数量：");
  Caption(searchPanel, "透明标签2", 228, 59, 32, "累加");
  Caption(searchPanel, "透明标签3", 283, 59, 40, "可选");
  Caption(searchPanel, "透明标签9", 357, 22, 52, "准确率：");
  Caption(searchPanel, "透明标签10", 357, 59, 52, "错误数：");
  Caption(searchPanel, "透明标签12", 542, 22, 68, "当前连对：");
  Caption(searchPanel, "透明标签11", 542, 59, 68, "当前连错：");

  // The two percent labels, the wait notice and the bulk-save bar start hidden, so the window
  // opens with none of them showing.
  searchPercent.setVisible(false);
  searchWaitLabel.setVisible(false);
  bulkSaveProgress.setVisible(false);
  bulkSavePercent.setVisible(false);
}

PlanPageControls MainWindow::planPage() {
  return {*this,         planKillType,      planKillCount,      formulaBox,    planText,
          calculateButton, copyFormulaButton, clearFormulaButton, copyPlanButton};
}

// resultList is included so the search page can fill it. The same list also goes to
// resultListControls and favouritesControls, so several subsystems share one list.
SearchPageControls MainWindow::searchPage() {
  return {searchKillType,    searchKillCount,  formulaCount,       accumulateBox,     accuracyFilter,
          accuracyOperator,  accuracyValue,    wrongFilter,        wrongOperator,     wrongValue,
          hitStreakFilter,   hitStreakOperator, hitStreakValue,    missStreakFilter,  missStreakOperator,
          missStreakValue,   searchButton,     searchProgress,     searchPercent,     searchWaitLabel,
          resultList};
}

// The sort buttons go in column order, 排列 through 当前连错, matching columns 1 to 7; the three menu
// items are kStarAll, kUnstarAll and kDeleteStarred.
ResultListControls MainWindow::resultListControls() {
  return {resultList,
          selectableBox,
          searchProgress,
          resultMenu,
          resultMenu.item(kStarAll),
          resultMenu.item(kUnstarAll),
          resultMenu.item(kDeleteStarred),
          {sortByRank, sortByFormula, sortByAccuracy, sortByCorrect, sortByWrong, sortByHitStreak, sortByMissStreak}};
}

// Returns the plan fields with a callback that first switches to the plan page and then raises
// this window. The callback captures this, so it must not run after the window is gone.
PlanPageFields MainWindow::appliedPlanPage() {
  return {*this, formulaBox, planKillType, planKillCount, [this] {
            ShowPlanPanel(*this);
            // Also when the plan came from a window kept open in front of this one.
            ui::CurrentHost().bringToFront(*this);
          }};
}

// Both favourites structs embed appliedPlanPage, so applying a plan from either one ends with the
// plan page in front.
ComprehensiveControls MainWindow::comprehensiveControls() {
  return {appliedPlanPage(), comprehensiveFavouritesButton, saveComprehensiveButton};
}

// The favourites subsystem also gets the search page's kind and count selectors, the two save menu
// items, and the second progress bar with its percent label.
FavouritesControls MainWindow::favouritesControls() {
  return {appliedPlanPage(), savePlanButton, favouritesButton, searchKillType, searchKillCount, resultList,
          resultMenu.item(kSaveStarred), resultMenu.item(kSaveAll), bulkSaveProgress, bulkSavePercent};
}

// Takes the lock only to read the pointer; the window itself is used after the lock is released.
MainWindow* CurrentMainWindow() {
  std::lock_guard lock(currentMutex);
  return current.get();
}

// A copy of the shared pointer keeps the window alive for as long as the caller holds it, even if
// current is reset.
std::shared_ptr<MainWindow> SharedMainWindow() {
  std::lock_guard lock(currentMutex);
  return current;
}

// Replaces the held window; when the old pointer was its last owner, that window is destroyed here
// under the lock.
void SetCurrentMainWindow(std::shared_ptr<MainWindow> window) {
  std::lock_guard lock(currentMutex);
  current = std::move(window);
}

}  // namespace morvane
