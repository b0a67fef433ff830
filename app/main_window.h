// main_window.h: the window the program starts with and that lives as long
// as it does. Two pages share one place on it, the plan page and the search
// page; the buttons on it open every other window.
//
// Each control keeps its own name as its id; the members name its role. The
// subsystems set the handlers they own in their Connect... functions, which
// app/main.cpp calls with the controls they need before the window opens.
#ifndef MORVANE_APP_MAIN_WINDOW_H
#define MORVANE_APP_MAIN_WINDOW_H

#include <memory>

#include "favourites/comprehensive_saving.h"
#include "favourites/plan_saving.h"
#include "platform/ui/window.h"
#include "plans/plan_page.h"
#include "search/result_list.h"
#include "search/search_page.h"

namespace morvane {

struct MainWindow : ui::Window {
  MainWindow();

  // The pages' controls as the subsystems that own the pages see them.
  PlanPageControls planPage();
  SearchPageControls searchPage();
  ResultListControls resultListControls();
  // The plan page as an applied saved plan fills it and brings it into view.
  PlanPageFields appliedPlanPage();
  FavouritesControls favouritesControls();
  ComprehensiveControls comprehensiveControls();

  // Top strip.
  ui::PictureButton& endButton;           // 图形按钮3
  ui::PictureButton& minimiseButton;      // 图形按钮24
  ui::Button& idleLockButton;             // 按钮14 "挂机"
  ui::Label& logo;
  ui::Label& slogan;
  ui::PictureButton& planTab;             // 图形按钮1 方案计划
  ui::PictureButton& searchTab;           // 图形按钮2 搜索方式

  // Plan page.
  ui::PictureBox& planPanel;              // a图片框1
  ui::ComboBox& planKillType;             // 组合框1
  ui::ComboBox& planKillCount;            // 组合框2
  ui::EditBox& formulaBox;                // 编辑框1, the SchemeCode
  ui::EditBox& planText;                  // 编辑框2, the PlanText
  ui::PictureButton& calculateButton;     // 按钮4 计算公式
  ui::PictureButton& copyFormulaButton;   // 按钮1 复制公式
  ui::PictureButton& clearFormulaButton;  // 按钮3 清空公式
  ui::PictureButton& copyPlanButton;      // 按钮2 复制方案
  ui::PictureButton& savePlanButton;      // 按钮6 加入分类
  ui::PictureButton& favouritesButton;    // 按钮5 分类收藏夹
  ui::PictureButton& drawDataButton;      // 按钮17 开奖管理
  ui::PictureButton& assistantButton;     // 按钮7 选号工具
  ui::PictureButton& planPeriodButton;    // 按钮10 计划周期
  ui::PictureButton& commandManagerButton;  // 按钮18 Tessel智能
  ui::PictureButton& cpuSettingButton;    // 按钮13 CPU频率设置
  ui::PictureButton& disclaimerButton;    // 按钮9 免责声明
  ui::PictureButton& comprehensiveFavouritesButton;  // 按钮11 综合收藏夹
  ui::PictureButton& saveComprehensiveButton;        // 按钮12 加入综合

  // Search page.
  ui::PictureBox& searchPanel;            // a图片框2
  ui::ComboBox& searchKillType;           // 组合框4
  ui::ComboBox& searchKillCount;          // 组合框3
  ui::ComboBox& formulaCount;             // 组合框5
  ui::CheckBox& accumulateBox;            // 选择框5 累加
  ui::CheckBox& selectableBox;            // 选择框6 可选
  ui::CheckBox& accuracyFilter;           // 选择框2 准确率
  ui::ComboBox& accuracyOperator;         // 组合框6
  ui::ComboBox& accuracyValue;            // 组合框7
  ui::CheckBox& wrongFilter;              // 选择框1 错误数
  ui::ComboBox& wrongOperator;            // 组合框8
  ui::ComboBox& wrongValue;               // 组合框9
  ui::CheckBox& hitStreakFilter;          // 选择框4 当前连对
  ui::ComboBox& hitStreakOperator;        // 组合框12
  ui::ComboBox& hitStreakValue;           // 组合框13
  ui::CheckBox& missStreakFilter;         // 选择框3 当前连错
  ui::ComboBox& missStreakOperator;       // 组合框10
  ui::ComboBox& missStreakValue;          // 组合框11
  ui::PictureButton& searchButton;        // 按钮8 开始搜索 / 停止搜索
  ui::ProgressBar& searchProgress;        // 进度条1: visible while a search runs
  ui::Label& searchPercent;               // 标签1
  ui::Label& searchWaitLabel;             // 透明标签1
  // Column headers of the result list that sort it: columns 1 to 7.
  ui::PictureButton& sortByRank;          // 图形按钮17 排列
  ui::PictureButton& sortByFormula;       // 图形按钮18 方案公式
  ui::PictureButton& sortByAccuracy;      // 图形按钮19 准确率
  ui::PictureButton& sortByCorrect;       // 图形按钮20 正确数
  ui::PictureButton& sortByWrong;         // 图形按钮21 错误数
  ui::PictureButton& sortByHitStreak;     // 图形按钮22 当前连对
  ui::PictureButton& sortByMissStreak;    // 图形按钮23 当前连错
  ui::ListView& resultList;               // 超级列表框2, SearchResultRow rows
  ui::Menu& resultMenu;                   // 操作

  // Outside both panels.
  ui::ListView& drawHistoryList;          // 超级列表框1, DrawHistoryList, below the visible area
  ui::Label& versionLabel;                // 透明标签13
  ui::Label& contactLabel;
  ui::ProgressBar& bulkSaveProgress;      // 进度条2
  ui::Label& bulkSavePercent;             // 标签9
};

// Indices of the result menu's items.
enum ResultMenuItem {
  kStarAll, kUnstarAll, kDeleteStarred, kSaveStarred, kSaveAll, kStarredStatistics,
};

// The main window of the running program; null before it is made and after
// the program has ended.
MainWindow* CurrentMainWindow();
void SetCurrentMainWindow(std::shared_ptr<MainWindow> window);
std::shared_ptr<MainWindow> SharedMainWindow();

}  // namespace morvane

#endif
