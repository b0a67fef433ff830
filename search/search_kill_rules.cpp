#include "search_kill_rules.h"

#include <algorithm>
#include <string_view>

#include "core/number_groups.h"

namespace morvane {

namespace {

constexpr KillMask Bit(int category) { return static_cast<KillMask>(1u << category); }

int Head(const Draw& d) { return HeadDigit(d.special()); }
int Unit(const Draw& d) { return TailDigit(d.special()); }
int SumDigit(const Draw& d) { return SumTail(d.special()); }
bool IsOddDigit(char digit) { return (digit - '0') % 2 == 1; }

// Two-valued kinds: code 1 is 大 or 单, code 0 小 or 双.
constexpr std::string_view BigSmallNames[] = {"小", "大"};
constexpr std::string_view OddEvenNames[] = {"双", "单"};

// The last c characters of a text (all of it when c is larger).
std::string_view Right(std::string_view text, int c) {
  const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(std::max(c, 0)), text.size());
  return text.substr(text.size() - k);
}

std::string_view AsText(const RotatedDigits& digits) { return {digits.data(), digits.size()}; }

KillMask DigitMask(std::string_view digits) {
  KillMask mask = 0;
  for (char d : digits) mask |= Bit(d - '0');
  return mask;
}

KillMask LastDigitsMask(const RotatedDigits& digits, int c) { return DigitMask(Right(AsText(digits), c)); }
std::string LastDigits(const RotatedDigits& digits, int c) { return std::string(Right(AsText(digits), c)); }

// 头数: fold 5 to 9 onto 0 to 4, drop the first occurrence of each head and
// keep the last c of what remains (each head at its second occurrence).
struct Heads {
  std::array<char, 10> text{};
  std::size_t size = 0;

  explicit Heads(const RotatedDigits& digits) {
    std::array<char, 10> folded{};
    for (std::size_t k = 0; k < digits.size(); ++k) folded[k] = digits[k] >= '5' ? digits[k] - 5 : digits[k];
    std::array<bool, 10> dropped{};
    for (char head = '0'; head <= '4'; ++head) {
      const auto first = std::find(folded.begin(), folded.end(), head);
      if (first != folded.end()) dropped[first - folded.begin()] = true;
    }
    for (std::size_t k = 0; k < folded.size(); ++k)
      if (!dropped[k]) text[size++] = folded[k];
  }
  std::string_view Kill(int c) const { return Right({text.data(), size}, c); }
};

int BigSmallOf(const Draw& d) { return IsBig(d.special()) ? 1 : 0; }
int SumBigSmallOf(const Draw& d) { return IsSumBig(d.special()) ? 1 : 0; }
int OddEvenOf(const Draw& d) { return IsOdd(d.special()) ? 1 : 0; }
int SumOddEvenOf(const Draw& d) { return IsSumOdd(d.special()) ? 1 : 0; }

// The 半头 class code, "0" for 0头单 to "9" for 4头双; a number in no group
// has none and its pair is not counted.
int HalfHeadCode(const Draw& d) {
  const NumberGroup* group = GroupOfNumber(HalfHeadGroups, d.special());
  return group ? group->code[0] - '0' : -1;
}

// The two-valued kinds kill by the last of the digits: 大 above 4, 单 odd.
int LastDigitBig(const RotatedDigits& digits) { return digits.back() > '4' ? 1 : 0; }
int LastDigitOdd(const RotatedDigits& digits) { return IsOddDigit(digits.back()) ? 1 : 0; }

const SearchKillRule Rules[] = {
    // 0 头数
    {Head, [](const RotatedDigits& r, int c) { return DigitMask(Heads(r).Kill(c)); },
     [](const RotatedDigits& r, int c) { return std::string(Heads(r).Kill(c)); }},
    // 1 半头
    {HalfHeadCode, LastDigitsMask, LastDigits},
    // 2 尾数
    {Unit, LastDigitsMask, LastDigits},
    // 3 合尾
    {SumDigit, LastDigitsMask, LastDigits},
    // 4 大小
    {BigSmallOf, [](const RotatedDigits& r, int) { return Bit(LastDigitBig(r)); },
     [](const RotatedDigits& r, int) { return std::string(BigSmallNames[LastDigitBig(r)]); }},
    // 5 合数大小
    {SumBigSmallOf, [](const RotatedDigits& r, int) { return Bit(LastDigitBig(r)); },
     [](const RotatedDigits& r, int) { return std::string(BigSmallNames[LastDigitBig(r)]); }},
    // 6 单双
    {OddEvenOf, [](const RotatedDigits& r, int) { return Bit(LastDigitOdd(r)); },
     [](const RotatedDigits& r, int) { return std::string(OddEvenNames[LastDigitOdd(r)]); }},
    // 7 合数单双
    {SumOddEvenOf, [](const RotatedDigits& r, int) { return Bit(LastDigitOdd(r)); },
     [](const RotatedDigits& r, int) { return std::string(OddEvenNames[LastDigitOdd(r)]); }},
};

}  // namespace

const SearchKillRule* SearchKillRuleOf(int killType) {
  if (killType < 0 || killType >= static_cast<int>(std::size(Rules))) return nullptr;
  return &Rules[killType];
}

}  // namespace morvane
