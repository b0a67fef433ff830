/*
 * Tests the tables that split the numbers 01 to 49 into named groups, the lookups on them and the
 * digit properties of a single number. kTables pairs each table with the rule that should place a
 * number in it. One loop can then check that every table covers each number once and puts it where
 * its rule says. Other tests pin down codes, plan labels, group texts and worked examples. A
 * NumberSet holds number n as bit n.
 */
#include "core/number_groups.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Two-digit text of n, valid for 0 to 99: 5 gives "05", 49 gives "49".
std::string Two(int n) { return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; }

struct Table {
  const char* name;
  NumberGroupTable groups;
  // The rule the table is built on: the position of the number's group
  // (none for the elements and waves, which follow no rule).
  std::function<std::size_t(int)> rule;
};

// Index of the group that holds n, or table.size() when no group does.
std::size_t PositionIn(NumberGroupTable table, int n) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].Contains(n)) return i;
  return table.size();
}

// ((8 - n) % 12 + 12) % 12 keeps the zodiac index in 0..11, since the C++ remainder is negative
// for n > 8. For example, 8 gives 0, 1 gives 7, and 49 gives -41 % 12 = -5, then 7, the group of
// 1. Half tables put the odd numbers of group k at 2k and the even ones at 2k + 1, and mod seven
// puts the multiples of 7 at index 0.
const Table kTables[] = {
    {"FiveElementGroups", FiveElementGroups, nullptr},
    {"ZodiacGroups", ZodiacGroups, [](int n) { return static_cast<std::size_t>(((8 - n) % 12 + 12) % 12); }},
    {"WaveGroups", WaveGroups, nullptr},
    {"HalfHeadGroups", HalfHeadGroups,
     [](int n) { return static_cast<std::size_t>(HeadDigit(n) * 2 + (IsOdd(n) ? 0 : 1)); }},
    {"HalfOddEvenGroups", HalfOddEvenGroups,
     [](int n) { return static_cast<std::size_t>((IsBig(n) ? 2 : 0) + (IsOdd(n) ? 0 : 1)); }},
    {"HalfFiveElementGroups", HalfFiveElementGroups,
     [](int n) { return PositionIn(FiveElementGroups, n) * 2 + (IsOdd(n) ? 0 : 1); }},
    {"HalfWaveGroups", HalfWaveGroups, [](int n) { return PositionIn(WaveGroups, n) * 2 + (IsOdd(n) ? 0 : 1); }},
    {"ModSevenGroups", ModSevenGroups, [](int n) { return static_cast<std::size_t>(n % 7); }},
};

TEST(NumberGroups, EveryTablePartitionsTheNumbersByItsRule) {
  for (const Table& table : kTables) {
    SCOPED_TRACE(table.name);
    NumberSet all = 0;
    for (const NumberGroup& group : table.groups) {
      // No number may sit in two groups of one table.
      EXPECT_EQ(all & group.members, 0u) << group.name << " shares a number";
      all |= group.members;
    }
    // Bits 1 to 49 set and bit 0 clear: 2^50 - 2.
    EXPECT_EQ(all, (NumberSet{1} << 50) - 2);  // 1 to 49
    for (int n = 1; n <= 49; ++n) {
      const NumberGroup* group = GroupOfNumber(table.groups, Two(n));
      ASSERT_NE(group, nullptr) << n;
      if (table.rule) {
        // The group found by text must be the one the rule gives; tables without a rule are only
        // checked for covering 1 to 49 once.
        EXPECT_EQ(group, &table.groups[table.rule(n)]) << n;
      }
    }
  }
  auto sizes = [](NumberGroupTable table) {
    std::vector<int> counts;
    for (const NumberGroup& group : table) counts.push_back(std::popcount(group.members));
    return counts;
  };
  // For the tables with no rule, the group sizes pin them down further.
  EXPECT_EQ(sizes(FiveElementGroups), (std::vector<int>{10, 10, 11, 8, 10}));
  EXPECT_EQ(sizes(WaveGroups), (std::vector<int>{17, 16, 16}));
}

