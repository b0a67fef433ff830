#include "favourites/comprehensive_backtest.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "core/number_groups.h"
#include "core/settings.h"
#include "plans/big_formula.h"
#include "plans/formula_bytes.h"

namespace morvane {

namespace {

// The last n characters of a text of single-byte characters; the whole text
// when it is shorter, nothing for n of 0 or less.
std::string_view Last(std::string_view text, int n) {
  if (n <= 0) return {};
  return text.size() <= static_cast<std::size_t>(n) ? text : text.substr(text.size() - static_cast<std::size_t>(n));
}

bool IsOddDigit(char digit) { return (digit - '0') % 2 == 1; }

// Each digit replaced by the category digit `fold` gives it ('\0': deleted),
// then every category kept where it first appears.
std::string FoldDigits(std::string_view digits, const std::array<char, 10>& fold) {
  std::string folded;
  for (char d : digits) {
    if (d < '0' || d > '9') continue;
    const char category = fold[static_cast<std::size_t>(d - '0')];
    if (category != '\0' && folded.find(category) == std::string::npos) folded += category;
  }
  return folded;
}

// 5 to 9 onto 0 to 4: five head categories.
constexpr std::array<char, 10> kHeadFold = {'0', '1', '2', '3', '4', '0', '1', '2', '3', '4'};
// 3 to 8 onto 0 to 2 in turn, 9 dropped: three waves.
constexpr std::array<char, 10> kWaveFold = {'0', '1', '2', '0', '1', '2', '0', '1', '2', '\0'};

// The names of the last c categories of a folded text.
template <std::size_t N>
std::string LastNames(std::string_view folded, int killCount, const std::array<std::string_view, N>& names) {
  std::string killSet;
  for (char category : Last(folded, killCount)) killSet += names[static_cast<std::size_t>(category - '0')];
  return killSet;
}

constexpr std::array<std::string_view, 5> kElementNames = {"金", "木", "水", "火", "土"};
constexpr std::array<std::string_view, 3> kWaveNames = {"红", "蓝", "绿"};

std::string Digit(int value) { return std::string(1, static_cast<char>('0' + value)); }
std::string BigOrSmall(bool big) { return big ? "大" : "小"; }
std::string OddOrEven(bool odd) { return odd ? "单" : "双"; }

std::string ActualHead(const Draw& next) { return Digit(HeadDigit(next.special())); }
std::string ActualTail(const Draw& next) { return Digit(TailDigit(next.special())); }
std::string ActualSumTail(const Draw& next) { return Digit(SumTail(next.special())); }
std::string ActualBigSmall(const Draw& next) { return BigOrSmall(IsBig(next.special())); }
std::string ActualSumBigSmall(const Draw& next) { return BigOrSmall(IsSumBig(next.special())); }
std::string ActualOddEven(const Draw& next) { return OddOrEven(IsOdd(next.special())); }
std::string ActualSumOddEven(const Draw& next) { return OddOrEven(IsSumOdd(next.special())); }
std::string ActualElement(const Draw& next) { return next.element; }
std::string ActualZodiac(const Draw& next) { return next.zodiac; }
std::string ActualWave(const Draw& next) { return next.wave; }

std::string KillHead(std::string_view digits, int c, const Draw&) {
  return std::string(Last(FoldDigits(digits, kHeadFold), c));
}
std::string KillLastDigits(std::string_view digits, int c, const Draw&) { return std::string(Last(digits, c)); }
std::string KillBigSmall(std::string_view digits, int, const Draw&) { return BigOrSmall(digits.back() > '4'); }
std::string KillOddEven(std::string_view digits, int, const Draw&) { return OddOrEven(IsOddDigit(digits.back())); }
std::string KillElement(std::string_view digits, int c, const Draw&) {
  return LastNames(FoldDigits(digits, kHeadFold), c, kElementNames);
}
std::string KillWave(std::string_view digits, int c, const Draw&) {
  return LastNames(FoldDigits(digits, kWaveFold), c, kWaveNames);
}

// The twelve signs in their base order, each digit of the source draw's
// numbers moving the sign at its place (counted from 0) to the end; an even
// last digit then swaps the halves. Each of the last c digits kills the
// sign at its place, so the last two signs are never killed.
std::string KillZodiac(std::string_view digits, int c, const Draw& source) {
  std::array<std::size_t, 12> signs{};
  std::iota(signs.begin(), signs.end(), 0);
  const auto moveToEnd = [&signs](int place) {
    std::rotate(signs.begin() + place, signs.begin() + place + 1, signs.end());
  };
  for (std::uint8_t number : source.numbers) {
    moveToEnd(number / 10);
    moveToEnd(number % 10);
  }
  if (!IsOddDigit(digits.back())) std::rotate(signs.begin(), signs.begin() + 6, signs.end());
  std::string killSet;
  for (char d : Last(digits, c)) killSet += ZodiacGroups[signs[static_cast<std::size_t>(d - '0')]].name;
  return killSet;
}

// Indexed by the stored kind code; kinds without a rule are empty.
constexpr std::array<ComprehensiveRule, 13> kRules = {{
    {ActualHead, KillHead, KillTest::Contained},               // 0 头数
    {},                                                        // 1 半头
    {ActualTail, KillLastDigits, KillTest::Contained},         // 2 尾数
    {ActualSumTail, KillLastDigits, KillTest::Contained},      // 3 合尾
    {ActualBigSmall, KillBigSmall, KillTest::Equal},           // 4 大小
    {ActualSumBigSmall, KillBigSmall, KillTest::Equal},        // 5 合数大小
    {ActualOddEven, KillOddEven, KillTest::Equal},             // 6 单双
    {ActualSumOddEven, KillOddEven, KillTest::Equal},          // 7 合数单双
    {},                                                        // 8 半单双
    {ActualElement, KillElement, KillTest::Contained},         // 9 五行
    {},                                                        // 10 半五行
    {ActualZodiac, KillZodiac, KillTest::Contained},           // 11 生肖
    {ActualWave, KillWave, KillTest::Contained},               // 12 波色
}};

// The kill count of a stored count index: its integer value plus one.
int KillCountOf(std::string_view countIndex) {
  const long long value = IntegerValueOfText(countIndex);
  return static_cast<int>(std::clamp(value, -1LL, 99LL) + 1);
}

}  // namespace

const ComprehensiveRule* ComprehensiveRuleOf(std::string_view killTypeCode) {
  for (std::size_t code = 0; code < kRules.size(); ++code)
    if (kRules[code].actual && killTypeCode == std::to_string(code)) return &kRules[code];
  return nullptr;
}

std::string ComprehensiveDigits(std::string_view schemeCode, const Draw& source, std::stop_token stop) {
  return EvaluateFormulaBig(EvaluationText(schemeCode, source.numbers, source.issue(), DrawSuffix::Multiply),
                            BigDigitsForm::TenDigits, stop);
}

std::optional<ComprehensiveCounts> RunComprehensiveRule(const ComprehensiveRule& rule, std::string_view schemeCode,
                                                        std::string_view countIndex, const DrawHistory& history,
                                                        std::stop_token stop, const TenDigitSource& digits) {
  const int killCount = KillCountOf(countIndex);
  const std::string formula = FormulaBytes(schemeCode);
  const std::vector<Draw>& draws = history.draws;
  ComprehensiveCounts counts;
  // The newest draw has no following draw: it counts nothing, so it is not
  // evaluated.
  for (std::size_t i = 1; i + 1 < draws.size(); ++i) {
    if (stop.stop_requested()) return std::nullopt;
    const std::string actual = rule.actual(draws[i + 1]);
    if (actual.empty()) continue;
    const std::string tenDigits = digits(formula, draws[i], stop);
    if (tenDigits.empty()) return std::nullopt;  // stopped inside the evaluation
    const std::string killSet = rule.kill(tenDigits, killCount, draws[i]);
    const bool failed =
        rule.test == KillTest::Equal ? killSet == actual : killSet.find(actual) != std::string::npos;
    if (failed) {
      ++counts.wrong;
      ++counts.missRun;
      counts.hitRun = 0;
    } else {
      ++counts.correct;
      ++counts.hitRun;
      counts.missRun = 0;
    }
  }
  return counts;
}

}  // namespace morvane
