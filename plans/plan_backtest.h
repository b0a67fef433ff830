// plan_backtest.h: back-test one formula for one kill type over the draw
// history and write the plan text.
//
// For every draw but the first and the last, the formula's digits for that
// draw decide what is killed, and the next draw's special number says
// whether the kill held (a hit) or not (a miss); the newest draw gives the
// prediction for the coming period.
#ifndef MORVANE_PLANS_PLAN_BACKTEST_H
#define MORVANE_PLANS_PLAN_BACKTEST_H

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/draw_history.h"
#include "plans/kill_rules.h"

namespace morvane {

// The digits the calculator gives for one draw under one formula, in the
// order in which they first appear (ten of them).
using DigitSource = std::function<std::string(std::string_view schemeCode, const Draw& draw)>;

// What a plan is, as read once from the plan page when the run starts.
struct PlanRequest {
  std::string schemeCode;  // as the program holds it, UTF-8
  int killCount = 0;       // how many categories are killed; 0 when none is chosen
  std::string countLabel;  // e.g. "杀2头"
  std::string kindLabel;   // e.g. "(特)杀大小"
};

struct PlanOutcome {
  std::string text;  // the whole plan text, as the plan box shows it
  int hits = 0;      // periods whose category was not killed
  int misses = 0;
  int currentHits = 0;    // the run of hits that ends with the newest period
  int currentMisses = 0;  // the run of misses that ends with the newest period
};

// Runs the back-test. Draws that are not seven numbers from 1 to 49 take no
// part. Returns nothing when a stop was requested before the end.
std::optional<PlanOutcome> RunPlanBacktest(const KillRule& rule, const PlanRequest& request,
                                           const DrawHistory& history, const DigitSource& digits,
                                           std::stop_token stop = {});

}  // namespace morvane

#endif
