/*
 * Builds the plan text in one growing string: Result lines for tested periods and a Prediction
 * line with the footer, each starting with a line break. Finish adds two breaks and hands the text
 * over. The draws list is held by reference and must outlive the builder. The issue shown on a
 * result line follows issueRow_, which each Result moves to its source row plus two.
 */
#include "plan_lines.h"

#include <algorithm>

#include "core/settings.h"
#include "core/version.h"

namespace morvane {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// An issue number as the lines show it: at least three digits (045, 100, 1000).
std::string IssueText(long long issue) {
  std::string text = std::to_string(issue);
  // For example, 7 becomes "007" and 45 becomes "045"; longer numbers stay as they are.
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

bool Evaluable(const Draw& draw) {
  // Any number outside 1 to 49 drops the whole draw; how many numbers there are is not checked
  // here.
  return std::all_of(draw.numbers.begin(), draw.numbers.end(), [](std::uint8_t n) { return n >= 1 && n <= 49; });
}

}  // namespace

std::vector<const Draw*> EvaluableDraws(const DrawHistory& history) {
  std::vector<const Draw*> draws;
  draws.reserve(history.draws.size());
  // The pointers point into history.draws, so the history must stay alive and unchanged while they
  // are used.
  for (const Draw& draw : history.draws)
    if (Evaluable(draw)) draws.push_back(&draw);
  return draws;
}

PlanLines::PlanLines(const std::vector<const Draw*>& draws, std::string_view label, std::string_view itemSuffix,
                     std::string_view predictionTail)
    : draws_(draws), label_(label), itemSuffix_(itemSuffix), predictionTail_(predictionTail) {}

void PlanLines::Result(std::size_t sourceRow, bool hit, const std::vector<std::string>& items, std::string_view after) {
  // The issue is read before issueRow_ moves, so a line shows row 2 first, then the previous
  // Result's source row plus two. A row past the end gives an empty issue.
  const std::string_view nextIssue = issueRow_ < draws_.size() ? draws_[issueRow_]->issue() : std::string_view();
  issueRow_ = sourceRow + 2;
  text_ += kLineBreak;
  text_ += nextIssue;
  text_ += '-';
  text_ += IssueText(IntegerValueOfText(nextIssue));
  Opening(hit);
  Items(items);
  text_ += "】";
  text_ += after;
  text_ += hit ? " →对" : " →错";
}

void PlanLines::Prediction(std::size_t sourceRow, const std::vector<std::string>& items) {
  // The prediction names the source row's issue plus one, written twice in padded form.
  const std::string next = IssueText(IntegerValueOfText(draws_[sourceRow]->issue()) + 1);
  text_ += kLineBreak;
  text_ += next;
  text_ += '-';
  text_ += next;
  // A prediction always carries the miss marks ☆☆开☆☆.
  Opening(false);
  Items(items);
  text_ += predictionTail_;
  text_ += kLineBreak;
  text_ += kLineBreak;
  // The footer is written right here, so a prediction in mid-run puts a footer in the middle of
  // the text.
  text_ += PlanFooter();
}

std::string PlanLines::Finish() {
  text_ += kLineBreak;
  text_ += kLineBreak;
  // The text is moved out, so after this call the builder no longer holds the plan.
  return std::move(text_);
}

void PlanLines::Opening(bool hit) {
  text_ += "  『";
  text_ += label_;
  text_ += hit ? "』 ★★开★★  【" : "』 ☆☆开☆☆  【";
}

void PlanLines::Items(const std::vector<std::string>& items) {
  // The suffix follows every item, the last one too; for example, items 1 and 2 with "-" give
  // "1-2-".
  for (const std::string& item : items) {
    text_ += item;
    text_ += itemSuffix_;
  }
}

std::string PlanFooter() { return "Morvane " + std::string(VersionText()); }

}  // namespace morvane
