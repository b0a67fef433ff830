// Binds the calculator as the program does, in a process of its own, and
// evaluates one formula: exit code 0 when the program's own library answered.
#include <string>

#include "app/calculator_library.h"

int main() {
  morvane::QvInit(256);
  char value[16] = {};
  unsigned size = sizeof value;
  return morvane::QvGetResult("12i3", value, &size) && std::string(value) == "15" ? 0 : 3;
}
