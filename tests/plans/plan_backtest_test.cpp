/*
 * Checks RunPlanBacktest, which takes a kill rule from PlanKillRule, a PlanRequest, a draw history
 * and a DigitSource. It returns a PlanOutcome of plan text and hit and miss counts, or nothing
 * once stopped. Most cases use CountingDigits, which ignores formula and draw, so the killed items
 * depend only on the rule and the count. The five-draw test instead uses the calculator library's
 * digits and the expected plans of five_draw_plans.h. The last test also runs
 * RunLegacyZodiacBacktest to see the formula reach the digit source as GBK bytes.
 */
#include "plans/plan_backtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/quorvix_library.h"
#include "plans/calculator_digits.h"
#include "plans/five_draw_plans.h"
#include "plans/legacy_zodiac_backtest.h"

namespace morvane {
namespace {

// The draws with the labels the draw list shows.
DrawHistory History(const std::vector<std::string_view>& records) {
  DrawHistory history = BuildDrawHistory({records.begin(), records.end()});
  // skipped must be 0, so every record a case lists is taken into the history and the case sees as
  // many draws as it wrote.
  EXPECT_EQ(history.skipped, 0u);
  return history;
}

// Every draw gives the digits 0 to 9 in order: the digit order 5678901234.
std::string CountingDigits(std::string_view, const Draw&) { return "0123456789"; }

// Request used with kind 2; CountingDigits ignores the formula, so the single letter is enough,
// and the count label follows the kill count.
PlanRequest TailRequest(int killCount) { return {"a", killCount, "杀" + std::to_string(killCount) + "尾", "(特)杀尾数"}; }

std::string Plan(int kind, const PlanRequest& request, const DrawHistory& history) {
  // An empty outcome becomes "<stopped>", so a failed comparison still prints a text.
  std::optional<PlanOutcome> outcome = RunPlanBacktest(*PlanKillRule(kind), request, history, CountingDigits);
  return outcome ? outcome->text : "<stopped>";
}

TEST(PlanBacktest, FiveDrawPlansOfEveryKind) {
  const QuorvixLibrary& library = QuorvixLibrary::Get();
  // Digits come from the calculator library here, so this test ties CalculatorDigits to the
  // hand-worked table in five_draw_plans.h.
  const DigitSource digits = CalculatorDigits(library.stringReplace, library.getDistinct);
  const DrawHistory history = History({testing::kFiveDraws.begin(), testing::kFiveDraws.end()});
  for (const testing::FiveDrawPlan& plan : testing::kFiveDrawPlans) {
    // countIndex + 1 turns the selector item into the kill count; -1, for no selector, gives 0.
    const PlanRequest request{std::string(plan.formula), plan.countIndex + 1,
                              std::string(plan.countLabel), std::string(plan.kindLabel)};
    const std::optional<PlanOutcome> outcome = RunPlanBacktest(*PlanKillRule(plan.kind), request, history, digits);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->text, plan.text) << "kind " << plan.kind;
    EXPECT_EQ(outcome->hits, plan.hits) << "kind " << plan.kind;
    EXPECT_EQ(outcome->misses, plan.misses) << "kind " << plan.kind;
    EXPECT_EQ(outcome->currentHits, plan.currentHits) << "kind " << plan.kind;
    EXPECT_EQ(outcome->currentMisses, plan.currentMisses) << "kind " << plan.kind;
  }
}

TEST(PlanBacktest, ShortHistoriesAndIssueNumbers) {
  const std::string footer = "\r\n\r\nMorvane V5.4\r\n\r\n";
  struct Case {
    std::vector<std::string_view> records;
    std::string text;
  };
  // With CountingDigits every digit order is 5678901234, so a count of 1 kills tail 4: draw 008's
  // special 14 ends in 4, a miss. Fewer than two draws give only the bare CRLF pair, without a
  // footer.
  const std::vector<Case> cases = {
      {{}, "\r\n\r\n"},
      {{"20240101-001/01,02,03,04,05,06,07"}, "\r\n\r\n"},
      // two draws: the second only predicts
      {{"20240101-001/01,02,03,04,05,06,07", "20240103-002/01,02,03,04,05,06,07"},
       "\r\n003-003  『杀1尾』 ☆☆开☆☆  【4】??→测" + footer},
      // the issue does not wrap: 099 and 999 are followed by 100 and 1000
      {{"20240101-098/01,02,03,04,05,06,07", "20240103-099/01,02,03,04,05,06,07"},
       "\r\n100-100  『杀1尾』 ☆☆开☆☆  【4】??→测" + footer},
      {{"20241228-998/01,02,03,04,05,06,07", "20241231-999/01,02,03,04,05,06,07"},
       "\r\n1000-1000  『杀1尾』 ☆☆开☆☆  【4】??→测" + footer},
      // three draws: one result line with the next draw's issue as it stands
      {{"20240101-044/01,02,03,04,05,06,07", "20240103-045/01,02,03,04,05,06,34",
        "20240105-008/01,02,03,04,05,06,14"},
       "\r\n008-008  『杀1尾』 ☆☆开☆☆  【4】4 →错\r\n009-009  『杀1尾』 ☆☆开☆☆  【4】??→测" + footer},
  };
  for (const Case& c : cases) EXPECT_EQ(Plan(2, TailRequest(1), History(c.records)), c.text) << c.records.size();
}

TEST(PlanBacktest, HitAndMissLinesDifferOnlyInMarkAndVerdict) {
  const DrawHistory history = History({"20240101-001/01,02,03,04,05,06,07", "20240103-002/01,02,03,04,05,06,07",
                                       "20240105-003/01,02,03,04,05,06,14", "20240107-004/01,02,03,04,05,06,15",
                                       "20240109-005/01,02,03,04,05,06,16"});
  const std::optional<PlanOutcome> outcome =
      RunPlanBacktest(*PlanKillRule(2), TailRequest(1), history, CountingDigits);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->text,
            "\r\n003-003  『杀1尾』 ☆☆开☆☆  【4】4 →错"
            "\r\n004-004  『杀1尾』 ★★开★★  【4】5 →对"
            "\r\n005-005  『杀1尾』 ★★开★★  【4】6 →对"
            "\r\n006-006  『杀1尾』 ☆☆开☆☆  【4】??→测\r\n\r\nMorvane V5.4\r\n\r\n");
  // Specials 14, 15 and 16 end in 4, 5 and 6 against the killed tail 4: a miss and then two hits,
  // so the run at the end is two hits.
  EXPECT_EQ(outcome->hits, 2);
  EXPECT_EQ(outcome->misses, 1);
  EXPECT_EQ(outcome->currentHits, 2);
  EXPECT_EQ(outcome->currentMisses, 0);
}

