/*
 * Tests bits 1 to 49 in turn, so bits 0 and 50 to 63 never appear in the text.
 */
#include "number_groups.h"

namespace morvane {

std::string NumbersText(NumberSet numbers) {
  std::string text;
  for (int n = 1; n <= 49; ++n) {
    if ((numbers >> n & 1) == 0) continue;
    text += static_cast<char>('0' + n / 10);
    text += static_cast<char>('0' + n % 10);
    text += ' ';
  }
  return text;
}

}  // namespace morvane
