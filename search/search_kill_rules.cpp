#include "search_kill_rules.h"

#include <algorithm>

#include "core/number_groups.h"
#include "plans/big_formula.h"

namespace morvane {

namespace {

constexpr KillMask Bit(int category) { return KillMask{1} << category; }

bool IsOddDigit(char digit) { return (digit - '0') % 2 == 1; }

// Up to ten digit characters, as the rules cut and fold the digit order.
struct DigitText {
  std::array<char, 10> chars{};
  std::size_t size = 0;

  void Append(int digit) { chars[size++] = static_cast<char>('0' + digit); }
  // The last c characters (all of them when c is larger, none for c <= 0).
  std::string_view Last(int c) const {
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(std::max(c, 0)), size);
    return {chars.data() + size - k, k};
  }
};

DigitText AllDigits(const RotatedDigits& digits) {
  DigitText text;
  for (char d : digits) text.Append(d - '0');
  return text;
}

// The digits that keep is true for, in their order.
template <class Keep>
DigitText DigitsWhere(const RotatedDigits& digits, Keep keep) {
  DigitText text;
  for (char d : digits)
    if (keep(d - '0')) text.Append(d - '0');
  return text;
}

// Every digit folded onto its category (a negative fold drops it), then the
// first occurrence of each category dropped: with ten distinct digits every
// category stands twice and keeps its second place.
template <class Fold>
DigitText SecondOccurrences(const RotatedDigits& digits, Fold fold) {
  DigitText text;
  std::array<bool, 10> seen{};
  for (char d : digits) {
    const int category = fold(d - '0');
    if (category < 0) continue;
    if (seen[category]) text.Append(category);
    seen[category] = true;
  }
  return text;
}

KillMask DigitMask(std::string_view digits) {
  KillMask mask = 0;
  for (char d : digits) mask |= Bit(d - '0');
  return mask;
}

// A kind whose kill set is a digit text: the kill mask and the prediction
// of its last c digits.
template <DigitText (*Select)(const RotatedDigits&)>
KillMask LastCodesMask(const RotatedDigits& digits, int c, const Draw&) {
  return DigitMask(Select(digits).Last(c));
}
template <DigitText (*Select)(const RotatedDigits&)>
std::string LastCodes(const RotatedDigits& digits, int c, const Draw&) {
  return std::string(Select(digits).Last(c));
}

// A kind whose kill set is the names of its last c digits, each digit
// naming the group at position Name(d) of Table; a name may repeat.
template <DigitText (*Select)(const RotatedDigits&), int (*Name)(int), const auto& Table>
KillMask LastNamesMask(const RotatedDigits& digits, int c, const Draw&) {
  const DigitText selected = Select(digits);
  KillMask mask = 0;
  for (char d : selected.Last(c)) mask |= Bit(Name(d - '0'));
  return mask;
}
template <DigitText (*Select)(const RotatedDigits&), int (*Name)(int), const auto& Table>
std::string LastNames(const RotatedDigits& digits, int c, const Draw&) {
  const DigitText selected = Select(digits);
  std::string names;
  for (char d : selected.Last(c)) names += Table[Name(d - '0')].name;
  return names;
}

// 五行, 生肖 and 波色 read the label the draw list shows for the special
// number: the position of the group of that name, -1 (not counted) for an
// empty label.
template <const auto& Table, std::string Draw::*Label>
int LabelIndex(const Draw& d) {
  const auto found = std::find_if(Table.begin(), Table.end(),
                                  [&](const NumberGroup& group) { return group.name == d.*Label; });
  return found == Table.end() ? -1 : static_cast<int>(found - Table.begin());
}

// The class code a kind keeps for the special number: its group's code
// ("0" to "9"; "1" to "7" for 模七数).
template <const auto& Table>
int GroupCodeOf(const Draw& d) {
  const NumberGroup* group = GroupOfNumber(Table, d.special());
  return group ? group->code[0] - '0' : -1;
}

// 头数: 5 to 9 fold onto 0 to 4.
DigitText Heads(const RotatedDigits& r) { return SecondOccurrences(r, [](int d) { return d % 5; }); }
// 半单双: 4 to 7 fold onto 0 to 3; 8 and 9 are dropped.
DigitText HalfOddEvenCodes(const RotatedDigits& r) {
  return SecondOccurrences(r, [](int d) { return d < 8 ? d % 4 : -1; });
}
// 波色 leaves out 9, which has no wave; 半波 keeps 0 to 5; 模七数 1 to 7.
DigitText WaveDigits(const RotatedDigits& r) { return DigitsWhere(r, [](int d) { return d != 9; }); }
DigitText HalfWaveCodes(const RotatedDigits& r) { return DigitsWhere(r, [](int d) { return d <= 5; }); }
DigitText ModSevenCodes(const RotatedDigits& r) { return DigitsWhere(r, [](int d) { return d >= 1 && d <= 7; }); }

int ElementOfDigit(int d) { return d % 5; }  // 金 木 水 火 土
int WaveOfDigit(int d) { return d % 3; }     // 红 蓝 绿

// 生肖: the twelve signs (positions in ZodiacGroups) reordered by moving the
// sign at position d to the end for each digit d of the source draw's
// fourteen number digits, then of the digit order; when the order's last
// digit is even the last six signs move before the first six. The order is
// kept as twelve 4-bit fields, position 0 lowest.
class SignOrder {
 public:
  SignOrder(const RotatedDigits& r, const Draw& source) {
    for (std::uint8_t n : source.numbers) {
      MoveToEnd(n / 10);
      MoveToEnd(n % 10);
    }
    for (char d : r) MoveToEnd(d - '0');
    if (!IsOddDigit(r.back())) order_ = order_ >> 24 | (order_ & 0xFFFFFF) << 24;
  }
  int operator[](int position) const { return static_cast<int>(order_ >> (4 * position) & 0xF); }