TEST(NumberGroups, CodesAndPrintedForms) {
  for (const Table& table : kTables) {
    SCOPED_TRACE(table.name);
    for (std::size_t i = 0; i < table.groups.size(); ++i) {
      const NumberGroup& group = table.groups[i];
      // A group's code is its index as text, except in the mod-seven table where codes start at 1,
      // so index 0, the multiples of 7, has code "1".
      const std::size_t code = table.groups.data() == ModSevenGroups.data() ? i + 1 : i;
      EXPECT_EQ(group.code, std::to_string(code));
      // Half-wave plan labels swap the two characters of the name; each character is three bytes
      // in UTF-8, hence substr(3).
      if (table.groups.data() == HalfWaveGroups.data())
        EXPECT_EQ(std::string(group.planLabel), std::string(group.name.substr(3)) + std::string(group.name.substr(0, 3)));
      else if (table.groups.data() == ModSevenGroups.data())
        EXPECT_EQ(group.planLabel, group.code);
      else
        EXPECT_EQ(group.planLabel, group.name);
    }
  }
  EXPECT_EQ(HalfWaveGroups[0].name, "红单");
  EXPECT_EQ(HalfWaveGroups[0].planLabel, "单红");
  EXPECT_EQ(ModSevenGroups[6].name, "模七");
}

TEST(NumberGroups, WorkedExamples) {
  const struct {
    const char* number;
    NumberGroupTable table;
    const char* name;
  } cases[] = {
      {"39", HalfFiveElementGroups, "土单"}, {"39", FiveElementGroups, "土"}, {"39", ZodiacGroups, "蛇"},
      {"39", WaveGroups, "绿"},              {"49", ZodiacGroups, "羊"},      {"49", FiveElementGroups, "水"},
      {"49", WaveGroups, "绿"},              {"49", HalfHeadGroups, "4头单"}, {"49", HalfOddEvenGroups, "大单"},
      {"49", HalfWaveGroups, "绿单"},        {"49", HalfFiveElementGroups, "水单"}, {"49", ModSevenGroups, "模一"},
      {"24", HalfOddEvenGroups, "小双"},     {"25", HalfOddEvenGroups, "大单"}, {"01", ZodiacGroups, "羊"},
      {"12", ZodiacGroups, "猴"},            {"13", ZodiacGroups, "羊"},      {"01", FiveElementGroups, "金"},
      {"10", HalfHeadGroups, "1头双"},
  };
  for (const auto& c : cases) {
    const NumberGroup* group = GroupOfNumber(c.table, c.number);
    ASSERT_NE(group, nullptr) << c.number;
    EXPECT_EQ(group->name, c.name) << c.number;
  }
  // 39 is odd and its code is 8, so by the half rule its element group is at 8 / 2 = 4 in
  // FiveElementGroups.
  EXPECT_EQ(GroupCode(HalfFiveElementGroups, "39"), "8");
  EXPECT_EQ(GroupCode(ModSevenGroups, "49"), "1");
  // 49 % 7 = 0 gives index 0 and code 1; 48 % 7 = 6 gives code 7.
  EXPECT_EQ(GroupCode(ModSevenGroups, "48"), "7");
}

// A text that is no number from 01 to 49 finds no group, where a substring
// search would find "7" inside 27 or "" anywhere.
TEST(NumberGroups, NoGroupForWhatIsNoNumber) {
  // Only exactly two ASCII digits from 01 to 49 are taken; a single digit, blanks, a third digit,
  // a sign and full-width digits all find no group, and GroupCode then gives an empty text.
  for (const char* text : {"", "00", "50", "99", "7", "1", " 7", "7 ", "1a", "049", "-1", "４９"}) {
    for (const Table& table : kTables) {
      EXPECT_EQ(GroupOfNumber(table.groups, text), nullptr) << table.name << " '" << text << "'";
      EXPECT_EQ(GroupCode(table.groups, text), "") << table.name << " '" << text << "'";
    }
  }
  // The integer overload likewise finds no group outside 1 to 49, and the labels built on it give
  // an empty text.
  for (int n : {0, 50, -1, 64, 100}) EXPECT_EQ(GroupOfNumber(ZodiacGroups, n), nullptr) << n;
  EXPECT_EQ(ZodiacLabel(50), "");
}

