#include "plan_page.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "core/kill_type_catalog.h"
#include "platform/threads/worker.h"
#include "platform/ui/host.h"
#include "plans/calculator_digits.h"
#include "plans/formula_bytes.h"

namespace morvane {

namespace {

constexpr int kKillTypeCount = 16;
constexpr const char* kCalculateCaption = "计算公式";
constexpr const char* kWorkingCaption = "计算中…";

// One plan calculation at a time per window; a new one supersedes it.
class PlanCalculation {
 public:
  PlanCalculation(const PlanPageControls& page, DigitSource digits) : page_(page), digits_(std::move(digits)) {}

  void Start(int killType) {
    const KillRule* rule = PlanKillRule(killType);
    if (!rule) return;
    // Everything the run needs is read now, once: a change of the selectors
    // while it runs does not mix two plans in one text.
    PlanRequest request{page_.formulaBox.text(), page_.planKillCount.currentIndex() + 1,
                        page_.planKillCount.text(), page_.planKillType.text()};
    DrawHistorySnapshot history = CurrentDrawHistory();

    // The superseded run has ended before the box is emptied, so from here
    // on only the new run writes it.
    Stop();
    page_.planText.setText("");
    // The button says that the plan is on its way until its text is there.
    page_.calculateButton.setText(kWorkingCaption);
    worker_.start(
        [this, rule, request = std::move(request), history = std::move(history)](std::stop_token stop, int) {
          std::optional<PlanOutcome> outcome = RunPlanBacktest(*rule, request, *history, digits_, stop);
          if (outcome && !stop.stop_requested()) page_.planText.setText(std::move(outcome->text));
          page_.calculateButton.setText(kCalculateCaption);
        },
        killType);
  }

  void Stop() {
    worker_.requestStop();
    worker_.wait();
  }

 private:
  const PlanPageControls page_;
  const DigitSource digits_;
  Worker worker_;
};

std::mutex calculationsMutex;
std::map<const ui::Window*, std::shared_ptr<PlanCalculation>> calculations;

std::shared_ptr<PlanCalculation> CalculationOf(const ui::Window& window) {
  std::lock_guard lock(calculationsMutex);
  const auto found = calculations.find(&window);
  return found == calculations.end() ? nullptr : found->second;
}

void StartPlanCalculation(const PlanPageControls& page) {
  const int killType = page.planKillType.currentIndex();
  if (killType < 0 || killType >= kKillTypeCount) return;
  if (page.formulaBox.text().empty()) {
    ui::CurrentHost().messageBox("方案编码不能空", "提示");
    return;
  }
  StartPlanBacktest(page.window, killType);
}

void CopyPlanToClipboard(const PlanPageControls& page) {
  ui::CurrentHost().setClipboardText(page.planKillType.text() + "→→→" + page.planKillCount.text() + "→→→" +
                                     page.formulaBox.text());
  ui::CurrentHost().messageBox("已经复制方案公式到剪切板", "提示");
}

void CopyPlanTextToClipboard(const PlanPageControls& page) {
  ui::CurrentHost().setClipboardText(page.planText.text());
  ui::CurrentHost().messageBox("已经复制方案到剪切板", "提示");
}

}  // namespace

void ConnectPlanPage(const PlanPageControls& page, DigitSource digits) {
  ui::Window& window = page.window;
  {
    std::lock_guard lock(calculationsMutex);
    calculations[&window] = std::make_shared<PlanCalculation>(page, std::move(digits));
  }
  page.calculateButton.onClick = [page] { StartPlanCalculation(page); };
  page.copyFormulaButton.onClick = [page] { CopyPlanToClipboard(page); };
  page.copyPlanButton.onClick = [page] { CopyPlanTextToClipboard(page); };
  page.clearFormulaButton.onClick = [page] { page.formulaBox.setText(""); };
  page.formulaBox.setLimit(kMaxFormulaBytes, FormulaLength);
  page.formulaBox.onTooLong = [] {
    ui::CurrentHost().messageBox(FormulaTooLongText() + "，没有放入公式框。", "提示", ui::Icon::Error);
  };
  page.planKillType.onSelectionChanged = [page] {
    FillKillCountCombo(page.planKillType, page.planKillCount, KillCountLabelSet::PlanPage);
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

void StartPlanBacktest(const ui::Window& window, int killType) {
  if (const std::shared_ptr<PlanCalculation> calculation = CalculationOf(window)) calculation->Start(killType);
}

}  // namespace morvane
