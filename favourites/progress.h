// progress.h: the favourites' progress display: a whole percentage in a
// label and a bar on a scale of 0 to 700.
#ifndef MORVANE_FAVOURITES_PROGRESS_H
#define MORVANE_FAVOURITES_PROGRESS_H

#include <cstddef>

#include "platform/ui/controls.h"

namespace morvane {

// Shows `done` of `total` steps: the label reads the whole percentage and
// " %", the bar stands at done / total of 700, rounded half up. Both are
// written only when the label's text changes.
void ShowProgress(ui::ProgressBar& bar, ui::Label& label, std::size_t done, std::size_t total);

}  // namespace morvane

#endif
