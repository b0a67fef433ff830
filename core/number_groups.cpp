#include "number_groups.h"

namespace morvane {

std::string NumberGroup::Text() const {
  std::string text;
  for (int n = 1; n <= 49; ++n) {
    if (!Contains(n)) continue;
    text += static_cast<char>('0' + n / 10);
    text += static_cast<char>('0' + n % 10);
    text += ' ';
  }
  return text;
}

}  // namespace morvane
