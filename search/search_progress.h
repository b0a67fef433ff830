// search_progress.h: the search page's progress display.
//
// The bar is 688 pixels wide and filled on that scale; the label shows the
// share of the formulas tried in hundredths of a percent.
#ifndef MORVANE_SEARCH_SEARCH_PROGRESS_H
#define MORVANE_SEARCH_SEARCH_PROGRESS_H

#include <cstdint>
#include <string>

namespace morvane {

// processed / total in hundredths of a percent (10000 when complete).
int ProgressHundredths(std::uint64_t processed, std::uint64_t total);
// The label's text for a value in hundredths: "0 %", "12.34 %", "100 %".
std::string ProgressText(int hundredths);
// The bar's position on its 688-pixel scale, rounded half away from zero.
int ProgressBarPosition(std::uint64_t processed, std::uint64_t total);

}  // namespace morvane

#endif
