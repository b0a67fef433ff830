// round_figures.h: a figure measured over several rounds, told as its
// median with the middle half of the rounds and all of them, or, when the
// middle half strays more than a tenth from the median, as the range alone
// with the word that it is not stable: one number would then say more than
// the machine measured.
#ifndef MORVANE_BENCHMARKS_ROUND_FIGURES_H
#define MORVANE_BENCHMARKS_ROUND_FIGURES_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace morvane::bench {

inline constexpr double kSteadyWithin = 0.10;

inline std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : "%.2f", value);
  return text;
}

inline std::string Figure(std::vector<double> rounds) {
  if (rounds.empty()) return "no rounds";
  std::sort(rounds.begin(), rounds.end());
  const std::size_t n = rounds.size(), quarter = (n - 1) / 4;
  const double median = n % 2 ? rounds[n / 2] : (rounds[n / 2 - 1] + rounds[n / 2]) / 2;
  const double low = rounds[quarter], high = rounds[n - 1 - quarter];
  const std::string spread = "middle half " + Number(low) + " to " + Number(high) + ", all " + Number(rounds.front()) +
                             " to " + Number(rounds.back());
  if (low < median * (1 - kSteadyWithin) || high > median * (1 + kSteadyWithin))
    return "not stable on this machine now (" + spread + ")";
  return Number(median) + " (" + spread + ")";
}

// Each round's a over its b.
inline std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (std::size_t r = 0; r < a.size() && r < b.size(); ++r) ratios.push_back(a[r] / b[r]);
  return ratios;
}

}  // namespace morvane::bench

#endif
