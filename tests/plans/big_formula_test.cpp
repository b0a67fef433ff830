#include "plans/big_formula.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "plans/big_decimal.h"

namespace morvane {
namespace {

std::string Text(std::string_view number) {
  const std::optional<BigDecimal> value = BigDecimal::FromText(number);
  return value ? value->Text() : "<no number>";
}

BigDecimal Value(std::string_view number) {
  const std::optional<BigDecimal> value = BigDecimal::FromText(number);
  EXPECT_TRUE(value) << number;
  return value.value_or(BigDecimal());
}

TEST(BigDecimal, TextInAndOut) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"0", "0"},          {"007", "7"},       {"12.", "12"},     {"3.50", "3.5"},   {"0.000", "0"},
      {"000.0100", "0.01"}, {"-5", "-5"},      {"-0.5", "-0.5"},  {"-12.30", "-12.3"},
      {"99999999999999999999999999999999999999.000000000000000000001",
       "99999999999999999999999999999999999999.000000000000000000001"},
      // what is no number
      {"", "<no number>"},   {"-", "<no number>"},    {"-0", "<no number>"},  {"-0.", "<no number>"},
      {"-05", "<no number>"}, {".5", "<no number>"},   {"+5", "<no number>"},  {" 5", "<no number>"},
      {"5 ", "<no number>"},  {"1.2.3", "<no number>"}, {"5-3", "<no number>"}, {"--5", "<no number>"},
      {"1e5", "<no number>"}, {"1@99999999", "<no number>"}, {"12x", "<no number>"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Text(in), out) << '"' << in << '"';
}

TEST(BigDecimal, ArithmeticAndComparison) {
  EXPECT_EQ((Value("0.1") + Value("0.2")).Text(), "0.3");
  EXPECT_EQ((Value("2") - Value("5")).Text(), "-3");
  EXPECT_EQ((Value("1.25") - Value("0.25")).Text(), "1");
  EXPECT_EQ((Value("1.5") * Value("2")).Text(), "3");
  EXPECT_EQ((Value("-0.5") * Value("-0.5")).Text(), "0.25");
  EXPECT_EQ((Value("1203") * Value("507")).Text(), "609921");
  EXPECT_LT(Value("-1"), Value("0.5"));
  EXPECT_GT(Value("10"), Value("9.99"));
  EXPECT_EQ(Value("1.50"), Value("1.5"));
  EXPECT_LT(Value("-2"), Value("-1.5"));
}

