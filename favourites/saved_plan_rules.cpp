#include "favourites/saved_plan_rules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

#include "core/settings.h"

namespace morvane {

namespace {

constexpr std::string_view kDigits = "0123456789";

std::string_view DigitText(int digit) { return kDigits.substr(static_cast<std::size_t>(digit), 1); }
std::string_view Named(bool first, std::string_view a, std::string_view b) { return first ? a : b; }
int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
bool IsOddDigit(char c) { return std::string_view("13579").find(c) != std::string_view::npos; }

// The text operations of the rules, on digit texts.
void Fold(std::string& text, std::string_view from, std::string_view to) {
  for (char& c : text)
    if (const std::size_t at = from.find(c); at != std::string_view::npos) c = to[at];
}
void EraseEvery(std::string& text, std::string_view digits) {
  std::erase_if(text, [digits](char c) { return digits.find(c) != std::string_view::npos; });
}
// Erases the first `times` occurrences of each digit, digit by digit.
void EraseFirst(std::string& text, std::string_view digits, int times = 1) {
  for (char d : digits)
    for (int k = 0; k < times; ++k)
      if (const std::size_t at = text.find(d); at != std::string::npos) text.erase(at, 1);
}
// The last c characters: none for c <= 0, all of them for a larger c.
void KeepLast(std::string& text, int c) {
  const std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(std::max(c, 0)), text.size());
  text.erase(0, text.size() - keep);
}
// Each code digit replaced by the name of the group it numbers.
void NameCodes(std::string& text, NumberGroupTable groups) {
  std::string names;
  for (char code : text) names += groups[static_cast<std::size_t>(DigitValue(code))].name;
  text = std::move(names);
}

std::string_view GroupCodeOf(NumberGroupTable groups, const Draw& draw) {
  const NumberGroup* group = GroupOfNumber(groups, draw.special());
  return group ? group->code : std::string_view();
}

template <const auto& Groups>
std::string_view ActualCode(const Draw& next) {
  return GroupCodeOf(Groups, next);
}

std::string_view ActualHead(const Draw& next) { return DigitText(HeadDigit(next.special())); }
std::string_view ActualTail(const Draw& next) { return DigitText(TailDigit(next.special())); }
std::string_view ActualSumTail(const Draw& next) { return DigitText(SumTail(next.special())); }
std::string_view ActualBigSmall(const Draw& next) { return Named(IsBig(next.special()), "大", "小"); }
std::string_view ActualSumBigSmall(const Draw& next) { return Named(IsSumBig(next.special()), "大", "小"); }
std::string_view ActualOddEven(const Draw& next) { return Named(IsOdd(next.special()), "单", "双"); }
std::string_view ActualSumOddEven(const Draw& next) { return Named(IsSumOdd(next.special()), "单", "双"); }
std::string_view ActualElement(const Draw& next) { return next.element; }
std::string_view ActualZodiac(const Draw& next) { return next.zodiac; }
std::string_view ActualWave(const Draw& next) { return next.wave; }

// 一码: the special number's two digits.
std::string_view ActualNumber(const Draw& next) {
  static constexpr auto kNumberTexts = [] {
    std::array<char, 200> texts{};
    for (int n = 0; n < 100; ++n) {
      texts[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
      texts[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
    }
    return texts;
  }();
  return {kNumberTexts.data() + 2 * (next.special() % 100), 2};
}

// 头数: 5 to 9 fold onto 0 to 4 and the first of each pair goes, so each head
// stays once, in the order of its second appearance.
void KillHeads(std::string_view order, int c, const Draw&, std::string& kill) {
  kill.assign(order);
  Fold(kill, "56789", "01234");
  EraseFirst(kill, "01234");
  KeepLast(kill, c);
}

void KillLastDigits(std::string_view order, int c, const Draw&, std::string& kill) {
  kill.assign(order);
  KeepLast(kill, c);
}

void KillBigSmall(std::string_view order, int, const Draw&, std::string& kill) {
  kill.assign(Named(!order.empty() && DigitValue(order.back()) > 4, "大", "小"));
}

void KillOddEven(std::string_view order, int, const Draw&, std::string& kill) {
  kill.assign(Named(!order.empty() && IsOddDigit(order.back()), "单", "双"));
}

// 半单双: 4 to 7 fold onto 0 to 3, 8 and 9 go; each code then stays once, in
// the order of its second appearance.
void KillHalfOddEven(std::string_view order, int c, const Draw&, std::string& kill) {
  kill.assign(order);
  Fold(kill, "4567", "0123");
  EraseEvery(kill, "89");
  EraseFirst(kill, "0123");
  KeepLast(kill, c);
}

void KillFiveElements(std::string_view order, int c, const Draw&, std::string& kill) {
  kill.assign(order);
  Fold(kill, "56789", "01234");
  EraseFirst(kill, "01234");
  KeepLast(kill, c);
  NameCodes(kill, FiveElementGroups);
}

// 波色: 3 to 8 fold onto 0 to 2, 9 goes; each colour appears three times and
// stays in the order of its third appearance.
void KillWaves(std::string_view order, int c, const Draw&, std::string& kill) {
  kill.assign(order);
  Fold(kill, "345678", "012012");
  EraseEvery(kill, "9");
  EraseFirst(kill, "012", 2);
  KeepLast(kill, c);
  NameCodes(kill, WaveGroups);
}

void KillHalfWaves(std::string_view order, int c, const Draw&, std::string& kill) {
  kill.assign(order);
  EraseEvery(kill, "6789");
  KeepLast(kill, c);
}

void KillModSeven(std::string_view order, int c, const Draw&, std::string& kill) {
  kill.assign(order);
  EraseEvery(kill, "089");
  KeepLast(kill, c);
}

// 生肖: the signs in their base order are shuffled for every source draw:
// for each digit of its seven numbers, then of the digit order, the sign at
// that place goes to the end. An even last digit then swaps the halves. The
// last c digits name the killed signs; a count of exactly 11 adds the sign
// at the eleventh place.
void KillZodiac(std::string_view order, int c, const Draw& source, std::string& kill) {
  std::array<std::size_t, 12> signs;
  std::iota(signs.begin(), signs.end(), 0);
  const auto moveToEnd = [&signs](int place) {
    std::rotate(signs.begin() + place, signs.begin() + place + 1, signs.end());
  };
  for (std::uint8_t number : source.numbers) {
    moveToEnd(number / 10 % 10);
    moveToEnd(number % 10);
  }
  for (char d : order) moveToEnd(DigitValue(d));
  if (order.empty() || !IsOddDigit(order.back())) std::rotate(signs.begin(), signs.begin() + 6, signs.end());

  std::string digits(order);
  KeepLast(digits, c);
  kill.clear();
  for (char d : digits) kill += ZodiacGroups[signs[static_cast<std::size_t>(DigitValue(d))]].name;
  if (c == 11) kill += ZodiacGroups[signs[10]].name;
}

constexpr std::array<SavedPlanRule, 16> kRules = {{
    {true, ActualHead, KillHeads, {}, {}},
    {true, ActualCode<HalfHeadGroups>, KillLastDigits, HalfHeadGroups, "-"},
    {true, ActualTail, KillLastDigits, {}, {}},
    {true, ActualSumTail, KillLastDigits, {}, {}},
    {false, ActualBigSmall, KillBigSmall, {}, {}},
    {false, ActualSumBigSmall, KillBigSmall, {}, {}},
    {false, ActualOddEven, KillOddEven, {}, {}},
    {false, ActualSumOddEven, KillOddEven, {}, {}},
    {true, ActualCode<HalfOddEvenGroups>, KillHalfOddEven, HalfOddEvenGroups, "◇"},
    {true, ActualElement, KillFiveElements, {}, {}},
    {true, ActualCode<HalfFiveElementGroups>, KillLastDigits, HalfFiveElementGroups, "-"},
    {true, ActualZodiac, KillZodiac, {}, {}},
    {true, ActualWave, KillWaves, {}, {}},
    {true, ActualCode<HalfWaveGroups>, KillHalfWaves, HalfWaveGroups, "-"},
    {false, ActualNumber, nullptr, {}, {}},
    {true, ActualCode<ModSevenGroups>, KillModSeven, {}, {}},
}};

}  // namespace

const SavedPlanRule* SavedPlanRuleOf(std::string_view killTypeCode) {
  // Exactly the decimal text of a kind: "01", " 1" and "16" name none.
  for (std::size_t kind = 0; kind < kRules.size(); ++kind)
    if (killTypeCode == std::to_string(kind)) return &kRules[kind];
  return nullptr;
}

int SavedPlanKillCount(std::string_view countIndex) {
  const long long index = IntegerValueOfText(countIndex);
  return static_cast<int>(std::clamp<long long>(index, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max() - 1)) + 1;
}

std::string SavedPlanPrediction(const SavedPlanRule& rule, std::string_view killSet) {
  if (rule.labelGroups.empty()) return std::string(killSet);
  std::string labels;
  for (char code : killSet) {
    labels += rule.labelGroups[static_cast<std::size_t>(DigitValue(code))].name;
    labels += rule.labelSuffix;
  }
  return labels;
}

}  // namespace morvane
