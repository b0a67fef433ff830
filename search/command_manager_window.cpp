/*
 * Builds the command manager window, lays out the parameter controls of the chosen command kind
 * and turns the current choice into a new command row. Every parameter control is made parked
 * below the visible area. LayoutCommandParameters hides them all and moves the chosen kind's label
 * and selectors onto the row under the buttons, both when the window opens and on every change of
 * kind. AddCommand reads the same controls and appends a row whose hidden parameters, mostly item
 * numbers, the runner later selects on the search page. A weak pointer keeps at most one manager
 * open.
 */
#include "search/command_manager_window.h"

#include <memory>
#include <string>

#include "core/kill_type_catalog.h"
#include "platform/ui/host.h"
#include "search/command_exchange_windows.h"
#include "search/search_choices.h"

namespace morvane {

namespace {

using ui::Rect;

// Where the parameter controls wait while their kind is not chosen: below
// the window's visible area.
constexpr int kParkedY = 600;
// The row under the buttons where the chosen kind's controls show.
constexpr int kParameterY = 464;

// Placed at x 0 on the parked row, the selector stays out of sight until LayoutCommandParameters
// moves it; killCount is built empty with -1 and filled from killType later.
ui::ComboBox& Selector(ui::Window& window, const char* id, int width, std::vector<std::string> items, int chosen) {
  return window.add<ui::ComboBox>(id, Rect{0, kParkedY, width, 20}, std::move(items), chosen);
}

ui::Label& ParameterLabel(ui::Window& window, const char* id, int width, const char* text) {
  return window.add<ui::Label>(id, Rect{0, kParkedY, width, 20}, text);
}

// The parameter is the item's index, not its text, so the runner can select the same item on the
// search page's selector of that role.
std::string ItemNumber(const ui::ComboBox& combo) { return std::to_string(combo.currentIndex()); }

struct CommandRow {
  std::string text, parameter1, parameter2;
};

// With name 准确率, operator item 1 showing X and value item 5 showing Y, the text is 设置并选中→准确率【X Y】
// and the parameters are "1" and "5".
CommandRow FilterCommand(const std::string& name, const ui::ComboBox& op, const ui::ComboBox& value) {
  return {"设置并选中→" + name + "【" + op.text() + " " + value.text() + "】", ItemNumber(op), ItemNumber(value)};
}

}  // namespace

// Members are initialised in the order the header declares them, which this list follows, so
// controls join the window in that order; runner comes last, after the controls it takes
// references to.
CommandManagerWindow::CommandManagerWindow(CommandTargets targets)
    : Window("Tessel智能管理系统", 944, 578),
      commandList(add<ui::ListView>("超级列表框1", Rect{11, 8, 509, 405}, CommandListColumns())),
      runLog(add<ui::EditBox>("编辑框2", Rect{536, 8, 392, 528}, "", ui::EditMode::MultiLine)),
      commandKind(add<ui::ComboBox>("组合框5", Rect{120, 432, 232, 20}, CommandKindNames(), 0)),
      addButton(add<ui::Button>("按钮2", Rect{366, 430, 75, 25}, "加入命令")),
      runButton(add<ui::Button>("按钮1", Rect{447, 430, 75, 25}, "开始执行")),
      addFavouritesButton(add<ui::Button>("按钮3", Rect{366, 458, 75, 25}, "加入收藏夹")),
      manageFavouritesButton(add<ui::Button>("按钮4", Rect{447, 458, 75, 25}, "管理收藏夹")),
      importButton(add<ui::Button>("按钮6", Rect{366, 487, 75, 25}, "导入命令")),
      exportButton(add<ui::Button>("按钮7", Rect{447, 487, 75, 25}, "导出命令")),
      killType(Selector(*this, "组合框4", 106, KillTypeNames(), 0)),
      killCount(Selector(*this, "组合框3", 107, {}, -1)),
      accuracyOperator(Selector(*this, "组合框6", 48, AtLeastFirstOperators(), kOperatorAtFirst)),
      accuracyValue(Selector(*this, "组合框7", 48, FilterValueItems(), kAccuracyAtFirst)),
      wrongOperator(Selector(*this, "组合框8", 48, AtMostFirstOperators(), kOperatorAtFirst)),
      wrongValue(Selector(*this, "组合框9", 48, FilterValueItems(), kWrongAtFirst)),
      hitStreakOperator(Selector(*this, "组合框12", 48, AtLeastFirstOperators(), kOperatorAtFirst)),
      hitStreakValue(Selector(*this, "组合框13", 48, FilterValueItems(), kHitStreakAtFirst)),
      missStreakOperator(Selector(*this, "组合框10", 48, AtMostFirstOperators(), kOperatorAtFirst)),
      missStreakValue(Selector(*this, "组合框11", 48, FilterValueItems(), kMissStreakAtFirst)),
      formulaCount(Selector(*this, "组合框1", 106, FormulaCountItems(), kFormulaCountAtFirst)),
      resultCount(add<ui::EditBox>("编辑框1", Rect{0, kParkedY, 106, 20}, "123")),
      killTypeLabel(ParameterLabel(*this, "透明标签5", 74, "方案类型：")),
      accuracyLabel(ParameterLabel(*this, "透明标签9", 57, "准确率：")),
      wrongLabel(ParameterLabel(*this, "透明标签10", 57, "错误数：")),
      hitStreakLabel(ParameterLabel(*this, "透明标签12", 70, "当前连对：")),
      missStreakLabel(ParameterLabel(*this, "透明标签11", 70, "当前连错：")),
      formulaCountLabel(ParameterLabel(*this, "透明标签6", 70, "公式数量：")),
      resultCountLabel(ParameterLabel(*this, "透明标签1", 105, "公式结果数量：")),
      menu(add<ui::Menu>("管理", std::vector<std::string>{"删除选中项", "删除全部"})),
      runner(CommandRunnerControls{commandList, runButton, runLog}, std::move(targets)) {
  // Added after all the members, this label comes last among the window's controls, and only the
  // window holds it.
  add<ui::Label>("透明标签16", Rect{12, 432, 106, 20}, "Tessel选项命令：");

  // On opening, kind 0 (方案类型选择) is chosen, so its label and selectors show and the kill counts are
  // filled.
  onCreated = [this] { LayoutCommandParameters(*this); };
  // The run ends before the window goes; a search it started goes on.
  onDestroying = [this] { runner.Stop(); };
  commandKind.onSelectionChanged = [this] { LayoutCommandParameters(*this); };
  killType.onSelectionChanged = [this] { FillKillCountCombo(killType, killCount, KillCountLabelSet::Search); };
  addButton.onClick = [this] { AddCommand(*this); };
  runButton.onClick = [this] { runner.StartStop(); };
  importButton.onClick = [this] { OpenImportCommandsWindow(commandList); };
  exportButton.onClick = [this] { OpenExportCommandsWindow(commandList); };
  commandList.onRightClick = [this] { menu.popup(); };
  // Deletes the row under the cursor; the rows after it keep their numbers, since the @ column is
  // never rewritten.
  menu.item(kDeleteCommand).onClick = [this] { commandList.deleteRow(commandList.currentRow()); };
  menu.item(kDeleteAllCommands).onClick = [this] { commandList.deleteAll(); };
}

void OpenCommandManagerWindow(CommandTargets targets) {
  // The weak pointer does not keep a closed window alive.
  static std::weak_ptr<CommandManagerWindow> openWindow;
  std::shared_ptr<CommandManagerWindow> window = openWindow.lock();
  // A window that is gone, or that still exists but is closed, is replaced by a new one with an
  // empty list; an open one is opened again, and the new targets are dropped.
  if (!window || !window->isOpen()) {
    window = std::make_shared<CommandManagerWindow>(std::move(targets));
    openWindow = window;
  }
  ui::CurrentHost().open(window);
}

void LayoutCommandParameters(CommandManagerWindow& window) {
  struct Place {
    ui::Control* control;
    int x;
  };
  struct KindControls {
    Place label, first, second;
  };
  CommandManagerWindow& w = window;
  // One entry per CommandKind in the enum's order, so kinds[kind] matches the item of 组合框5. The
  // entries of 开始搜索公式, 停止搜索公式, 全选并且统计 and 保存统计结果 are empty and show nothing. Each label's x plus
  // its width is 117, for example 43 + 74 and 60 + 57, so every label ends just before the
  // selectors at 119.
  const std::array<KindControls, kCommandKindCount> kinds = {{
      {{&w.killTypeLabel, 43}, {&w.killType, 119}, {&w.killCount, 229}},
      {{&w.accuracyLabel, 60}, {&w.accuracyOperator, 119}, {&w.accuracyValue, 170}},
      {{&w.wrongLabel, 60}, {&w.wrongOperator, 119}, {&w.wrongValue, 170}},
      {{&w.hitStreakLabel, 47}, {&w.hitStreakOperator, 119}, {&w.hitStreakValue, 170}},
      {{&w.missStreakLabel, 47}, {&w.missStreakOperator, 119}, {&w.missStreakValue, 170}},
      {{&w.formulaCountLabel, 47}, {&w.formulaCount, 119}, {}},
      {},
      {{&w.resultCountLabel, 12}, {&w.resultCount, 119}, {}},
      {},
      {},
      {},
  }};
  const int kind = w.commandKind.currentIndex();
  // With no item chosen, or an index past the kinds, the layout stays as it was.
  if (kind < 0 || kind >= kCommandKindCount) return;
  if (static_cast<CommandKind>(kind) == CommandKind::KillType)
    FillKillCountCombo(w.killType, w.killCount, KillCountLabelSet::Search);
  // Every kind's controls are hidden first, the chosen kind's included, so showing needs only the
  // chosen entry.
  for (const KindControls& controls : kinds)
    for (const Place& place : {controls.label, controls.first, controls.second})
      if (place.control) place.control->setVisible(false);
  const KindControls& shown = kinds[kind];
  for (const Place& place : {shown.label, shown.first, shown.second}) {
    if (!place.control) continue;
    // The label of the kill type sits one pixel lower than the others.
    place.control->setPosition(place.x, kParameterY + (place.control == &w.killTypeLabel ? 1 : 0));
    place.control->setVisible(true);
  }
}

void AddCommand(CommandManagerWindow& window) {
  const int kind = window.commandKind.currentIndex();
  // The same guard as the layout: a row is added only for a known kind.
  if (kind < 0 || kind >= kCommandKindCount) return;
  const std::string name = window.commandKind.item(kind);
  CommandRow command;
  switch (static_cast<CommandKind>(kind)) {
    case CommandKind::KillType:
      // The texts are the ones shown now; the parameters are the item numbers that the runner
      // selects later.
      command = {"设置→方案类型【" + window.killType.text() + "】【" + window.killCount.text() + "】",
                 ItemNumber(window.killType), ItemNumber(window.killCount)};
      break;
    case CommandKind::Accuracy:
      command = FilterCommand(name, window.accuracyOperator, window.accuracyValue);
      break;
    case CommandKind::WrongCount:
      command = FilterCommand(name, window.wrongOperator, window.wrongValue);
      break;
    case CommandKind::HitStreak:
      command = FilterCommand(name, window.hitStreakOperator, window.hitStreakValue);
      break;
    case CommandKind::MissStreak:
      command = FilterCommand(name, window.missStreakOperator, window.missStreakValue);
      break;
    case CommandKind::FormulaCount:
      command = {"设置→公式数量【" + window.formulaCount.text() + "】", ItemNumber(window.formulaCount), ""};
      break;
    case CommandKind::ResultCount:
      // The parameter is the edit box's text itself, not an item number; the runner reads its
      // leading number as the count of result rows to wait for, so the preset "123" waits for 123
      // rows.
      command = {"获取→公式结果数量【" + window.resultCount.text() + "】", window.resultCount.text(), ""};
      break;
    case CommandKind::StartSearch:
    case CommandKind::StopSearch:
    case CommandKind::StarAndCount:
    case CommandKind::SaveStatistics:
      // These commands take no parameters; the runner finds what to do from the words of the text.
      command = {"控制→【" + name + "】", "", ""};
      break;
  }
  ui::ListView& list = window.commandList;
  // With three rows the new row's @ is "4" and its status is empty, so the runner treats it as not
  // done.
  list.appendRow({std::to_string(list.rowCount() + 1), command.text, "", command.parameter1, command.parameter2});
}

}  // namespace morvane
