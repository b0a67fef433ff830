// A formula's digits or value for one draw, two ways: through the exports,
// as the back-tests first did it (put the numbers in with QvStringReplace,
// append "l" + issue + "hl" + sum + "h", evaluate the text), and through
// the parse-once path. A failed evaluation gives "" digits and "<failed>".
#ifndef MORVANE_TESTS_EVALUATION_PATHS_H
#define MORVANE_TESTS_EVALUATION_PATHS_H

#include <algorithm>
#include <random>
#include <string>

#include "quorvix/prepared_formula.h"
#include "quorvix_library.h"

inline std::string ViaExports(const std::string& formula, const quorvix::DrawValues& draw, bool digits) {
  const auto& qv = QuorvixLibrary::Get();
  const char* from[] = {"a", "b", "c", "d", "e", "f", "g"};
  char numbers[7][3];
  const char* to[7];
  for (int k = 0; k < 7; ++k) {
    numbers[k][0] = static_cast<char>('0' + draw.numbers[k] / 10);
    numbers[k][1] = static_cast<char>('0' + draw.numbers[k] % 10);
    numbers[k][2] = '\0';
    to[k] = numbers[k];
  }
  std::string replaced(formula.size() * 2 + 1, '\0');
  unsigned size = static_cast<unsigned>(replaced.size());
  qv.stringReplace(formula.c_str(), from, to, 7, replaced.data(), &size);
  const std::string text =
      std::string(replaced.c_str()) + "l" + std::string(draw.issue) + "hl" + std::to_string(draw.sum) + "h";
  return digits ? qv.Distinct(text) : qv.Result(text);
}

inline std::string ViaPrepared(const std::string& formula, const quorvix::DrawValues& draw, bool digits) {
  QuorvixLibrary::Get();  // the precision, before the evaluator makes its numbers
  static thread_local quorvix::Evaluator evaluator;
  const quorvix::PreparedFormula prepared(formula);
  if (!digits) return evaluator.Value(prepared, draw).value_or("<failed>");
  const auto d = evaluator.Digits(prepared, draw);
  return std::string(d.begin(), std::find(d.begin(), d.end(), '\0'));
}

// Seven numbers from 1 to 49, a three-digit issue (held in issue) and the
// sum of the sixth and seventh numbers.
inline quorvix::DrawValues RandomDraw(std::mt19937& rng, std::string& issue) {
  quorvix::DrawValues draw;
  for (auto& n : draw.numbers) n = static_cast<std::uint8_t>(1 + rng() % 49);
  issue = std::to_string(1000 + rng() % 999).substr(1);
  draw.issue = issue;
  draw.sum = draw.numbers[5] + draw.numbers[6];
  return draw;
}

#endif
