/*
 * Puts a done-of-total step count on a label and a bar.
 */
#include "favourites/progress.h"

#include <string>

namespace morvane {

void ShowProgress(ui::ProgressBar& bar, ui::Label& label, std::size_t done, std::size_t total) {
  if (total == 0) return;
  const std::string text = std::to_string(done * 100 / total) + " %";
  if (label.text() == text) return;
  label.setText(text);
  // Adding total, half of 2*total, rounds half up: 1 of 8 gives 1408/16 = 88.
  bar.setValue(static_cast<int>((done * 1400 + total) / (2 * total)));
}

}  // namespace morvane
