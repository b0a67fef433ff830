// calculator_library.h: the formula calculator as the program calls it.
//
// The library file is written into the data directory from the copy the
// program carries and loaded from there; every function is bound by name at
// its first call. A library or function that cannot be bound stops the
// program with a message that names both.
#ifndef MORVANE_APP_CALCULATOR_LIBRARY_H
#define MORVANE_APP_CALCULATOR_LIBRARY_H

#include <filesystem>
#include <functional>
#include <string>

namespace morvane {

inline constexpr const char* kCalculatorLibraryName = "libquorvix.so";

std::filesystem::path CalculatorLibraryPath();

// Makes the library file in the data directory hold exactly the program's
// own copy: written when missing, replaced when its bytes differ, so a
// planted or stale library never runs. False when it cannot be written.
bool InstallCalculatorLibrary();

// The calculator's exports (see calculator/include/quorvix.h).
void QvInit(int bits);
void QvGetDistinct(const char* formula, char* out);
bool QvGetResult(const char* formula, char* out, unsigned* size);
bool QvStringReplace(const char* text, const char** from, const char** to, int count, char* out,
                     unsigned* size);

// Shows the message of a failed binding before the program stops; by default
// it goes to the standard error. The start-up puts up a message box instead.
void SetBindingFailureNotice(std::function<void(const std::string& message)> notice);

}  // namespace morvane

#endif