TEST(PlanBacktest, NoKillCountKillsNothing) {
  const DrawHistory history = History({"20240101-001/01,02,03,04,05,06,07", "20240103-002/01,02,03,04,05,06,07",
                                       "20240105-003/01,02,03,04,05,06,44"});
  // With count 0 the killed set and the label are empty; special 44 has head 4, which is not
  // killed, so the row is a hit.
  EXPECT_EQ(Plan(0, {"a", 0, "", "(特)杀头数"}, history),
            "\r\n003-003  『』 ★★开★★  【】4 →对\r\n004-004  『』 ☆☆开☆☆  【】??→测\r\n\r\nMorvane V5.4\r\n\r\n");
}

// Six heads cannot be killed: every row, the last one too, is a miss with
// the category "no", and there is no prediction.
TEST(PlanBacktest, FailedLengthCheckMarksEveryRowNo) {
  const DrawHistory history = History({"20240101-001/01,02,03,04,05,06,07", "20240103-002/01,02,03,04,05,06,07",
                                       "20240105-003/01,02,03,04,05,06,44"});
  const std::optional<PlanOutcome> outcome =
      RunPlanBacktest(*PlanKillRule(0), {"a", 6, "杀6头", "(特)杀头数"}, history, CountingDigits);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->text,
            "\r\n003-003  『杀6头』 ☆☆开☆☆  【】no →错"
            "\r\n-000  『杀6头』 ☆☆开☆☆  【】no →错\r\n\r\n");
  // Both rows count as misses, the closing one too, so the run at the end is two misses.
  EXPECT_EQ(outcome->misses, 2);
  EXPECT_EQ(outcome->currentMisses, 2);
}

