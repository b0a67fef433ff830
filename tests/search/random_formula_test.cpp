#include "search/random_formula.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace morvane {
namespace {

bool IsOperandChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'g'); }
bool IsOperator(char c) { return c >= 'i' && c <= 'l'; }

// Reads a formula back into its drawn parts and checks the shape on the way:
// O1 P1 O2, then "h" P O for the middle terms, then O "h".
struct Shape {
  std::size_t operators = 0, blanks = 0;
  std::size_t lastRun = 0;  // the last two operands, which stand side by side
};

Shape ReadShape(const std::string& f) {
  Shape shape;
  std::size_t run = 0;
  for (std::size_t k = 0; k < f.size(); ++k) {
    const char c = f[k];
    if (IsOperandChar(c)) {
      ++run;
    } else if (IsOperator(c)) {
      ++shape.operators;
      // every operator but the first follows an "h"; the first follows an operand
      if (shape.operators == 1) {
        EXPECT_GE(run, 3u) << f;
      } else {
        EXPECT_EQ(f[k - 1], 'h') << f;
      }
      EXPECT_TRUE(k + 1 < f.size() && IsOperandChar(f[k + 1])) << f;
      run = 0;
    } else {
      EXPECT_EQ(c, 'h') << f;
      ++shape.blanks;
      if (k + 1 == f.size()) {
        shape.lastRun = run;
      } else {
        EXPECT_GE(run, 3u) << f;
        EXPECT_LE(run, 10u) << f;
      }
      run = 0;
    }
  }
  return shape;
}

TEST(RandomFormula, HasTheSearchShapeOverManySeeds) {
  std::map<std::size_t, int> termCounts;
  for (unsigned seed = 0; seed < 400; ++seed) {
    std::seed_seq seeds{seed, 17u};
    FormulaGenerator generator(seeds);
    for (int round = 0; round < 25; ++round) {
      const std::string f = generator.GenerateRandomFormula();
      ASSERT_GE(f.size(), 41u) << f;
      ASSERT_LE(f.size(), 152u) << f;
      ASSERT_TRUE(IsOperandChar(f.front())) << f;
      ASSERT_EQ(f.back(), 'h') << f;
      const Shape shape = ReadShape(f);
      const std::size_t terms = shape.operators + 1;
      ASSERT_GE(terms, 8u) << f;
      ASSERT_LE(terms, 12u) << f;
      ASSERT_EQ(shape.blanks, shape.operators) << f;
      ASSERT_GE(shape.lastRun, 6u) << f;
      ASSERT_LE(shape.lastRun, 20u) << f;
      ++termCounts[terms];
    }
  }
  EXPECT_EQ(termCounts.size(), 5u);  // every n from 8 to 12 occurs
}

TEST(RandomFormula, DrawsOperatorsAndCharactersWithTheirWeights) {
  std::seed_seq seeds{2024u};
  FormulaGenerator generator(seeds);
  std::map<char, int> operators, characters;
  const int draws = 160000;
  for (int k = 0; k < draws; ++k) ++operators[generator.RandomOperator()];
  std::string operand;
  for (int k = 0; k < 20000; ++k) {
    operand.clear();
    generator.AppendRandomOperand(operand);
    ASSERT_GE(operand.size(), 3u);
    ASSERT_LE(operand.size(), 10u);
    for (char c : operand) ++characters[c];
  }
  // plus 4 : minus 5 : times 3 : divided by 4 of 16
  const std::map<char, int> weights{{'i', 4}, {'j', 5}, {'k', 3}, {'l', 4}};
  ASSERT_EQ(operators.size(), 4u);
  for (const auto& [letter, weight] : weights)
    EXPECT_NEAR(operators[letter] / double(draws), weight / 16.0, 0.01) << letter;

  // Digits and letters are equally likely; then each one within its kind.
  int digits = 0, letters = 0;
  for (const auto& [c, n] : characters) {
    ASSERT_TRUE(IsOperandChar(c)) << c;
    (c <= '9' ? digits : letters) += n;
  }
  EXPECT_NEAR(digits / double(digits + letters), 0.5, 0.01);
  EXPECT_EQ(characters.size(), 17u);
  for (const auto& [c, n] : characters)
    EXPECT_NEAR(n / double(c <= '9' ? digits : letters), c <= '9' ? 0.1 : 1 / 7.0, 0.01) << c;
}

TEST(RandomFormula, GeneratorsWithDifferentSeedsDiffer) {
  std::seed_seq a{1u, 1u}, b{1u, 2u};
  FormulaGenerator first(a), second(b);
  int same = 0;
  for (int k = 0; k < 100; ++k) same += first.GenerateRandomFormula() == second.GenerateRandomFormula();
  EXPECT_EQ(same, 0);
}

}  // namespace
}  // namespace morvane
