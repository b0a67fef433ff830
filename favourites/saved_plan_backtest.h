// saved_plan_backtest.h: the back-test of a saved plan over the draw
// history, as the favourites list shows it.
//
// Every draw but the first is a source draw: the formula's digits for it
// give the kill set, and the draw after it says whether the kill held. The
// newest draw has no draw after it: its kill set is the prediction for the
// coming period. Nothing is written but the outcome.
#ifndef MORVANE_FAVOURITES_SAVED_PLAN_BACKTEST_H
#define MORVANE_FAVOURITES_SAVED_PLAN_BACKTEST_H

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw_history.h"
#include "quorvix/prepared_formula.h"

namespace morvane {

// A saved plan as the list holds it: the texts of its formula, stored kind
// code and stored kill-count index.
struct SavedPlan {
  std::string schemeCode;
  std::string killType;
  std::string countIndex;
};

struct SavedPlanOutcome {
  int held = 0;       // 正确数: periods whose kill held
  int failed = 0;     // 错误数
  int heldRun = 0;    // 当前连对: the run of held kills up to the newest period
  int failedRun = 0;  // 当前连错
  std::string prediction;       // 公式的最新结果: the newest draw's kill set, labelled
  std::string predictionCodes;  // the same as class codes, for the half kinds; else empty
};

// Back-tests saved plans one after another over one snapshot of the draw
// history. It keeps the calculator's working numbers between plans, so use
// one per thread.
class SavedPlanBacktest {
 public:
  explicit SavedPlanBacktest(DrawHistorySnapshot history);

  // Nothing for a plan whose stored kind is not "0" to "15" exactly, and
  // when a stop was requested before the end.
  std::optional<SavedPlanOutcome> Run(const SavedPlan& plan, std::stop_token stop = {});

 private:
  DrawHistorySnapshot history_;  // the issues in values_ point into it
  std::vector<quorvix::DrawValues> values_;
  quorvix::Evaluator evaluator_;
  std::string killSet_;
};

}  // namespace morvane

#endif