TEST(BigDecimal, DivisionPlaces) {
  struct Case {
    std::string_view dividend, divisor, quotient;
  };
  const std::vector<Case> cases = {
      {"609954", "125", "4879.632"},
      {"4879.632", "61", "79.99396721311475409836065573770491"},  // cut after 32 places
      {"1", "3", "0.33333333333333333333333333333333"},
      {"-1", "3", "-0.33333333333333333333333333333333"},  // toward zero
      {"11", "3.28571428571428571428571428571428", "3.3478260869565217391304347826087"},
      // a dividend of four groups of nine places keeps 36 places
      {"1.00000000000000000000000000000001", "7", "0.142857142857142857142857142857144285"},
      // places count as written, trailing zeros too: five groups keep 45
      {"1.0000000000000000000000000000000000000", "3", "0.333333333333333333333333333333333333333333333"},
      {"0", "7", "0"},
      {"7", "0", "0"},
      {"1000", "8", "125"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BigDecimal::Divide(Value(c.dividend), Value(c.divisor), 32).Text(), c.quotient)
        << c.dividend << " / " << c.divisor;
}

TEST(EvaluateFormulaBig, DigitsOfBothForms) {
  struct Case {
    std::string_view text, twoStage, tenDigits;  // empty: not checked
  };
  const std::vector<Case> cases = {
      // 25 × 4 = 100, − 30 = 70, ÷ 7 = 10
      {"25k4hj30hl7h", "10■324687", "0123649587"},
      // 609921, + 33, ÷ 125 = 4879.632, ÷ 61 cut after 32 places
      {"1203k0507hi33hl125hl61h", "7936214508■2568714093", "9367214508"},
      // 30 ÷ 10 and 30 − 10: the larger value first
      {"5k2hl30h", "31■10632758", ""},
      {"5k2hj30h", "20■64532178", ""},
      // 11 ÷ (23 ÷ 7)
      {"20i3hl7hl11h", "", "3478260951"},
      // a zero operand is skipped: 5, then 5 ÷ 3
      {"5k0hl3h", "16■53096148", ""},
      // leading zeros of operands are dropped
      {"0025k004hj030hl07h", "10■324687", "0123649587"},
      // a first segment without operator leaves no value; the next sets it
      {"hi12h", "12■384791052", ""},
      {"123hi12h", "12■384791052", ""},
      {"123", "12■39201578", "1236495870"},
      // no value at all
      {"", "12■39201578", "1236495870"},
      // 0 itself differs from no value
      {"5j5h", "01■351682094", "1236495870"},
  };
  for (const Case& c : cases) {
    if (!c.twoStage.empty()) {
      EXPECT_EQ(EvaluateFormulaBig(c.text, BigDigitsForm::TwoStage), c.twoStage) << '"' << c.text << '"';
    }
    if (!c.tenDigits.empty()) {
      EXPECT_EQ(EvaluateFormulaBig(c.text, BigDigitsForm::TenDigits), c.tenDigits) << '"' << c.text << '"';
    }
  }
}

// Operands with a sign, a point or other characters, as only a typed formula
// has them: whatever is no number counts as 0, and every text gives digits
// of both forms.
TEST(EvaluateFormulaBig, OperandsThatAreNoPlainNumber) {
  const auto twoStage = [](std::string_view text) { return EvaluateFormulaBig(text, BigDigitsForm::TwoStage); };
  const auto tenDigits = [](std::string_view text) { return EvaluateFormulaBig(text, BigDigitsForm::TenDigits); };

  // A formula whose value is n: n plus an empty operand.
  const auto ofValue = [](std::string_view n) { return std::string(n) + "i0"; };

  // -9 + 3 = -6: the two groups hold the digits of 6; the ten digits drop
  // the sign as the first byte, as they drop the first digit of 16
  EXPECT_EQ(twoStage("-9i3"), twoStage(ofValue("6")));
  EXPECT_EQ(tenDigits("-9i3"), tenDigits(ofValue("16")));
  // a value below zero goes on without its sign: |-6| + 4
  EXPECT_EQ(twoStage("-9i3hi4h"), twoStage(ofValue("10")));
  // "0.5" loses its leading zero and reads ".5", no number: 5 × 0 = 0
  EXPECT_EQ(twoStage("5k0.5h"), twoStage("5j5h"));
  // a written point stays: 12.5 × 2 = 25
  EXPECT_EQ(twoStage("12.5k2h"), twoStage(ofValue("25")));
  // GMP's exponent is no number here
  EXPECT_EQ(twoStage("1@99999999k5h"), twoStage("5j5h"));
  EXPECT_EQ(twoStage("5i1@99999999h"), twoStage(ofValue("5")));
  // an operand that is no number, handed on unchanged, ends as 0
  EXPECT_EQ(twoStage("k12xh"), twoStage("5j5h"));
  EXPECT_EQ(tenDigits("k12xh"), tenDigits("5j5h"));
  // ... but reads as a number again once its first byte is dropped before
  // the next segment: "5-3" becomes -3, and 4 + -3 = 1
  EXPECT_EQ(twoStage("k5-3hi4h"), twoStage(ofValue("1")));
  // a segment that ends with its operator: the missing operand is empty
  EXPECT_EQ(twoStage("5ih"), twoStage(ofValue("5")));
  EXPECT_EQ(twoStage("5kh"), twoStage(ofValue("5")));
  // segments without an operator letter are skipped
  EXPECT_EQ(twoStage("5k2hhxyzhi1h"), twoStage(ofValue("11")));

  for (std::string_view text : {"-9i3", "k12xh", "中文k5h", "5l0h", "0l0h", "hhhh", "h", "l", "5i"}) {
    const std::string digits = tenDigits(text);
    EXPECT_EQ(digits.size(), 10u) << text;
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << text;
    const std::string rounds = twoStage(text);
    EXPECT_NE(rounds.find("■"), std::string::npos) << text;
  }
}

TEST(EvaluateFormulaBig, HugeNumbersAndLongTexts) {
  // Thousands of digits evaluate exactly and at once.
  const std::string nines(5000, '9');
  const std::string product = EvaluateFormulaBig(nines + "k" + nines + "hl7h", BigDigitsForm::TenDigits);
  EXPECT_EQ(product.size(), 10u);

  // A long text stops as soon as a stop is requested: 200,000 additions to
  // a value of 90,000 digits.
  std::string longText = std::string(90'000, '9') + "i1h";
  for (int i = 0; i < 200'000; ++i) longText += "i1h";
  std::stop_source stop;
  std::string result = "unset";
  std::thread evaluation([&] { result = EvaluateFormulaBig(longText, BigDigitsForm::TwoStage, stop.get_token()); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  stop.request_stop();
  evaluation.join();
  EXPECT_EQ(result, "");
}

// Texts whose values would run to hundreds of thousands of digits and more,
// with work growing at every step: an operand or a value past 100,000
// digits makes the value 0, at once. Just below the bound the value is
// exact.
TEST(EvaluateFormulaBig, AbsurdValuesAreReadAsZero) {
  const auto nines = [](std::size_t n) { return std::string(n, '9'); };
  std::string chain = "9k9h";
  for (int i = 0; i < 200'000; ++i) chain += "k99999999h";
  struct Case {
    std::string text;
    std::string_view twoStage;  // those of 0 unless given
  };
  const Case cases[] = {
      // an operand longer than the bound
      {nines(100'001) + "k7h", {}},
      {"7k2hi" + nines(200'000) + "h", {}},
      // a product of 120,000 digits
      {nines(60'000) + "k2hk" + nines(60'000) + "h", {}},
      // 1.6 million digits, eight at a time
      {chain, {}},
      // 99,000 digits: (10^50000 - 1) × (10^49000 - 1)
      {nines(50'000) + "k" + nines(49'000) + "h", "9801■3210579684"},
  };
  const std::string zeroTwoStage = EvaluateFormulaBig("5j5h", BigDigitsForm::TwoStage);
  const std::string zeroTenDigits = EvaluateFormulaBig("5j5h", BigDigitsForm::TenDigits);
  for (const Case& c : cases) {
    const std::string shown = c.text.substr(0, 20) + "... (" + std::to_string(c.text.size()) + " bytes)";
    if (c.twoStage.empty()) {
      EXPECT_EQ(EvaluateFormulaBig(c.text, BigDigitsForm::TwoStage), zeroTwoStage) << shown;
      EXPECT_EQ(EvaluateFormulaBig(c.text, BigDigitsForm::TenDigits), zeroTenDigits) << shown;
    } else {
      EXPECT_EQ(EvaluateFormulaBig(c.text, BigDigitsForm::TwoStage), c.twoStage) << shown;
    }
  }
}

TEST(EvaluationText, PutsTheDrawIntoTheFormula) {
  EXPECT_EQ(EvaluationText("akbigld", {15, 7, 6, 13, 3, 38, 41}, "002"), "15k07i41l13l002hl79h");
  EXPECT_EQ(EvaluationText("25k4hj30h", {1, 2, 3, 4, 5, 6, 7}, "045"), "25k4hj30hl045hl13h");
  // upper-case letters and the operators stay
  EXPECT_EQ(EvaluationText("Aahijkl", {1, 2, 3, 4, 5, 6, 7}, "001"), "A01hijkll001hl13h");
  // the comprehensive favourites multiply
  EXPECT_EQ(EvaluationText("akbigld", {15, 7, 6, 13, 3, 38, 41}, "002", DrawSuffix::Multiply),
            "15k07i41l13k002hk79h");
}

TEST(OneNumberCandidate, NumberFromTheDigits) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"10■324687", "37"},          // byte 5 and the last byte
      {"37■820561", "20"},          // 81 is above 49: the first window, bytes 6 and 7
      {"25■304617", "37"},
      {"25■074196", "06"},
      {"25■874196", "25"},          // 86, then the window 74 gives 74 − 49
      {"25■805196", "05"},
      {"12340■756890", "26"},       // 00, then windows of separator bytes are passed over
      {"12■8999", "50"},            // 99 gives 50, which is no number of a draw
      {"12■0000", "00"},            // every window 00
      {"12■9490", "49"},            // a window of 49 stays
      {"123■456789", "?9"},         // byte 5 is a byte of the separator
      {"1234■567890", "?0"},
      {"1■2", ""},                  // too short to be read
  };
  for (const auto& [digits, candidate] : cases) EXPECT_EQ(OneNumberCandidate(digits), candidate) << digits;
}

}  // namespace
}  // namespace morvane