TEST(PlanBacktest, DrawsThatCannotBeEvaluatedAreSkipped) {
  DrawHistory history = History({"20240101-001/01,02,03,04,05,06,07", "20240103-002/01,02,03,04,05,06,07",
                                 "20240105-003/01,02,03,04,05,06,14"});
  const std::string whole = Plan(2, TailRequest(1), history);
  // Zeros among the numbers make a draw that cannot be evaluated; copies go at the front, between
  // draws and at the end, and its issue 009 must appear nowhere in the text.
  Draw incomplete;
  incomplete.period = "20240104-009";
  incomplete.numbers = {1, 2, 3, 4, 5, 0, 0};
  history.draws.insert(history.draws.begin() + 2, incomplete);
  history.draws.insert(history.draws.begin(), incomplete);
  history.draws.push_back(incomplete);
  EXPECT_EQ(Plan(2, TailRequest(1), history), whole);
}

// A following draw without a category ends a plan in mid-run: the
// prediction is written there and the run goes on; the issue of the next
// result line has not moved on.
TEST(PlanBacktest, FollowingDrawWithoutCategoryPredictsInMidRun) {
  KillRule rule = *PlanKillRule(2);
  // Gives the special's tail but no category for 49 or a missing draw, so draw 003, with special
  // 49, leaves the row for source 002 without a result.
  rule.actual = [](const Draw* next) { return next && next->special() != 49 ? std::to_string(next->special() % 10) : std::string(); };
  const DrawHistory history = History({"20240101-001/01,02,03,04,05,06,07", "20240103-002/01,02,03,04,05,06,07",
                                       "20240105-003/01,02,03,04,05,06,49", "20240107-004/01,02,03,04,05,06,15",
                                       "20240109-005/01,02,03,04,05,06,16"});
  const std::optional<PlanOutcome> outcome = RunPlanBacktest(rule, TailRequest(1), history, CountingDigits);
  ASSERT_TRUE(outcome);
  // After the mid-run prediction the footer lacks its closing CRLF pair; the row for source 003 is
  // checked against 004's special 15, tail 5, a hit.
  EXPECT_EQ(outcome->text,
            "\r\n003-003  『杀1尾』 ☆☆开☆☆  【4】??→测\r\n\r\nMorvane V5.4"
            "\r\n003-003  『杀1尾』 ★★开★★  【4】5 →对"
            "\r\n005-005  『杀1尾』 ★★开★★  【4】6 →对"
            "\r\n006-006  『杀1尾』 ☆☆开☆☆  【4】??→测\r\n\r\nMorvane V5.4\r\n\r\n");
}

TEST(PlanBacktest, StopsWithoutAText) {
  const DrawHistory history = History({testing::kFiveDraws.begin(), testing::kFiveDraws.end()});
  std::stop_source stop;
  int calls = 0;
  const DigitSource stopAfterOne = [&](std::string_view, const Draw&) {
    // The stop is requested during the first call, which still returns digits, so calls staying at
    // 1 shows that no further draw's digits are asked for once the token is set.
    if (++calls == 1) stop.request_stop();
    return std::string("0123456789");
  };
  // A stopped run gives no outcome at all, not a partial text.
  EXPECT_FALSE(RunPlanBacktest(*PlanKillRule(2), TailRequest(1), history, stopAfterOne, stop.get_token()));
  EXPECT_EQ(calls, 1);
}

TEST(PlanBacktest, TheDigitSourceGetsTheFormulasGbkBytes) {
  const DrawHistory history = History({testing::kFiveDraws.begin(), testing::kFiveDraws.end()});
  const struct {
    const char* formula;
    std::string bytes;
  } cases[] = {
      {"ajbkcldiejfkg", "ajbkcldiejfkg"},
      {"1乮2", "1\x81i2"},  // in GBK the character ends in the byte of "i"
      {"ajbk中c", "ajbk\xD6\xD0" "c"},
      {"1😀2", "1?2"},  // not in GBK: a question mark, as a GBK text box shows it
  };
  for (const auto& c : cases) {
    std::vector<std::string> seen;
    const DigitSource recording = [&](std::string_view formula, const Draw&) {
      seen.emplace_back(formula);
      return std::string("0123456789");
    };
    const PlanRequest request{c.formula, 1, "杀1尾", "(特)杀尾数"};
    ASSERT_TRUE(RunPlanBacktest(*PlanKillRule(2), request, history, recording));
    ASSERT_TRUE(RunLegacyZodiacBacktest(request, history, recording));
    EXPECT_EQ(seen, std::vector<std::string>(8, c.bytes)) << c.formula;  // four source draws in each
  }
}

}  // namespace
}  // namespace morvane
