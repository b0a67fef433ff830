// The fast arithmetic gives GMP's own results: each form against GMP on
// numbers of every shape, the leading digits against GMP's conversion, the
// whole evaluator against the exports on a million search-shaped
// evaluations and odd shapes, and the start-up check against forms broken
// on purpose.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "digit_order.h"
#include "evaluation_paths.h"
#include "fast_arithmetic.h"
#include "fast_digits.h"
#include "fast_path_check.h"
#include "search_shaped_formula.h"

namespace {

// Limbs that reach the corners: zero, all ones, one, short and random.
mp_limb_t AnyLimb(std::mt19937_64& rng) {
  switch (rng() % 8) {
    case 0: return 0;
    case 1: return ~mp_limb_t{0};
    case 2: return rng() >> (rng() % 64);
    case 3: return 1;
    default: return rng();
  }
}

// A number of any size the precision allows, or a whole number of one or
// two limbs (an operand), written straight into its limbs.
void AnyNumber(std::mt19937_64& rng, mpf_ptr x, bool operand) {
  const int size = operand ? 1 + static_cast<int>(rng() % 2) : 1 + static_cast<int>(rng() % (x->_mp_prec + 1));
  for (int k = 0; k < size; ++k) x->_mp_d[k] = AnyLimb(rng);
  if (rng() % 3 == 0) x->_mp_d[size - 1] = rng() >> (rng() % 64);
  if (x->_mp_d[size - 1] == 0) x->_mp_d[size - 1] = 1 + rng() % 7;
  x->_mp_size = size;
  x->_mp_exp = operand ? size : static_cast<long>(rng() % 9) - 3;
}

::testing::AssertionResult SameLimbs(mpf_srcptr a, mpf_srcptr b) {
  if (a->_mp_size != b->_mp_size || (a->_mp_size != 0 && a->_mp_exp != b->_mp_exp) ||
      std::memcmp(a->_mp_d, b->_mp_d, sizeof(mp_limb_t) * static_cast<std::size_t>(std::abs(a->_mp_size))) != 0)
    return ::testing::AssertionFailure() << "size " << a->_mp_size << "/" << b->_mp_size << " exp " << a->_mp_exp
                                         << "/" << b->_mp_exp;
  return ::testing::AssertionSuccess();
}

class Numbers {
 public:
  explicit Numbers(mp_bitcnt_t bits) {
    for (auto& x : x_) mpf_init2(x, bits);
  }
  ~Numbers() {
    for (auto& x : x_) mpf_clear(x);
  }
  Numbers(const Numbers&) = delete;
  Numbers& operator=(const Numbers&) = delete;
  mpf_ptr operator[](int k) { return x_[k]; }

