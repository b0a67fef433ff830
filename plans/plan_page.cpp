#include "plan_page.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "app/calculator_library.h"
#include "app/kill_type_catalog.h"
#include "platform/threads/worker.h"
#include "platform/ui/host.h"
#include "plans/calculator_digits.h"

namespace morvane {

namespace {

constexpr int kKillTypeCount = 16;

// One plan calculation at a time per window; a new one supersedes it.
class PlanCalculation {
 public:
  PlanCalculation(MainWindow& window, DigitSource digits) : window_(window), digits_(std::move(digits)) {}

  void Start(int killType) {
    const KillRule* rule = PlanKillRule(killType);
    if (!rule) return;
    // Everything the run needs is read now, once: a change of the selectors
    // while it runs does not mix two plans in one text.
    PlanRequest request{window_.formulaBox.text(), window_.planKillCount.currentIndex() + 1,
                        window_.planKillCount.text(), window_.planKillType.text()};
    DrawHistorySnapshot history = CurrentDrawHistory();

    // The superseded run has ended before the box is emptied, so from here
    // on only the new run writes it.
    Stop();
    window_.planText.setText("");
    worker_.start(
        [this, rule, request = std::move(request), history = std::move(history)](std::stop_token stop, int) {
          std::optional<PlanOutcome> outcome = RunPlanBacktest(*rule, request, *history, digits_, stop);
          if (outcome && !stop.stop_requested()) window_.planText.setText(std::move(outcome->text));
        },
        killType);
  }

  void Stop() {
    worker_.requestStop();
    worker_.wait();
  }

 private:
  MainWindow& window_;
  const DigitSource digits_;
  Worker worker_;
};

std::mutex calculationsMutex;
std::map<const MainWindow*, std::shared_ptr<PlanCalculation>> calculations;

std::shared_ptr<PlanCalculation> CalculationOf(const MainWindow& window) {
  std::lock_guard lock(calculationsMutex);
  const auto found = calculations.find(&window);
  return found == calculations.end() ? nullptr : found->second;
}

void StartPlanCalculation(MainWindow& window) {
  const int killType = window.planKillType.currentIndex();
  if (killType < 0 || killType >= kKillTypeCount) return;
  if (window.formulaBox.text().empty()) {
    ui::CurrentHost().messageBox("方案编码不能空", "提示");
    return;
  }
  StartPlanBacktest(window, killType);
}

void CopyPlanToClipboard(const MainWindow& window) {
  ui::CurrentHost().setClipboardText(window.planKillType.text() + "→→→" + window.planKillCount.text() + "→→→" +
                                     window.formulaBox.text());
  ui::CurrentHost().messageBox("已经复制方案公式到剪切板", "提示");
}

void CopyPlanTextToClipboard(const MainWindow& window) {
  ui::CurrentHost().setClipboardText(window.planText.text());
  ui::CurrentHost().messageBox("已经复制方案到剪切板", "提示");
}

}  // namespace

void ConnectPlanPage(MainWindow& window) {
  ConnectPlanPage(window, CalculatorDigits(&morvane::QvStringReplace, &morvane::QvGetDistinct));
}

void ConnectPlanPage(MainWindow& window, DigitSource digits) {
  {
    std::lock_guard lock(calculationsMutex);
    calculations[&window] = std::make_shared<PlanCalculation>(window, std::move(digits));
  }
  window.calculateButton.onClick = [&window] { StartPlanCalculation(window); };
  window.copyFormulaButton.onClick = [&window] { CopyPlanToClipboard(window); };
  window.copyPlanButton.onClick = [&window] { CopyPlanTextToClipboard(window); };
  window.clearFormulaButton.onClick = [&window] { window.formulaBox.setText(""); };
  window.planKillType.onSelectionChanged = [&window] {
    FillKillCountCombo(window.planKillType, window.planKillCount, KillCountLabelSet::PlanPage);
  };
  // A calculation still running ends before the window and its controls go.
  window.onDestroying = [&window, previous = std::move(window.onDestroying)] {
    std::shared_ptr<PlanCalculation> calculation;
    {
      std::lock_guard lock(calculationsMutex);
      if (const auto found = calculations.find(&window); found != calculations.end()) {
        calculation = std::move(found->second);
        calculations.erase(found);
      }
    }
    if (calculation) calculation->Stop();
    if (previous) previous();
  };
}

void StartPlanBacktest(MainWindow& window, int killType) {
  if (const std::shared_ptr<PlanCalculation> calculation = CalculationOf(window)) calculation->Start(killType);
}

}  // namespace morvane
