#include "kill_rules.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "core/number_groups.h"
#include "plans/big_formula.h"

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

// The last c characters of a digit text (all of them when c is larger).
std::string_view LastOf(std::string_view digits, int killCount) {
  return digits.substr(digits.size() - std::min<std::size_t>(std::max(killCount, 0), digits.size()));
}

// The last c digits, each one category.
std::vector<std::string> LastDigits(std::string_view digits, int killCount) {
  std::vector<std::string> items;
  for (char d : LastOf(digits, killCount)) items.emplace_back(1, d);
  return items;
}

// The last c digits, digit d standing for the plan label of the table's row d.
std::vector<std::string> LastLabels(std::string_view digits, int killCount, NumberGroupTable table) {
  std::vector<std::string> items;
  for (char d : LastOf(digits, killCount)) {
    const auto row = static_cast<std::size_t>(DigitValue(d));
    if (row < table.size()) items.emplace_back(table[row].planLabel);
  }
  return items;
}

// Every digit folded onto its category (fold[d]; a blank drops the digit),
// then the first `repeats` appearances of each category dropped: from ten
// distinct digits every category then remains once, in the order of its
// last appearance.
std::string FoldedCategories(std::string_view digitOrder, std::string_view fold, int repeats) {
  std::string categories;
  for (char d : digitOrder)
    if (const char category = fold[static_cast<std::size_t>(DigitValue(d))]; category != ' ') categories += category;
  const char highest = *std::max_element(fold.begin(), fold.end());
  for (char category = '0'; category <= highest; ++category)
    for (int k = 0; k < repeats; ++k)
      if (const auto at = categories.find(category); at != std::string::npos) categories.erase(at, 1);
  return categories;
}

// The digit order without the given digits.
std::string Without(std::string_view digitOrder, std::string_view dropped) {
  std::string kept;
  for (char d : digitOrder)
    if (dropped.find(d) == std::string_view::npos) kept += d;
  return kept;
}

// 头数: the ten digits fold onto the five heads.
std::vector<std::string> KillHeads(std::string_view digitOrder, int killCount, const Draw&) {
  return LastDigits(FoldedCategories(digitOrder, "0123401234", 1), killCount);
}

