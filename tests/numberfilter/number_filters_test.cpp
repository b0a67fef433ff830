/*
 * Feeds ApplyNumberFilters choices that the window's controls never produce. Each case sets one
 * filter group and leaves every other group at its default, then compares the numbers that are
 * left.
 */
#include "numberfilter/number_filters.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// States the window's boxes and radios do not let arise, set by code.
TEST(NumberFilters, StatesOnlyCodeCanSet) {
  struct Case {
    const char* what;
    FilterGroup group;
    FilterChoice choice;
    NumberSet left;
  };
  const Case cases[] = {
      {"no radio selected", FilterGroup::Heads, {FilterMode::None, {true, true, true, true, true}, {}}, kAllNumbers},
      {"both classes removed", FilterGroup::OddEven, {FilterMode::Exclude, {true, true}, {}}, 0},
      {"both classes kept", FilterGroup::BigSmall, {FilterMode::Keep, {true, true}, {}}, 0},
      {"fewer ticks than boxes", FilterGroup::Tails, {FilterMode::Keep, {true}, {}}, Members({10, 20, 30, 40})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilterChoices choices;
    // The group enum is cast to its index in FilterChoices, so only the group under test differs
    // from its default choice.
    choices[static_cast<int>(c.group)] = c.choice;
    EXPECT_EQ(NumbersText(ApplyNumberFilters(choices)), NumbersText(c.left));
  }
}

}  // namespace
}  // namespace morvane
