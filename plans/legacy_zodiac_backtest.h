// legacy_zodiac_backtest.h: the older zodiac plan, which predicts one sign
// to appear among the seven numbers of the next draw.
//
// It walks the draws like the plan back-test. For each source draw the
// twelve signs start at the sign whose position is the units digit of the
// source draw's special number (0 is 鼠, 1 牛, ...): that is known when
// the prediction is made. The predicted sign is the one at the position of
// the last digit that the exact evaluator's ten-digit form gives for the
// digit order followed by "k1", so the sign follows the formula. A line is
// a hit when the next draw's seven signs hold the predicted one.
#ifndef MORVANE_PLANS_LEGACY_ZODIAC_BACKTEST_H
#define MORVANE_PLANS_LEGACY_ZODIAC_BACKTEST_H

#include <optional>
#include <stop_token>
#include <string>

#include "plans/plan_backtest.h"

namespace morvane {

// The plan text; the request's count label stands on every line and its
// kill count and kind label are not read. Nothing when a stop was requested
// before the end.
std::optional<std::string> RunLegacyZodiacBacktest(const PlanRequest& request, const DrawHistory& history,
                                                   const DigitSource& digits, std::stop_token stop = {});

}  // namespace morvane

#endif
