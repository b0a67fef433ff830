/*
 * Tests the library's exported calls through QuorvixLibrary::Get. getResult evaluates a formula
 * left to right into the caller's buffer, and when the buffer is too small it reports the size it
 * needs. getDistinct gives the ten digits in first-seen order, and stringReplace applies its
 * from/to pairs until none is left. Result and Distinct are the tests' text-returning forms of
 * these calls. The file also checks that threads get the same digits as one thread, and that null
 * arguments are refused.
 */
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "quorvix_library.h"

namespace {

const QuorvixLibrary& Qv() { return QuorvixLibrary::Get(); }

TEST(QvGetResult, EvaluatesLeftToRight) {
  // A value of zero comes out as "", as "3j3" and "0l0" show. "l" divides the larger operand by
  // the smaller ("2l8" and "8l2" both give 4), and "7l0" keeps 7 rather than failing.
  const struct {
    const char* formula;
    const char* value;
  } cases[] = {
      {"12h34i1", "1235"},
      {"34hi1h", "35"},
      {"5k", ""},     // the empty last operand leaves the operand at 0
      {"12i3i", "18"},           // ... or repeats the previous one
      {"hi5", "5"},
      {"hk5", ""},
      {"hl5", "5"},
      {"5j8", "3"},
      {"8j5", "3"},
      {"2l8", "4"},
      {"8l2", "4"},
      {"10l4", "2.5"},
      {"7l0", "7"},
      {"0l0", ""},
      {"3j3", ""},
      {"7l2j3", ".5"},
      {"2e3", "2000"},
      {"5i3ia1", "11"},  // "a1" is unreadable: the operand keeps 3
      {"1000", "1000"},
      {"1l8", "8"},  // the larger first
      {"", ""},
      // Below 0.1: the plain decimal text, never a failure.
      {"61l20j3", ".05"},
      {"1025l1024j1", ".0009765625"},
      {"-20l1", "-.05"},
      {"-5", "-5"},
      {"-2l1", "-.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Qv().Result(c.formula), c.value) << c.formula;
}

// A call that fails leaves out untouched and sets size to the bytes needed, counting the
// terminator: 1 for "" and 4 for "2.5". After a call that succeeds, size keeps the value the
// caller passed.
TEST(QvGetResult, AsksForTheSizeItNeeds) {
  char out[8] = "xxxxxxx";
  unsigned size = 0;
  EXPECT_FALSE(Qv().getResult("3j3", out, &size));
  EXPECT_EQ(size, 1u);
  EXPECT_TRUE(Qv().getResult("3j3", out, &size));
  EXPECT_STREQ(out, "");

  size = 3;
  std::strcpy(out, "xxxxxxx");
  EXPECT_FALSE(Qv().getResult("10l4", out, &size));
  EXPECT_EQ(size, 4u);
  EXPECT_STREQ(out, "xxxxxxx");
  EXPECT_TRUE(Qv().getResult("10l4", out, &size));
  EXPECT_STREQ(out, "2.5");
  EXPECT_EQ(size, 4u);
}

// The empty formula and "7" give the same order as the value 0, because one byte leaves the first
// pass nothing to work on.
TEST(QvGetDistinct, GivesTenDigitsInFirstSeenOrder) {
  const struct {
    const char* formula;
    const char* digits;
  } cases[] = {
      {"123", "2346850197"},
      {"", "1247590836"},   // the value 0
      {"7", "1247590836"},  // one byte: the first pass leaves nothing
      {"100", "0124759836"},
      {"1000", "0124759836"},
  };
  for (const auto& c : cases) EXPECT_EQ(Qv().Distinct(c.formula), c.digits) << c.formula;
}

// Whatever the value, the result is always a permutation of the ten digits, even for values whose
// passes grow long.
TEST(QvGetDistinct, EveryValueGivesEachDigitOnce) {
  // "10l3" is all threes: the passes grow the text to hundreds of kilobytes.
  for (const char* formula : {"10l3", "1l9", "100l11", "61l20j3", "-1l20", "99999999999999999999999k9",
                              "1e300", "2l3k0", "12ai3l7"}) {
    std::string digits = Qv().Distinct(formula);
    ASSERT_EQ(digits.size(), 10u) << formula;
    std::sort(digits.begin(), digits.end());
    EXPECT_EQ(digits, "0123456789") << formula;
  }
}

// Each pair is replaced until none of its from text is left, so "aab" shrinks to "b", and a later
// pair also rewrites what an earlier pair produced. On success size is left as passed.
TEST(QvStringReplace, ReplacesPairByPairUntilNoneIsLeft) {
  const struct {
    const char* text;
    std::vector<const char*> from, to;
    const char* result;
  } cases[] = {
      {"ahbkc", {"a", "b", "c"}, {"07", "12", "49"}, "07h12k49"},
      {"aab", {"ab"}, {"b"}, "b"},       // an occurrence a replacement forms is replaced too
      {"a", {"a", "b"}, {"b", "c"}, "c"},  // later pairs see earlier results
      {"xyz", {"q"}, {"r"}, "xyz"},
      {"aaaa", {"aa"}, {""}, ""},
  };
  for (const auto& c : cases) {
    char out[64] = {};
    unsigned size = sizeof out;
    ASSERT_TRUE(Qv().stringReplace(c.text, const_cast<const char**>(c.from.data()),
                                   const_cast<const char**>(c.to.data()), static_cast<int>(c.from.size()),
                                   out, &size))
        << c.text;
    EXPECT_STREQ(out, c.result);
    EXPECT_EQ(size, sizeof out);
  }
}

// Calls that could never end are refused, as are non-positive counts: an empty from, or a to that
// holds its from. A result that does not fit sets size to what it needs ("bbb" plus the terminator
// is 4). In every case out keeps its text.
TEST(QvStringReplace, RefusesWithoutTouchingOut) {
  const char* from[] = {"a"};
  const char* to[] = {"b"};
  const char* empty[] = {""};
  const char* holdsFrom[] = {"xa"};
  const struct {
    const char** from;
    const char** to;
    int count;
    unsigned size;
    unsigned sizeAfter;
  } cases[] = {
      {from, to, 0, 16, 16},
      {from, to, -3, 16, 16},
      {empty, to, 1, 16, 16},      // would never run out of occurrences
      {from, holdsFrom, 1, 16, 16},  // likewise
      {from, to, 1, 3, 4},           // "aaa" does not fit: the size needed
  };
  for (const auto& c : cases) {
    char out[16] = "untouched";
    unsigned size = c.size;
    EXPECT_FALSE(Qv().stringReplace("aaa", c.from, c.to, c.count, out, &size));
    EXPECT_STREQ(out, "untouched");
    EXPECT_EQ(size, c.sizeAfter);
  }
}

// The expected digits come from one thread first; then eight threads each run all 200 formulas
// five times, and result k is compared with expected[k % 200].
TEST(QvGetDistinct, ThreadsGetTheDigitsOneThreadGets) {
  std::vector<std::string> formulas;
  for (int k = 1; k <= 200; ++k)
    formulas.push_back(std::to_string(k * 7919) + "k" + std::to_string(k) + "l" + std::to_string(k % 13) + "l112hl57h");
  std::vector<std::string> expected;
  for (const auto& f : formulas) expected.push_back(Qv().Distinct(f));

  std::vector<std::vector<std::string>> got(8);
  std::vector<std::thread> threads;
  for (auto& results : got)
    threads.emplace_back([&] {
      for (int round = 0; round < 5; ++round)
        for (const auto& f : formulas) results.push_back(Qv().Distinct(f));
    });
  for (auto& t : threads) t.join();
  for (const auto& results : got)
    for (std::size_t k = 0; k < results.size(); ++k) ASSERT_EQ(results[k], expected[k % formulas.size()]);
}

}  // namespace

namespace {

TEST(Exports, MissingArgumentsAreRefusedNotFollowed) {
  char out[16] = "untouched";
  unsigned size = sizeof out;
  // A null formula still writes "" to out; a null out, in the next call, must simply return.
  QuorvixLibrary::Get().getDistinct(nullptr, out);
  EXPECT_STREQ(out, "");
  QuorvixLibrary::Get().getDistinct("123", nullptr);
  EXPECT_FALSE(QuorvixLibrary::Get().getResult(nullptr, out, &size));
  EXPECT_FALSE(QuorvixLibrary::Get().getResult("123", out, nullptr));
  EXPECT_FALSE(QuorvixLibrary::Get().getResult("123", nullptr, &size));
  // The call with a null out has set size to 4, the room "123" needs, while the other two null
  // calls leave size alone.
  EXPECT_EQ(size, 4u);
  const char* from[] = {"a", nullptr};
  const char* to[] = {"b", "c"};
  size = sizeof out;
  // A null entry among the from texts, or a null text, makes stringReplace fail.
  EXPECT_FALSE(QuorvixLibrary::Get().stringReplace("abc", from, to, 2, out, &size));
  EXPECT_FALSE(QuorvixLibrary::Get().stringReplace(nullptr, from, to, 1, out, &size));
}

}  // namespace