TEST(NumberGroups, TextsJoinAndSplitIntoTheNumbers) {
  // Each number is printed as two digits followed by a space, the last one included.
  EXPECT_EQ(ZodiacGroups[0].Text(), "08 20 32 44 ");
  EXPECT_EQ(HalfHeadGroups[1].Text(), "02 04 06 08 ");
  EXPECT_EQ(WaveGroups[2].Text(), "05 06 11 16 17 21 22 27 28 32 33 38 39 43 44 49 ");

  std::string joined;
  for (const NumberGroup& group : ZodiacGroups) joined += group.Text();
  std::istringstream pieces(joined);
  std::vector<int> numbers;
  // Splitting the joined zodiac texts on blanks must give each of 1 to 49 exactly once.
  for (std::string piece; pieces >> piece;) numbers.push_back(std::stoi(piece));
  std::sort(numbers.begin(), numbers.end());
  ASSERT_EQ(numbers.size(), 49u);
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(numbers[static_cast<std::size_t>(n - 1)], n);
}

TEST(NumberGroups, DrawListLabels) {
  // The add-draw form's sample draw 01 to 07.
  std::string signs;
  for (int n = 1; n <= 7; ++n) signs += ZodiacLabel(n);
  EXPECT_EQ(signs, "羊马蛇龙兔虎牛");
  EXPECT_EQ(ElementLabel(7), "火");
  EXPECT_EQ(ZodiacLabel(7), "牛");
  EXPECT_EQ(WaveLabel(7), "红");

  std::string order;
  for (const NumberGroup& group : ZodiacGroups) order += std::string(group.name) + "* ";
  // ZodiacOrder lists the zodiac names in table order, each followed by "* ".
  EXPECT_EQ(ZodiacOrder, order);
}

TEST(NumberProperties, FromTheDigits) {
  const struct {
    int n, head, tail, sum, sumTail;
    bool odd, sumOdd, big, sumBig, filterSumBig;
  } cases[] = {
      {49, 4, 9, 13, 3, true, true, true, true, true},
      {10, 1, 0, 1, 1, false, true, false, false, false},
      {6, 0, 6, 6, 6, false, false, false, true, false},
      {5, 0, 5, 5, 5, true, true, false, false, false},
      {19, 1, 9, 10, 0, true, false, false, true, true},
      {28, 2, 8, 10, 0, false, false, true, true, true},
      {24, 2, 4, 6, 6, false, false, false, true, false},
      {25, 2, 5, 7, 7, true, true, true, true, true},
  };
  // Big starts at 25, since 24 is small. The two digit-sum rules differ: IsSumBig already holds
  // for a sum of 6 (6 and 24), while IsFilterSumBig needs 7 (25). SumTail is the last digit of the
  // sum, so 19 gives 10 and then 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(HeadDigit(c.n), c.head);
    EXPECT_EQ(TailDigit(c.n), c.tail);
    EXPECT_EQ(DigitSum(c.n), c.sum);
    EXPECT_EQ(SumTail(c.n), c.sumTail);
    EXPECT_EQ(IsOdd(c.n), c.odd);
    EXPECT_EQ(IsSumOdd(c.n), c.sumOdd);
    EXPECT_EQ(IsBig(c.n), c.big);
    EXPECT_EQ(IsSumBig(c.n), c.sumBig);
    EXPECT_EQ(IsFilterSumBig(c.n), c.filterSumBig);
  }
}

}  // namespace
}  // namespace morvane