 private:
  mpf_t x_[6];
};

TEST(FastArithmetic, WritesTheLimbsGmpWrites) {
  using Form = bool (*)(mpf_ptr, mpf_srcptr, mpf_srcptr);
  using Gmp = void (*)(mpf_ptr, mpf_srcptr, mpf_srcptr);
  const struct {
    const char* name;
    Form fast;
    Gmp gmp;
    bool larger;  // the form takes the larger value first
  } forms[] = {
      {"add", quorvix::FastAdd, mpf_add, false},
      {"subtract", quorvix::FastSubtract, mpf_sub, true},
      {"multiply", quorvix::FastMultiply, mpf_mul, false},
      {"divide", quorvix::FastDivide, mpf_div, true},
  };
  std::mt19937_64 rng(2026);
  for (const mp_bitcnt_t bits : {64, 256, 448}) {
    Numbers n(bits);
    mpf_ptr u = n[0], v = n[1], expected = n[2], a = n[3], b = n[4], apart = n[5];
    for (int round = 0; round < 50000; ++round) {
      // An accumulator and an operand, two accumulators, or nearly equal ones.
      const int shape = static_cast<int>(rng() % 3);
      AnyNumber(rng, u, false);
      AnyNumber(rng, v, shape == 0);
      if (shape == 2) {
        mpf_set(v, u);
        v->_mp_d[0] ^= 1 + rng() % 3;
        if (v->_mp_d[v->_mp_size - 1] == 0) continue;
      }
      for (const auto& form : forms) {
        mpf_srcptr first = u, second = v;
        if (form.larger && mpf_cmp(first, second) < 0) std::swap(first, second);
        form.gmp(expected, first, second);
        // The result apart from the operands, and in place over either of
        // them, as the evaluator writes it.
        for (mpf_ptr result : {apart, a, b}) {
          mpf_set(a, first);
          mpf_set(b, second);
          if (form.fast(result, a, b)) {
            ASSERT_TRUE(SameLimbs(result, expected)) << form.name << " at " << bits << " bits";
          }
        }
      }
    }
  }
}

TEST(FastDigits, LeadingDigitsAreGmpsWheneverTheyDecide) {
  std::mt19937_64 rng(76);
  for (const mp_bitcnt_t bits : {256, 448}) {
    Numbers n(bits);
    mpf_ptr x = n[0], y = n[1];
    std::string storage;
    for (int round = 0; round < 100000; ++round) {
      switch (rng() % 4) {
        case 0:  // any shape
          AnyNumber(rng, x, false);
          x->_mp_exp = static_cast<long>(rng() % 14) - 6;
          break;
        case 1:  // a quotient, as the search's values are
          mpf_set_ui(x, rng() >> (rng() % 64) | 1);
          mpf_set_ui(y, rng() % 100000 + 1);
          mpf_div(x, x, y);
          if (rng() % 2) mpf_mul_ui(x, x, rng());
          break;
        case 2: {  // runs of 0 and 9 about the digits the scan ends on
          std::string text = std::to_string(1 + rng() % 9);
          const char fill = "0919"[rng() % 4];
          for (int k = static_cast<int>(rng() % 90); k > 0; --k)
            text += rng() % 5 ? fill : static_cast<char>('0' + rng() % 10);
          text += "@" + std::to_string(static_cast<long>(rng() % 200) - 100);
          mpf_set_str(x, text.c_str(), 10);
          break;
        }
        default:  // whole numbers and exact binary fractions
          mpf_set_ui(x, rng());
          mpf_mul_ui(x, x, rng());
          if (rng() % 2) mpf_div_2exp(x, x, rng() % 200);
          break;
      }
      quorvix::DigitSequence fast{}, gmp{};
      if (!quorvix::FastFirstPassOrder(x, fast)) continue;
      ASSERT_TRUE(quorvix::DigitOrderFromFirstPass(x, storage, gmp));
      ASSERT_EQ(std::string(fast.begin(), fast.end()), std::string(gmp.begin(), gmp.end())) << bits << " bits";
    }
  }
}

TEST(FastPaths, GiveTheExportsDigitsOnAMillionSearchEvaluations) {
  QuorvixLibrary::Get();  // the precision
  ASSERT_TRUE(quorvix::Evaluator().fast());
  // 20,000 formulas of the search's shape, each over 50 draws, spread over
  // the machine's threads; then odd shapes over 2,000 draws each.
  std::vector<std::string> odd = {
      "abcdefgabcdefgabcdefgkab",                      // operands of two and three limbs
      "12345678901234567890123ka",  "99999999999999999999999999999999999999kablc",
      "ajbl0000hkc",  "al0",  "0la",  "hl5",  "5k",    // division by zero, empty operands
      "-5kajb",  "-ajbkcld",  "1j-ab",                 // negative values
      "1l7j0",  "7l2j3ka",  "abljab",                  // values below 0.1
      "ajalalbib",  "aiajb",                           // equal operands
      "1E40kablc",  "7@300l9973ka",  "2@-40ia",        // exponents
  };
  constexpr int kFormulas = 20000, kDraws = 50, kOddDraws = 2000;
  std::atomic<int> next{0};
  std::atomic<long> evaluations{0};
  std::mutex mutex;
  std::string difference;
  const auto work = [&] {
    quorvix::Evaluator evaluator;
    std::string issue;
    for (int task; (task = next++) < kFormulas + static_cast<int>(odd.size());) {
      std::mt19937 rng(static_cast<unsigned>(task));
      const bool isOdd = task >= kFormulas;
      const std::string formula = isOdd ? odd[static_cast<std::size_t>(task - kFormulas)] : quorvix::SearchShapedFormula(rng);
      const quorvix::PreparedFormula prepared(formula);
      for (int d = 0; d < (isOdd ? kOddDraws : kDraws); ++d) {
        const quorvix::DrawValues draw = RandomDraw(rng, issue);
        const auto digits = evaluator.Digits(prepared, draw);
        const std::string fast(digits.begin(), std::find(digits.begin(), digits.end(), '\0'));
        const std::string exports = ViaExports(formula, draw, true);
        ++evaluations;
        if (fast != exports) {
          const std::lock_guard lock(mutex);
          if (difference.empty()) difference = formula + " with issue " + issue + ": " + fast + " / " + exports;
          return;
        }
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  EXPECT_EQ(difference, "");
  EXPECT_GE(evaluations.load(), long{kFormulas} * kDraws);
}

TEST(FastPaths, TheStartUpCheckCatchesEachFormBrokenOnPurpose) {
  QuorvixLibrary::Get();
  using quorvix::FastPathFault;
  EXPECT_TRUE(quorvix::FastPathsAgree());
  for (const FastPathFault fault : {FastPathFault::Add, FastPathFault::Subtract, FastPathFault::Multiply,
                                    FastPathFault::Divide, FastPathFault::Digits}) {
    quorvix::injectedFastPathFault = fault;
    EXPECT_FALSE(quorvix::FastPathsAgree()) << static_cast<int>(fault);
  }
  quorvix::injectedFastPathFault = FastPathFault::None;
}

// Breaks division, then evaluates: exits 0 when no evaluator uses the fast
// forms and every digit is still the exports'.
[[noreturn]] void EvaluateWithDivisionBroken() {
  QuorvixLibrary::Get();
  quorvix::injectedFastPathFault = quorvix::FastPathFault::Divide;
  quorvix::Evaluator first;
  quorvix::Evaluator later;
  bool right = !first.fast() && !later.fast();
  std::mt19937 rng(5);
  std::string issue;
  for (int k = 0; k < 200; ++k) {
    const std::string formula = quorvix::SearchShapedFormula(rng);
    const quorvix::DrawValues draw = RandomDraw(rng, issue);
    const auto digits = first.Digits(quorvix::PreparedFormula(formula), draw);
    right = right && std::string(digits.begin(), digits.end()) == ViaExports(formula, draw, true);
  }
  std::exit(right ? 0 : 1);
}

TEST(FastPathsDeathTest, AFormBrokenAtStartUpLeavesTheProcessOnGmpAlone) {
  // A process of its own, whose first evaluator runs the check.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(EvaluateWithDivisionBroken(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
