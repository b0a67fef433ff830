/*
 * Checks that evaluating a formula through a prepared formula gives the same text as evaluating it
 * through the library's exports. One test uses random search-shaped formulas, and the other uses a
 * fixed list of unusual ones, each compared both with the last argument false and with it true.
 */
#include "quorvix/prepared_formula.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "evaluation_paths.h"
#include "search_shaped_formula.h"

namespace {

TEST(PreparedFormula, GivesTheExportsDigitsOnSearchShapedFormulas) {
  // The fixed seed makes every run draw the same 20,000 formulas, so a failure printed with its
  // formula can be repeated.
  std::mt19937 rng(20261212);
  for (int round = 0; round < 20000; ++round) {
    const std::string formula = quorvix::SearchShapedFormula(rng);
    std::string issue;
    const auto draw = RandomDraw(rng, issue);
    ASSERT_EQ(ViaPrepared(formula, draw, true), ViaExports(formula, draw, true)) << formula;
  }
}

// The list below covers inputs the search never produces, each evaluated over 20 random draws.
TEST(PreparedFormula, GivesTheExportsValuesOnOddFormulas) {
  // Blanks, empty operands, exponents, signs, points, unreadable operands,
  // operands too long for a machine word, a trailing operator.
  const char* formulas[] = {
      "",        "h",          "ahb",       "12h34i1",  "5k",        "12i3i",    "hl5",      "7l2j3",
      "2e3ka",   "a1ib",       "-5kc",      "1.5id",    "abcdefgab", "9999999999999999999999ia",
      "gi",      "l",          "xyz",       "3j3",      "ek0",       "00000a",   "1l1000l100",
      "abcdefgabcd", "0000000000000000000001ia", "12345678901234567890123456789012345678901ka",
      // Whole numbers around two machine words, with leading zeros.
      "18446744073709551616l7", "0000000000000000018446744073709551616l7", "36893488147419103232j1",
      "18446744073709551615k3", "99999999999999999999999999999999999999l3", "00a0000000000000000000000000000000b",
  };
  std::mt19937 rng(7);
  for (const char* formula : formulas) {
    for (int round = 0; round < 20; ++round) {
      std::string issue;
      const auto draw = RandomDraw(rng, issue);
      // Both settings of the last argument must match the exports, one after the other, for the
      // same draw.
      ASSERT_EQ(ViaPrepared(formula, draw, false), ViaExports(formula, draw, false)) << formula;
      ASSERT_EQ(ViaPrepared(formula, draw, true), ViaExports(formula, draw, true)) << formula;
    }
  }
}

}  // namespace
