// Texts of the digit-order passes are read without being written out; the
// number must be exactly the one GMP reads from the whole text.
#include "long_text.h"

#include <random>
#include <string>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include "number.h"
#include "quorvix_library.h"

namespace {

using quorvix::LongText;

// The same limbs, not only the same value: later steps see every limb.
::testing::AssertionResult SameLimbs(mpf_srcptr a, mpf_srcptr b) {
  if (a->_mp_size != b->_mp_size || a->_mp_exp != b->_mp_exp)
    return ::testing::AssertionFailure() << "size " << a->_mp_size << "/" << b->_mp_size << " exp " << a->_mp_exp
                                         << "/" << b->_mp_exp;
  for (int k = 0; k < std::abs(a->_mp_size); ++k)
    if (a->_mp_d[k] != b->_mp_d[k]) return ::testing::AssertionFailure() << "limb " << k;
  return ::testing::AssertionSuccess();
}

std::string Digits(std::mt19937& rng, std::size_t count, bool leadingZeros) {
  std::string digits;
  for (std::size_t k = 0; k < count; ++k)
    digits += static_cast<char>('0' + (k == 0 && !leadingZeros ? 1 + rng() % 9 : rng() % 10));
  return digits;
}

std::string Written(const LongText& text) { return text.head + std::string(text.zeros, '0'); }

TEST(LongText, ReadsWhatGmpReadsFromTheWholeText) {
  QuorvixLibrary::Get();  // the precision
  std::mt19937 rng(4096);
  // Lengths below, around and far above what is written out, heads with
  // leading zeros (the first pass's text), heads that are all zeros, and a
  // second text of every size up to the first's.
  const std::size_t zeroCounts[] = {0, 1, 3, 20, 90, 4000, 4096, 5000, 20'000, 150'000};
  for (int round = 0; round < 400; ++round) {
    LongText first{Digits(rng, rng() % 4 == 0 ? 0 : 1 + rng() % 100, rng() % 5 == 0),
                   zeroCounts[rng() % std::size(zeroCounts)]};
    if (rng() % 10 == 0) first.head = std::string(1 + rng() % 30, '0');
    LongText second;
    if (rng() % 3 != 0)
      second = {Digits(rng, 1 + rng() % 100, false), std::min<std::uint64_t>(first.zeros, rng() % (first.zeros + 1))};
    quorvix::Number expected, written, read;
    mpf_set_ui(expected.get(), 7);  // an empty text leaves the number as it was
    mpf_set_ui(written.get(), 7);
    mpf_set_ui(read.get(), 7);
    mpf_set_str(expected.get(), (Written(first) + Written(second)).c_str(), 10);
    // As the exports read (short texts written out) and as the fast
    // evaluator reads (every text from its digits).
    ASSERT_TRUE(quorvix::ReadLongText(first, second, written.get()));
    ASSERT_TRUE(quorvix::ReadLongText(first, second, read.get(), 0));
    ASSERT_TRUE(SameLimbs(written.get(), expected.get()))
        << first.head << " +" << first.zeros << " zeros, " << second.head << " +" << second.zeros << " zeros";
    ASSERT_TRUE(SameLimbs(read.get(), expected.get()))
        << first.head << " +" << first.zeros << " zeros, " << second.head << " +" << second.zeros << " zeros";
  }
}

TEST(LongText, TooLittleWorkingPrecisionIsRefinedOrRefused) {
  QuorvixLibrary::Get();
  std::mt19937 rng(77);
  quorvix::Number probe;
  const unsigned long kept = (static_cast<unsigned long>(probe.get()->_mp_prec) + 2) * GMP_NUMB_BITS;
  for (int round = 0; round < 50; ++round) {
    const mpz_class d1(Digits(rng, 1 + rng() % 60, false)), d2(Digits(rng, 1 + rng() % 60, false));
    const std::uint64_t e2 = rng() % 20'000, e1 = 5000 + e2 + rng() % 20'000;
    mpz_class power1, power2;
    mpz_ui_pow_ui(power1.get_mpz_t(), 10, e1);
    mpz_ui_pow_ui(power2.get_mpz_t(), 10, e2);
    const mpz_class exact = d1 * power1 + d2 * power2;
    quorvix::Number expected, got;
    mpf_set_z(expected.get(), exact.get_mpz_t());
    // Starting from barely the kept limbs, doubling until the bounds agree.
    ASSERT_TRUE(quorvix::ReadWholeNumber(d1.get_mpz_t(), e1, d2.get_mpz_t(), e2, got.get(), kept + 8));
    EXPECT_TRUE(SameLimbs(got.get(), expected.get()));
    // Far too little, even doubled: refused, the number untouched.
    mpf_set_ui(got.get(), 7);
    EXPECT_FALSE(quorvix::ReadWholeNumber(d1.get_mpz_t(), e1, d2.get_mpz_t(), e2, got.get(), 1));
    EXPECT_EQ(mpf_cmp_ui(got.get(), 7), 0);
  }
}

}  // namespace
