#include "plan_backtest.h"

#include <algorithm>
#include <vector>

#include "core/settings.h"
#include "core/version.h"

namespace morvane {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kNoCategory = "no";

// An issue number as the lines show it: at least three digits (045, 100, 1000).
std::string IssueText(long long issue) {
  std::string text = std::to_string(issue);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

bool Evaluable(const Draw& draw) {
  return std::all_of(draw.numbers.begin(), draw.numbers.end(), [](std::uint8_t n) { return n >= 1 && n <= 49; });
}

class PlanWriter {
 public:
  PlanWriter(const KillRule& rule, const PlanRequest& request)
      : rule_(rule), label_(rule.label == PlanLabel::Count ? request.countLabel : request.kindLabel) {}

  void Result(std::string_view nextIssue, bool hit, const std::vector<std::string>& killed,
              std::string_view actual) {
    text_ += kLineBreak;
    text_ += nextIssue;
    text_ += '-';
    text_ += IssueText(IntegerValueOfText(nextIssue));
    Opening(hit);
    Killed(killed);
    text_ += "】";
    text_ += actual;
    text_ += hit ? " →对" : " →错";
  }

  void Prediction(std::string_view sourceIssue, const std::vector<std::string>& killed) {
    const std::string next = IssueText(IntegerValueOfText(sourceIssue) + 1);
    text_ += kLineBreak;
    text_ += next;
    text_ += '-';
    text_ += next;
    Opening(false);
    Killed(killed);
    text_ += rule_.predictionTail;
    text_ += kLineBreak;
    text_ += kLineBreak;
    text_ += PlanFooter();
  }

  std::string Finish() {
    text_ += kLineBreak;
    text_ += kLineBreak;
    return std::move(text_);
  }

 private:
  void Opening(bool hit) {
    text_ += "  『";
    text_ += label_;
    text_ += hit ? "』 ★★开★★  【" : "』 ☆☆开☆☆  【";
  }

  void Killed(const std::vector<std::string>& killed) {
    for (const std::string& category : killed) {
      text_ += category;
      text_ += rule_.itemSuffix;
    }
  }

  const KillRule& rule_;
  const std::string& label_;
  std::string text_;
};

}  // namespace

std::optional<PlanOutcome> RunPlanBacktest(const KillRule& rule, const PlanRequest& request,
                                           const DrawHistory& history, const DigitSource& digits,
                                           std::stop_token stop) {
  std::vector<const Draw*> draws;
  draws.reserve(history.draws.size());
  for (const Draw& draw : history.draws)
    if (Evaluable(draw)) draws.push_back(&draw);

  PlanWriter writer(rule, request);
  PlanOutcome outcome;
  // The issue a result line shows is taken once and moves on after each
  // result line; a prediction in mid-run (a following draw without a
  // category) leaves it where it is.
  std::size_t issueRow = 2;
  for (std::size_t i = 1; i < draws.size(); ++i) {
    if (stop.stop_requested()) return std::nullopt;
    const Draw& source = *draws[i];
    const Draw* next = i + 1 < draws.size() ? draws[i + 1] : nullptr;

    const std::string order = DigitOrder(digits(request.schemeCode, source));
    std::string actual = rule.actual(next);
    std::vector<std::string> killed = rule.kill(order, request.killCount, source);
    if (rule.lengthCheck && killed.size() != static_cast<std::size_t>(std::max(request.killCount, 0))) {
      actual = kNoCategory;
      killed.clear();
    }

    if (actual.empty()) {
      writer.Prediction(source.issue(), killed);
      continue;
    }
    const bool hit = actual != kNoCategory && std::find(killed.begin(), killed.end(), actual) == killed.end();
    const std::string_view nextIssue = issueRow < draws.size() ? draws[issueRow]->issue() : std::string_view();
    writer.Result(nextIssue, hit, killed, actual);
    issueRow = i + 2;

    if (hit) {
      ++outcome.hits;
      ++outcome.currentHits;
      outcome.currentMisses = 0;
    } else {
      ++outcome.misses;
      ++outcome.currentMisses;
      outcome.currentHits = 0;
    }
  }
  outcome.text = writer.Finish();
  return outcome;
}

std::string PlanFooter() { return "Morvane " + std::string(VersionText()); }

}  // namespace morvane
