#include "kill_rules.h"

#include <algorithm>
#include <array>

#include "core/number_groups.h"

namespace morvane {

namespace {

constexpr std::string_view kBig = "大";
constexpr std::string_view kSmall = "小";
constexpr std::string_view kOdd = "单";
constexpr std::string_view kEven = "双";

int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
bool IsOddDigit(char c) { return c == '1' || c == '3' || c == '5' || c == '7' || c == '9'; }
char LastDigit(std::string_view digits) { return digits.empty() ? '\0' : digits.back(); }

std::string Text(std::string_view s) { return std::string(s); }
std::string DigitText(int d) { return std::string(1, static_cast<char>('0' + d)); }

// The last c digits, each one category (all of them when c is larger).
std::vector<std::string> LastDigits(std::string_view digits, int killCount) {
  const std::size_t count = std::min<std::size_t>(std::max(killCount, 0), digits.size());
  std::vector<std::string> items;
  for (char d : digits.substr(digits.size() - count)) items.emplace_back(1, d);
  return items;
}

// 头数: fold every digit onto its head (5 to 9 onto 0 to 4), then drop the
// first of each pair so each head remains once, in the order of its second
// appearance; the last c of those are killed.
std::vector<std::string> KillHeads(std::string_view digitOrder, int killCount, const Draw&) {
  std::string heads(digitOrder);
  for (char& d : heads)
    if (d >= '5' && d <= '9') d = static_cast<char>(d - 5);
  for (char head : std::string_view("01234"))
    if (const auto at = heads.find(head); at != std::string::npos) heads.erase(at, 1);
  return LastDigits(heads, killCount);
}

std::vector<std::string> KillHalfHeads(std::string_view digitOrder, int killCount, const Draw&) {
  std::vector<std::string> items = LastDigits(digitOrder, killCount);
  // Digit d names row d of the half-head groups.
  for (std::string& item : items) item = Text(HalfHeadGroups[static_cast<std::size_t>(DigitValue(item[0]))].planLabel);
  return items;
}

std::vector<std::string> KillLastDigits(std::string_view digitOrder, int killCount, const Draw&) {
  return LastDigits(digitOrder, killCount);
}

std::vector<std::string> KillBigSmall(std::string_view digitOrder, int, const Draw&) {
  return {Text(DigitValue(LastDigit(digitOrder)) > 4 ? kBig : kSmall)};
}

std::vector<std::string> KillOddEven(std::string_view digitOrder, int, const Draw&) {
  return {Text(IsOddDigit(LastDigit(digitOrder)) ? kOdd : kEven)};
}

std::string ActualHead(const Draw* next) { return next ? DigitText(HeadDigit(next->special())) : ""; }
std::string ActualTail(const Draw* next) { return next ? DigitText(TailDigit(next->special())) : ""; }
std::string ActualSumTail(const Draw* next) { return next ? DigitText(SumTail(next->special())) : ""; }

std::string ActualHalfHead(const Draw* next) {
  if (!next) return "";
  // A number in no group is shown as it stands and is never killed.
  const NumberGroup* group = GroupOfNumber(HalfHeadGroups, next->special());
  return group ? Text(group->planLabel) : next->numberText().substr(18, 2);
}

std::string ActualBigSmall(const Draw* next) {
  if (!next) return "";
  return Text(IsBig(next->special()) ? kBig : kSmall);
}

std::string ActualSumBigSmall(const Draw* next) {
  if (!next) return "";
  return Text(IsSumBig(next->special()) ? kBig : kSmall);
}

std::string ActualOddEven(const Draw* next) {
  if (!next) return "";
  return Text(IsOdd(next->special()) ? kOdd : kEven);
}

std::string ActualSumOddEven(const Draw* next) {
  if (!next) return "";
  return Text(IsSumOdd(next->special()) ? kOdd : kEven);
}

constexpr std::string_view kTwoMarks = "】??→测";
constexpr std::string_view kFiveMarks = "】????? →测";
constexpr std::string_view kTwoMarksSpaced = "】?? →测";

constexpr std::array<KillRule, 8> kDigitKindRules = {{
    {ActualHead, KillHeads, true, PlanLabel::Count, "", kTwoMarks},
    {ActualHalfHead, KillHalfHeads, true, PlanLabel::Count, "-", kFiveMarks},
    {ActualTail, KillLastDigits, false, PlanLabel::Count, "", kTwoMarks},
    {ActualSumTail, KillLastDigits, false, PlanLabel::Count, "", kTwoMarks},
    {ActualBigSmall, KillBigSmall, false, PlanLabel::Kind, "", kTwoMarksSpaced},
    {ActualSumBigSmall, KillBigSmall, false, PlanLabel::Kind, "", kTwoMarksSpaced},
    {ActualOddEven, KillOddEven, false, PlanLabel::Kind, "", kTwoMarksSpaced},
    {ActualSumOddEven, KillOddEven, false, PlanLabel::Kind, "", kTwoMarksSpaced},
}};

}  // namespace

const KillRule* PlanKillRule(int killType) {
  if (killType < 0 || killType >= static_cast<int>(kDigitKindRules.size())) return nullptr;
  return &kDigitKindRules[static_cast<std::size_t>(killType)];
}

std::string DigitOrder(std::string_view digits) {
  // The calculator writes ten digits; a shorter text rotates what there is.
  const std::size_t half = std::min<std::size_t>(5, digits.size());
  return std::string(digits.substr(half)) + std::string(digits.substr(0, half));
}

}  // namespace morvane
