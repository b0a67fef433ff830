// calculator_library.h: the formula calculator as the program calls it.
//
// The library file in the data directory is kept equal to the copy the
// program carries (written when missing, replaced when it holds other bytes
// or is a symbolic link or a special file) and loaded through the very
// descriptor whose bytes were checked, so nothing swapped in meanwhile is
// loaded. Every function is bound by name at its first call. A library or
// function that cannot be bound stops the program with a message that names
// both, followed by the reason when the file could not be had.
#ifndef MORVANE_APP_CALCULATOR_LIBRARY_H
#define MORVANE_APP_CALCULATOR_LIBRARY_H

#include <filesystem>
#include <functional>
#include <string>

namespace morvane {

inline constexpr const char* kCalculatorLibraryName = "libquorvix.so";

std::filesystem::path CalculatorLibraryPath();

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