std::vector<std::string> KillHalfHeads(std::string_view digitOrder, int killCount, const Draw&) {
  return LastLabels(digitOrder, killCount, HalfHeadGroups);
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

// The plan label of the special number's group; a number in no group is
// shown as it stands and is never killed.
template <const auto& Table>
std::string ActualGroupLabel(const Draw* next) {
  if (!next) return "";
  const NumberGroup* group = GroupOfNumber(Table, next->special());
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

// 半单双: 4 to 7 fold onto 0 to 3; 8 and 9 have no category.
std::vector<std::string> KillHalfOddEven(std::string_view digitOrder, int killCount, const Draw&) {
  return LastLabels(FoldedCategories(digitOrder, "01230123  ", 1), killCount, HalfOddEvenGroups);
}

std::vector<std::string> KillFiveElements(std::string_view digitOrder, int killCount, const Draw&) {
  return LastLabels(FoldedCategories(digitOrder, "0123401234", 1), killCount, FiveElementGroups);
}

std::vector<std::string> KillHalfFiveElements(std::string_view digitOrder, int killCount, const Draw&) {
  return LastLabels(digitOrder, killCount, HalfFiveElementGroups);
}

// 生肖: the twelve signs are reordered by the source draw's digits and then
// the digit order's (each digit d moves the sign at position d to the end);
// an even last digit puts the last six first. The last c digits pick the
// signs at their positions; eleven kills add the sign at position 10.
std::vector<std::string> KillZodiac(std::string_view digitOrder, int killCount, const Draw& source) {
  std::array<std::size_t, 12> signs;
  std::iota(signs.begin(), signs.end(), 0);
  const auto moveToEnd = [&signs](int position) {
    std::rotate(signs.begin() + position, signs.begin() + position + 1, signs.end());
  };
  for (std::uint8_t number : source.numbers) {
    moveToEnd(number / 10 % 10);
    moveToEnd(number % 10);
  }
  for (char d : digitOrder) moveToEnd(DigitValue(d));
  if (!IsOddDigit(LastDigit(digitOrder))) std::rotate(signs.begin(), signs.begin() + 6, signs.end());

  const auto signAt = [&signs](std::size_t position) { return std::string(ZodiacGroups[signs[position]].planLabel); };
  std::vector<std::string> items;
  for (char d : LastOf(digitOrder, killCount)) items.push_back(signAt(static_cast<std::size_t>(DigitValue(d))));
  if (killCount == 11) items.push_back(signAt(10));
  return items;
}

// 波色: 3 to 8 fold onto 0 to 2; 9 has no wave. Each wave appears three
// times; the first two go.
std::vector<std::string> KillWaves(std::string_view digitOrder, int killCount, const Draw&) {
  return LastLabels(FoldedCategories(digitOrder, "012012012 ", 2), killCount, WaveGroups);
}

std::vector<std::string> KillHalfWaves(std::string_view digitOrder, int killCount, const Draw&) {
  return LastLabels(Without(digitOrder, "6789"), killCount, HalfWaveGroups);
}

// 模七数: the digits 1 to 7 are the labels themselves.
std::vector<std::string> KillModSeven(std::string_view digitOrder, int killCount, const Draw&) {
  return LastDigits(Without(digitOrder, "089"), killCount);
}

// 一码: one number, from the formula evaluated exactly for the source draw.
std::vector<std::string> KillOneNumber(std::string_view schemeCode, const Draw& source, std::stop_token stop) {
  const std::string digits =
      EvaluateFormulaBig(EvaluationText(schemeCode, source.numbers, source.issue()), BigDigitsForm::TwoStage, stop);
  return {OneNumberCandidate(digits)};
}

std::string ActualElement(const Draw* next) { return next ? next->element : ""; }
std::string ActualZodiac(const Draw* next) { return next ? next->zodiac : ""; }
std::string ActualWave(const Draw* next) { return next ? next->wave : ""; }
std::string ActualNumber(const Draw* next) { return next ? next->numberText().substr(18, 2) : ""; }

constexpr std::string_view kTwoMarks = "】??→测";
constexpr std::string_view kFourMarksSpaced = "】???? →测";
constexpr std::string_view kFiveMarks = "】????? →测";
constexpr std::string_view kTwoMarksSpaced = "】?? →测";

constexpr std::array<KillRule, 16> kRules = {{
    {ActualHead, KillHeads, true, PlanLabel::Count, "", kTwoMarks},
    {ActualGroupLabel<HalfHeadGroups>, KillHalfHeads, true, PlanLabel::Count, "-", kFiveMarks},
    {ActualTail, KillLastDigits, false, PlanLabel::Count, "", kTwoMarks},
    {ActualSumTail, KillLastDigits, false, PlanLabel::Count, "", kTwoMarks},
    {ActualBigSmall, KillBigSmall, false, PlanLabel::Kind, "", kTwoMarksSpaced},
    {ActualSumBigSmall, KillBigSmall, false, PlanLabel::Kind, "", kTwoMarksSpaced},
    {ActualOddEven, KillOddEven, false, PlanLabel::Kind, "", kTwoMarksSpaced},
    {ActualSumOddEven, KillOddEven, false, PlanLabel::Kind, "", kTwoMarksSpaced},
    {ActualGroupLabel<HalfOddEvenGroups>, KillHalfOddEven, false, PlanLabel::Count, "◇", kFourMarksSpaced},
    {ActualElement, KillFiveElements, false, PlanLabel::Kind, "", kTwoMarksSpaced},
    {ActualGroupLabel<HalfFiveElementGroups>, KillHalfFiveElements, true, PlanLabel::Count, "◇", kFourMarksSpaced},
    {ActualZodiac, KillZodiac, false, PlanLabel::Count, "", kTwoMarksSpaced},
    {ActualWave, KillWaves, false, PlanLabel::Kind, "", kTwoMarksSpaced},
    {ActualGroupLabel<HalfWaveGroups>, KillHalfWaves, true, PlanLabel::Count, "-", kFourMarksSpaced},
    {ActualNumber, nullptr, false, PlanLabel::Count, "", kTwoMarksSpaced, KillOneNumber},
    {ActualGroupLabel<ModSevenGroups>, KillModSeven, true, PlanLabel::Count, "", kTwoMarks},
}};

}  // namespace

const KillRule* PlanKillRule(int killType) {
  if (killType < 0 || killType >= static_cast<int>(kRules.size())) return nullptr;
  return &kRules[static_cast<std::size_t>(killType)];
}

std::string DigitOrder(std::string_view digits) {
  // The calculator writes ten digits; a shorter text rotates what there is.
  const std::size_t half = std::min<std::size_t>(5, digits.size());
  return std::string(digits.substr(half)) + std::string(digits.substr(0, half));
}

}  // namespace morvane