 private:
  void MoveToEnd(int position) {
    const int shift = 4 * position;
    const std::uint64_t below = order_ & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t above = order_ >> (shift + 4);
    order_ = below | above << shift | (order_ >> shift & 0xF) << 44;
  }
  std::uint64_t order_ = 0xBA9876543210;  // 鼠 牛 虎 … 猪
};

// The killed signs in kill-set order: the names at the last c digits; for
// c = 11 the names at all ten digits and the eleventh name.
template <class Each>
void ForEachKilledSign(const RotatedDigits& r, int c, const Draw& source, Each each) {
  const SignOrder names(r, source);
  const DigitText digits = AllDigits(r);
  for (char d : digits.Last(c == 11 ? 10 : c)) each(names[d - '0']);
  if (c == 11) each(names[10]);
}

KillMask ZodiacMask(const RotatedDigits& r, int c, const Draw& source) {
  KillMask mask = 0;
  ForEachKilledSign(r, c, source, [&](int sign) { mask |= Bit(sign); });
  return mask;
}

std::string ZodiacPrediction(const RotatedDigits& r, int c, const Draw& source) {
  std::string signs;
  ForEachKilledSign(r, c, source, [&](int sign) { signs += ZodiacGroups[sign].name; });
  return signs;
}

// 一码: the number the big-number evaluator's digits give for the draw.
std::string OneNumberKilled(std::string_view formula, const Draw& source) {
  return OneNumberCandidate(
      EvaluateFormulaBig(EvaluationText(formula, source.numbers, source.issue()), BigDigitsForm::TwoStage));
}
int SpecialNumber(const Draw& d) { return d.special(); }

int Head(const Draw& d) { return HeadDigit(d.special()); }
int Unit(const Draw& d) { return TailDigit(d.special()); }
int SumDigit(const Draw& d) { return SumTail(d.special()); }

// Two-valued kinds: code 1 is 大 or 单, code 0 小 or 双.
constexpr std::string_view BigSmallNames[] = {"小", "大"};
constexpr std::string_view OddEvenNames[] = {"双", "单"};

int BigSmallOf(const Draw& d) { return IsBig(d.special()) ? 1 : 0; }
int SumBigSmallOf(const Draw& d) { return IsSumBig(d.special()) ? 1 : 0; }
int OddEvenOf(const Draw& d) { return IsOdd(d.special()) ? 1 : 0; }
int SumOddEvenOf(const Draw& d) { return IsSumOdd(d.special()) ? 1 : 0; }

// The two-valued kinds kill by the last of the digits: 大 above 4, 单 odd.
int LastDigitBig(const RotatedDigits& digits) { return digits.back() > '4' ? 1 : 0; }
int LastDigitOdd(const RotatedDigits& digits) { return IsOddDigit(digits.back()) ? 1 : 0; }

KillMask BigMask(const RotatedDigits& r, int, const Draw&) { return Bit(LastDigitBig(r)); }
std::string BigName(const RotatedDigits& r, int, const Draw&) { return std::string(BigSmallNames[LastDigitBig(r)]); }
KillMask OddMask(const RotatedDigits& r, int, const Draw&) { return Bit(LastDigitOdd(r)); }
std::string OddName(const RotatedDigits& r, int, const Draw&) { return std::string(OddEvenNames[LastDigitOdd(r)]); }

const SearchKillRule Rules[] = {
    // 0 头数
    {Head, LastCodesMask<Heads>, LastCodes<Heads>},
    // 1 半头: class codes "0" (0头单) to "9" (4头双)
    {GroupCodeOf<HalfHeadGroups>, LastCodesMask<AllDigits>, LastCodes<AllDigits>},
    // 2 尾数
    {Unit, LastCodesMask<AllDigits>, LastCodes<AllDigits>},
    // 3 合尾
    {SumDigit, LastCodesMask<AllDigits>, LastCodes<AllDigits>},
    // 4 大小
    {BigSmallOf, BigMask, BigName},
    // 5 合数大小
    {SumBigSmallOf, BigMask, BigName},
    // 6 单双
    {OddEvenOf, OddMask, OddName},
    // 7 合数单双
    {SumOddEvenOf, OddMask, OddName},
    // 8 半单双: codes "0" (小单) to "3" (大双)
    {GroupCodeOf<HalfOddEvenGroups>, LastCodesMask<HalfOddEvenCodes>, LastCodes<HalfOddEvenCodes>},
    // 9 五行: the names of the last c digits, a name possibly twice
    {LabelIndex<FiveElementGroups, &Draw::element>, LastNamesMask<AllDigits, ElementOfDigit, FiveElementGroups>,
     LastNames<AllDigits, ElementOfDigit, FiveElementGroups>},
    // 10 半五行: codes "0" (金单) to "9" (土双)
    {GroupCodeOf<HalfFiveElementGroups>, LastCodesMask<AllDigits>, LastCodes<AllDigits>},
    // 11 生肖
    {LabelIndex<ZodiacGroups, &Draw::zodiac>, ZodiacMask, ZodiacPrediction},
    // 12 波色: the waves of the last c digits but 9, a wave possibly twice
    {LabelIndex<WaveGroups, &Draw::wave>, LastNamesMask<WaveDigits, WaveOfDigit, WaveGroups>,
     LastNames<WaveDigits, WaveOfDigit, WaveGroups>},
    // 13 半波: codes "0" (单红) to "5" (双绿)
    {GroupCodeOf<HalfWaveGroups>, LastCodesMask<HalfWaveCodes>, LastCodes<HalfWaveCodes>},
    // 14 一码: the one number, from the big-number evaluator
    {SpecialNumber, nullptr, nullptr, OneNumberKilled},
    // 15 模七数: codes "1" to "7", the remainder modulo 7 plus one
    {GroupCodeOf<ModSevenGroups>, LastCodesMask<ModSevenCodes>, LastCodes<ModSevenCodes>},
};

}  // namespace

const SearchKillRule* SearchKillRuleOf(int killType) {
  if (killType < 0 || killType >= static_cast<int>(std::size(Rules))) return nullptr;
  return &Rules[killType];
}

KillMask KilledNumberMask(std::string_view number) {
  const auto n = ParseNumberText(number);
  return n ? Bit(*n) : 0;
}

}  // namespace morvane
