/*
 * Lets the user pick a plan period of 1 to 120 and stores it in the table 周期. The window loads the
 * stored value when it is created. Confirming refuses while a search is running, then writes the
 * period, reports the result, reloads the draws and closes.
 */
#include "app/plan_period_window.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "core/db/ado_recordset.h"
#include "app/draw_loading.h"
#include "core/globals.h"
#include "app/main_window.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

using ui::Rect;

constexpr const char* kPeriodTable = "周期";
constexpr const char* kPeriodColumn = "方案类型一";
constexpr int kMaxPeriod = 120;

std::vector<std::string> PeriodItems() {
  std::vector<std::string> items;
  // Item i reads (i+1)期计划, so index 29 is period 30.
  for (int period = 1; period <= kMaxPeriod; ++period) items.push_back(std::to_string(period) + "期计划");
  return items;
}

void LoadPlanPeriod(PlanPeriodWindow& window) {
  AdoRecordset table;
  int period = 0;
  // An empty table, a failed open or text that does not parse leaves period at 0, which selects
  // nothing; a stored "30" gives index 29.
  if (table.OpenTable(kPeriodTable, GetGlobals().DbConnection) && table.RecordCount() > 0) {
    const std::string text = table.GetField(kPeriodColumn).ToText();
    std::from_chars(text.data(), text.data() + text.size(), period);
  }
  // A stored value outside 1 to 120 selects nothing.
  window.periodBox.setCurrentIndex(period >= 1 && period <= kMaxPeriod ? period - 1 : -1);
}

// Writes the period into the table's one row (adding it when the table has
// none) in a single update, so the stored period is never missing.
bool StorePlanPeriod(int period, std::string& error) {
  AdoRecordset table;
  if (!table.OpenTable(kPeriodTable, GetGlobals().DbConnection)) {
    error = table.LastError();
    return false;
  }
  // Short-circuiting stops at the first failing step, and the error is then read from LastError.
  const bool stored = (table.RecordCount() > 0 ? table.MoveFirst() : table.AddNew()) &&
                      table.SetField(kPeriodColumn, std::to_string(period)) && table.Update();
  if (!stored) error = table.LastError();
  return stored;
}

void SavePlanPeriod(PlanPeriodWindow& window) {
  ui::Host& host = ui::CurrentHost();
  // The check takes the search progress bar's visibility as the sign that a search is running;
  // with no main window there is nothing to check.
  if (const MainWindow* main = CurrentMainWindow(); main && main->searchProgress.visible()) {
    host.messageBox("请先停止搜索公式再进行调整周期！", "周期设置失败", ui::Icon::Error);
    return;
  }
  // No selection gives index -1 and so period 0, which asks the user to choose.
  const int period = window.periodBox.currentIndex() + 1;
  if (period < 1) {
    host.messageBox("请先选择计划周期。", "提示");
    return;
  }
  std::string error;
  if (StorePlanPeriod(period, error))
    host.messageBox("计划周期已设置为" + std::to_string(period) + "期。", "成功", ui::Icon::Information);
  else
    host.messageBox(error, "提示", ui::Icon::Error);
  // The draws are reloaded and the window closes whether or not the store succeeded.
  LoadDrawsThread();
  window.close();
}

}  // namespace

PlanPeriodWindow::PlanPeriodWindow()
    : Window("Morvane（计划周期）", 388, 186),
      periodCaption(add<ui::Label>("标签1", Rect{40, 40, 72, 20}, "方案公式：")),
      periodBox(add<ui::ComboBox>("组合框1", Rect{116, 38, 140, 22}, PeriodItems())),
      confirmButton(add<ui::Button>("按钮1", Rect{266, 36, 80, 26}, "确认")),
      hint(add<ui::Label>("标签2", Rect{40, 84, 310, 40}, "计划周期越多 公式运算速度越慢 看个人需求自行调整。")),
      closeButton(add<ui::PictureButton>("图形按钮3", Rect{150, 136, 88, 28}, "关闭")) {
  onCreated = [this] { LoadPlanPeriod(*this); };
  confirmButton.onClick = [this] { SavePlanPeriod(*this); };
  closeButton.onClick = [this] { close(); };
}

void OpenPlanPeriodWindow() { ui::CurrentHost().open(std::make_shared<PlanPeriodWindow>()); }

}  // namespace morvane
