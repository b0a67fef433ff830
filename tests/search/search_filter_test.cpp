/*
 * Checks the filter helpers: the floored accuracy percentage, operator parsing,
 * SearchFilter::Holds and the leading-number parsing of ValueToInt.
 */
#include "search/search_filter.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// 97 / 97 gives 99.99999999999999 in double precision, but the accuracy counts it as 100.
// NumFloorToInt rounds up values lying very close below a whole number, such as 4.9999999999995,
// yet floors 4.999999999 to 4.
TEST(SearchFilter, AccuracyCountsAlmostWholeFiguresAsWhole) {
  struct Case {
    int hits, pairs, accuracy;
  } cases[] = {
      {2, 3, 66},     // 66.66...
      {97, 97, 100},  // 99.99999999999999 in double precision
      {97, 194, 50},
      {0, 5, 0},
      {1, 3, 33},
      {0, 0, 0},   // no pair: no division
      {0, -1, 0},  // fewer than two draws
  };
  for (const auto& c : cases) EXPECT_EQ(SearchAccuracy(c.hits, c.pairs), c.accuracy) << c.hits << "/" << c.pairs;
  EXPECT_EQ(NumFloorToInt(4.9999999999995), 5);
  EXPECT_EQ(NumFloorToInt(4.999999999), 4);
}

TEST(SearchFilter, OperatorsCompareAndOtherTextsFallBack) {
  EXPECT_EQ(ParseFilterOperator("≥"), FilterOperator::AtLeast);
  EXPECT_EQ(ParseFilterOperator("≤"), FilterOperator::AtMost);
  EXPECT_EQ(ParseFilterOperator("="), FilterOperator::Equal);
  EXPECT_EQ(ParseFilterOperator(">="), FilterOperator::Other);
  EXPECT_EQ(ParseFilterOperator(""), FilterOperator::Other);

  struct Case {
    FilterOperator op;
    int statistic;
    bool holds;
  } cases[] = {
      {FilterOperator::AtLeast, 80, true}, {FilterOperator::AtLeast, 79, false},
      {FilterOperator::AtMost, 80, true},  {FilterOperator::AtMost, 81, false},
      {FilterOperator::Equal, 80, true},   {FilterOperator::Equal, 81, false},
  };
  for (const auto& c : cases) {
    const SearchFilter filter{true, c.op, 80};
    // The second argument is passed as the opposite of the expected result, so for these three
    // operators only the comparison can decide. With Other, Holds returns that argument.
    EXPECT_EQ(filter.Holds(c.statistic, !c.holds), c.holds) << c.statistic;
  }
  const SearchFilter other{true, FilterOperator::Other, 80};
  EXPECT_TRUE(other.Holds(80, true));
  EXPECT_FALSE(other.Holds(80, false));
}

TEST(SearchFilter, ValuesReadTheLeadingNumber) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"80", 80}, {"", 0}, {"abc", 0}, {"12abc", 12}, {" 7", 7}, {"-3", -3}, {"+4", 4},
               {"--5", 0}, {"99999999999", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(ValueToInt(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace morvane
