// Formulas that once ran for minutes or ended the process (GMP aborts when
// an allocation fails). Each now returns at once: past a bound it gives no
// digits, as a failed evaluation does; within the bounds its digits are
// exactly those the full digit-order passes give, however long their texts.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "evaluation_paths.h"

namespace {

struct Case {
  std::string formula;
  const char* digits;  // "" when the evaluation fails
  const char* value;   // nullptr when the evaluation fails; "*" for any text
};

const Case kCases[] = {
    // Exponents beyond the bound, in each form GMP reads.
    {"1E99999999999999999999", "", nullptr},
    {"1e99999999999999999999", "", nullptr},
    {"1@99999999999999999999", "", nullptr},
    {"1e999999999", "", nullptr},
    {"2i1E-99999999999999999999", "", nullptr},
    {"5i1e99999999999999999999x", "", nullptr},  // GMP ignores what follows the exponent
    // A text GMP refuses is not read, whatever its exponent: the operand
    // keeps its 0 and the value is 5.
    {"5i1.5.5e99999999999999999999", "1247590836", "5"},
    {"5i1@5@99999999999999999999", "1247590836", "5"},
    // Values of a million digits, and an operand longer than the bound.
    {"1@1000000l5hl9h", "", nullptr},
    {"9@60000k9@60000", "", nullptr},
    {std::string(200'000, '7'), "", nullptr},
    // Digit-order passes of tens of megabytes to gigabytes.
    {"74@7930", "4082961573", "*"},
    {"15@1000", "5013268497", "*"},
    {"15" + std::string(5000, '0'), "5013268497", "*"},
    {"1@1000l5hl9h", "2041358697", "*"},
    {"1E5000l112hl57h", "5641023897", "*"},
    {"1e-5000", "0124678953", "*"},
    {"-1e-400l3", "3061872594", "*"},
    {"10l3", "3062841957", "3.333333333333333333333333333333333333333333333333333333333333333333333333333333"},
};

TEST(BoundedWork, EveryFormulaReturnsPromptlyThroughTheExports) {
  const auto& qv = QuorvixLibrary::Get();
  for (const Case& c : kCases) {
    const std::string shown = c.formula.substr(0, 40);
    EXPECT_EQ(qv.Distinct(c.formula), c.digits) << shown;
    char out[8] = "keep";
    unsigned size = sizeof out;
    if (!c.value) {
      EXPECT_FALSE(qv.getResult(c.formula.c_str(), out, &size)) << shown;
      EXPECT_EQ(size, sizeof out) << shown;  // a failure is not a request for more room
      EXPECT_STREQ(out, "keep");
    } else if (std::string(c.value) != "*") {
      EXPECT_EQ(qv.Result(c.formula), c.value) << shown;
    } else {
      EXPECT_NE(qv.Result(c.formula), "<failed>") << shown;
    }
  }
}

TEST(BoundedWork, EveryFormulaReturnsPromptlyThroughTheParseOncePath) {
  // Here "e" is the fifth number, so the exponent forms are "E" and "@".
  const quorvix::DrawValues draw{{1, 2, 3, 4, 5, 6, 7}, "112", 13};
  for (const Case& c : kCases) {
    if (c.formula.find('e') != std::string::npos) continue;
    const std::string shown = c.formula.substr(0, 40);
    const std::string digits = ViaPrepared(c.formula, draw, true);
    EXPECT_EQ(digits, ViaExports(c.formula, draw, true)) << shown;
    EXPECT_EQ(digits.empty(), c.value == nullptr) << shown;
    EXPECT_EQ(ViaPrepared(c.formula, draw, false), ViaExports(c.formula, draw, false)) << shown;
  }
}

TEST(BoundedWork, ReplacementsThatWouldNotEndInTimeAreRefused) {
  const auto& qv = QuorvixLibrary::Get();
  const struct {
    std::string text;
    const char* from;
    const char* to;
    std::string result;  // empty: refused
  } cases[] = {
      // Doubles for every "a": 2^28 bytes.
      {std::string(28, 'a') + "b", "ab", "bba", ""},
      // Sorts one swap at a time: 2.5 * 10^9 swaps.
      {std::string(50'000, 'a') + std::string(50'000, 'b'), "ab", "ba", ""},
      // Moves one byte across the text: linear, so it is done.
      {std::string(100'000, 'a') + "b", "ab", "ba", "b" + std::string(100'000, 'a')},
      {std::string(10, 'a') + "b", "ab", "bba", std::string(1024, 'b') + std::string(10, 'a')},
  };
  for (const auto& c : cases) {
    std::string out(c.result.size() + 1, 'x');
    unsigned size = static_cast<unsigned>(out.size());
    const char* from[] = {c.from};
    const char* to[] = {c.to};
    const bool done = qv.stringReplace(c.text.c_str(), from, to, 1, out.data(), &size);
    EXPECT_EQ(done, !c.result.empty()) << c.text.substr(0, 40);
    if (done) {
      EXPECT_EQ(out.c_str(), c.result);
    }
  }
}

}  // namespace
