// The calculator library bound by file name and function names, as the
// program binds it.
#ifndef MORVANE_TESTS_QUORVIX_LIBRARY_H
#define MORVANE_TESTS_QUORVIX_LIBRARY_H

#include <dlfcn.h>
#include <stdexcept>

#include <string>

#include "quorvix.h"

// Holds the four exports resolved by name from the shared library, so tests call the library the
// way the program does.
struct QuorvixLibrary {
  QvInitFn init = nullptr;
  QvGetDistinctFn getDistinct = nullptr;
  QvGetResultFn getResult = nullptr;
  QvStringReplaceFn stringReplace = nullptr;

  static const QuorvixLibrary& Get() {
    // Because this is a function-local static, the library is opened and initialised once per
    // process, even when threads call Get together. If the lambda throws, the static stays unset
    // and a later call tries again.
    static const QuorvixLibrary library = [] {
      QuorvixLibrary l;
      void* handle = dlopen(QUORVIX_LIBRARY, RTLD_NOW);
      if (!handle) throw std::runtime_error(dlerror());
      l.init = reinterpret_cast<QvInitFn>(dlsym(handle, "QvInit"));
      l.getDistinct = reinterpret_cast<QvGetDistinctFn>(dlsym(handle, "QvGetDistinct"));
      l.getResult = reinterpret_cast<QvGetResultFn>(dlsym(handle, "QvGetResult"));
      l.stringReplace = reinterpret_cast<QvStringReplaceFn>(dlsym(handle, "QvStringReplace"));
      // Any export that is not found makes Get throw, so callers never see a null pointer.
      if (!l.init || !l.getDistinct || !l.getResult || !l.stringReplace)
        throw std::runtime_error("missing export");
      // Tests that call Get only for its side effect rely on this initialisation having run.
      l.init(256);
      return l;
    }();
    return library;
  }

  // Uses two calls: the first, with a null buffer, only reports the size; the second fills the
  // string. The reported size counts one trailing byte, which resize drops.
  std::string Result(const std::string& formula) const {
    unsigned size = 0;
    getResult(formula.c_str(), nullptr, &size);
    std::string out(size, '\0');
    if (!getResult(formula.c_str(), out.data(), &size)) return "<failed>";
    out.resize(size - 1);
    return out;
  }

  std::string Distinct(const std::string& formula) const {
    // The zeroed buffer makes the returned string stop at the first NUL the export leaves.
    char out[11] = {};
    getDistinct(formula.c_str(), out);
    return out;
  }
};

#endif
