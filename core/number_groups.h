// number_groups.h: the fixed assignment of the numbers 01 to 49 to the
// categories of the kill types, shared by every subsystem.
//
// Each table is one ordered list of groups and a partition of 01 to 49. A
// group carries its members and every form in which it is printed: its
// name (favourites, statistics, the number-selection assistant) and its
// plan label (the plan texts), which differ only for the half waves
// (红单 / 单红) and the remainders modulo 7 (模一 / 1).
#ifndef MORVANE_CORE_NUMBER_GROUPS_H
#define MORVANE_CORE_NUMBER_GROUPS_H

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace morvane {

// Bit n stands for the number n.
using NumberSet = std::uint64_t;

inline constexpr NumberSet kAllNumbers = (NumberSet{1} << 50) - 2;  // 1 to 49

// The numbers in ascending order as two-digit texts, each followed by one
// blank: "08 20 32 44 ".
std::string NumbersText(NumberSet numbers);

constexpr NumberSet Members(std::initializer_list<int> numbers) {
  NumberSet set = 0;
  for (int n : numbers) set |= NumberSet{1} << n;
  return set;
}

struct NumberGroup {
  std::string_view name;
  std::string_view planLabel;
  // The group's one-character code where a kind stores categories as codes:
  // its position in the table ("0", "1", ...), for ModSevenGroups "1" to "7".
  std::string_view code;
  NumberSet members;

  constexpr bool Contains(int number) const {
    return number >= 1 && number <= 49 && (members >> number & 1) != 0;
  }
  std::string Text() const { return NumbersText(members); }
};

using NumberGroupTable = std::span<const NumberGroup>;

// "01" to "49" exactly; anything else (empty, "00", "50", "7", "7 ") is no number.
constexpr std::optional<int> ParseNumberText(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return std::nullopt;
  const int n = (text[0] - '0') * 10 + (text[1] - '0');
  if (n < 1 || n > 49) return std::nullopt;
  return n;
}

// The group that holds the number, or nullptr when none does.
constexpr const NumberGroup* GroupOfNumber(NumberGroupTable table, int number) {
  for (const NumberGroup& group : table)
    if (group.Contains(number)) return &group;
  return nullptr;
}

constexpr const NumberGroup* GroupOfNumber(NumberGroupTable table, std::string_view numberText) {
  const auto number = ParseNumberText(numberText);
  return number ? GroupOfNumber(table, *number) : nullptr;
}

// The code of the number's group, empty when no group holds it.
constexpr std::string_view GroupCode(NumberGroupTable table, std::string_view numberText) {
  const NumberGroup* group = GroupOfNumber(table, numberText);
  return group ? group->code : std::string_view();
}

inline constexpr std::array<NumberGroup, 5> FiveElementGroups = {{
    {"金", "金", "0", Members({1, 2, 15, 16, 23, 24, 31, 32, 45, 46})},
    {"木", "木", "1", Members({5, 6, 13, 14, 27, 28, 35, 36, 43, 44})},
    {"水", "水", "2", Members({3, 4, 11, 12, 19, 20, 33, 34, 41, 42, 49})},
    {"火", "火", "3", Members({7, 8, 21, 22, 29, 30, 37, 38})},
    {"土", "土", "4", Members({9, 10, 17, 18, 25, 26, 39, 40, 47, 48})},
}};

// One fixed assignment, in which 01 is 羊.
inline constexpr std::array<NumberGroup, 12> ZodiacGroups = {{
    {"鼠", "鼠", "0", Members({8, 20, 32, 44})},
    {"牛", "牛", "1", Members({7, 19, 31, 43})},
    {"虎", "虎", "2", Members({6, 18, 30, 42})},
    {"兔", "兔", "3", Members({5, 17, 29, 41})},
    {"龙", "龙", "4", Members({4, 16, 28, 40})},
    {"蛇", "蛇", "5", Members({3, 15, 27, 39})},
    {"马", "马", "6", Members({2, 14, 26, 38})},
    {"羊", "羊", "7", Members({1, 13, 25, 37, 49})},
    {"猴", "猴", "8", Members({12, 24, 36, 48})},
    {"鸡", "鸡", "9", Members({11, 23, 35, 47})},
    {"狗", "狗", "10", Members({10, 22, 34, 46})},
    {"猪", "猪", "11", Members({9, 21, 33, 45})},
}};

inline constexpr std::array<NumberGroup, 3> WaveGroups = {{
    {"红", "红", "0", Members({1, 2, 7, 8, 12, 13, 18, 19, 23, 24, 29, 30, 34, 35, 40, 45, 46})},
    {"蓝", "蓝", "1", Members({3, 4, 9, 10, 14, 15, 20, 25, 26, 31, 36, 37, 41, 42, 47, 48})},
    {"绿", "绿", "2", Members({5, 6, 11, 16, 17, 21, 22, 27, 28, 32, 33, 38, 39, 43, 44, 49})},
}};

inline constexpr std::array<NumberGroup, 10> HalfHeadGroups = {{
    {"0头单", "0头单", "0", Members({1, 3, 5, 7, 9})},
    {"0头双", "0头双", "1", Members({2, 4, 6, 8})},
    {"1头单", "1头单", "2", Members({11, 13, 15, 17, 19})},
    {"1头双", "1头双", "3", Members({10, 12, 14, 16, 18})},
    {"2头单", "2头单", "4", Members({21, 23, 25, 27, 29})},
    {"2头双", "2头双", "5", Members({20, 22, 24, 26, 28})},
    {"3头单", "3头单", "6", Members({31, 33, 35, 37, 39})},
    {"3头双", "3头双", "7", Members({30, 32, 34, 36, 38})},
    {"4头单", "4头单", "8", Members({41, 43, 45, 47, 49})},
    {"4头双", "4头双", "9", Members({40, 42, 44, 46, 48})},
}};

// 小 is 01 to 24, 大 25 to 49.
inline constexpr std::array<NumberGroup, 4> HalfOddEvenGroups = {{
    {"小单", "小单", "0", Members({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23})},
    {"小双", "小双", "1", Members({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24})},
    {"大单", "大单", "2", Members({25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 49})},
    {"大双", "大双", "3", Members({26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48})},
}};

inline constexpr std::array<NumberGroup, 10> HalfFiveElementGroups = {{
    {"金单", "金单", "0", Members({1, 15, 23, 31, 45})},
    {"金双", "金双", "1", Members({2, 16, 24, 32, 46})},
    {"木单", "木单", "2", Members({5, 13, 27, 35, 43})},
    {"木双", "木双", "3", Members({6, 14, 28, 36, 44})},
    {"水单", "水单", "4", Members({3, 11, 19, 33, 41, 49})},
    {"水双", "水双", "5", Members({4, 12, 20, 34, 42})},
    {"火单", "火单", "6", Members({7, 21, 29, 37})},
    {"火双", "火双", "7", Members({8, 22, 30, 38})},
    {"土单", "土单", "8", Members({9, 17, 25, 39, 47})},
    {"土双", "土双", "9", Members({10, 18, 26, 40, 48})},
}};

// The plan texts put the parity first (单红), every other user the wave (红单).
inline constexpr std::array<NumberGroup, 6> HalfWaveGroups = {{
    {"红单", "单红", "0", Members({1, 7, 13, 19, 23, 29, 35, 45})},
    {"红双", "双红", "1", Members({2, 8, 12, 18, 24, 30, 34, 40, 46})},
    {"蓝单", "单蓝", "2", Members({3, 9, 15, 25, 31, 37, 41, 47})},
    {"蓝双", "双蓝", "3", Members({4, 10, 14, 20, 26, 36, 42, 48})},
    {"绿单", "单绿", "4", Members({5, 11, 17, 21, 27, 33, 39, 43, 49})},
    {"绿双", "双绿", "5", Members({6, 16, 22, 28, 32, 38, 44})},
}};

// By the remainder modulo 7, remainder 0 first; code and plan label are the
// remainder plus one.
inline constexpr std::array<NumberGroup, 7> ModSevenGroups = {{
    {"模一", "1", "1", Members({7, 14, 21, 28, 35, 42, 49})},
    {"模二", "2", "2", Members({1, 8, 15, 22, 29, 36, 43})},
    {"模三", "3", "3", Members({2, 9, 16, 23, 30, 37, 44})},
    {"模四", "4", "4", Members({3, 10, 17, 24, 31, 38, 45})},
    {"模五", "5", "5", Members({4, 11, 18, 25, 32, 39, 46})},
    {"模六", "6", "6", Members({5, 12, 19, 26, 33, 40, 47})},
    {"模七", "7", "7", Members({6, 13, 20, 27, 34, 41, 48})},
}};

// The base order of the signs for the zodiac kill rules: each sign, "*" and
// one blank.
inline constexpr std::string_view ZodiacOrder = "鼠* 牛* 虎* 兔* 龙* 蛇* 马* 羊* 猴* 鸡* 狗* 猪* ";

// The labels the draw list shows for a number; empty when it is no number
// from 1 to 49.
constexpr std::string_view ElementLabel(int number) {
  const NumberGroup* group = GroupOfNumber(FiveElementGroups, number);
  return group ? group->name : std::string_view();
}
constexpr std::string_view ZodiacLabel(int number) {
  const NumberGroup* group = GroupOfNumber(ZodiacGroups, number);
  return group ? group->name : std::string_view();
}
constexpr std::string_view WaveLabel(int number) {
  const NumberGroup* group = GroupOfNumber(WaveGroups, number);
  return group ? group->name : std::string_view();
}

// Properties computed from the two digits of a number from 1 to 49.
constexpr int HeadDigit(int number) { return number / 10; }
constexpr int TailDigit(int number) { return number % 10; }
constexpr int DigitSum(int number) { return number / 10 + number % 10; }
constexpr int SumTail(int number) { return DigitSum(number) % 10; }
constexpr bool IsOdd(int number) { return TailDigit(number) % 2 == 1; }
constexpr bool IsSumOdd(int number) { return SumTail(number) % 2 == 1; }
constexpr bool IsBig(int number) { return number > 24; }
// The kill type 合数大小 splits the digit sum after 5, the assistant's
// sum filter (合大, 合小) after 6.
constexpr bool IsSumBig(int number) { return DigitSum(number) > 5; }
constexpr bool IsFilterSumBig(int number) { return DigitSum(number) > 6; }

}  // namespace morvane

#endif
