#include "calculator_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "calculator/include/quorvix.h"
#include "platform/files/data_directory.h"
#include "platform/files/file_bytes.h"
#include "resources/embedded.h"

namespace morvane {

namespace {

std::mutex noticeMutex;
std::function<void(const std::string&)> bindingFailureNotice;

[[noreturn]] void StopUnbound(const char* function) {
  const std::string message =
      std::string("无法找到指定DLL库文件“") + kCalculatorLibraryName + "”中的输出命令“" + function + "”";
  std::function<void(const std::string&)> notice;
  {
    std::lock_guard lock(noticeMutex);
    notice = bindingFailureNotice;
  }
  if (notice)
    notice(message);
  else
    std::fprintf(stderr, "%s\n", message.c_str());
  // A stop without the orderly end: nothing more of the program may run.
  std::_Exit(EXIT_FAILURE);
}

// Loaded only once the file holds the program's own copy: a file that could
// not be replaced is never loaded, whatever it holds.
void* LibraryHandle() {
  static void* const handle =
      InstallCalculatorLibrary() ? dlopen(CalculatorLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  return handle;
}

template <typename Function>
Function Bind(const char* name) {
  void* handle = LibraryHandle();
  void* symbol = handle ? dlsym(handle, name) : nullptr;
  if (!symbol) StopUnbound(name);
  return reinterpret_cast<Function>(symbol);
}

}  // namespace

std::filesystem::path CalculatorLibraryPath() { return DataDirectory() / kCalculatorLibraryName; }

bool InstallCalculatorLibrary() { return EnsureFileBytes(CalculatorLibraryPath(), EmbeddedCalculatorLibrary()); }

void QvInit(int bits) {
  static const auto function = Bind<QvInitFn>("QvInit");
  function(bits);
}

void QvGetDistinct(const char* formula, char* out) {
  static const auto function = Bind<QvGetDistinctFn>("QvGetDistinct");
  function(formula, out);
}

bool QvGetResult(const char* formula, char* out, unsigned* size) {
  static const auto function = Bind<QvGetResultFn>("QvGetResult");
  return function(formula, out, size);
}

bool QvStringReplace(const char* text, const char** from, const char** to, int count, char* out,
                     unsigned* size) {
  static const auto function = Bind<QvStringReplaceFn>("QvStringReplace");
  return function(text, from, to, count, out, size);
}

void SetBindingFailureNotice(std::function<void(const std::string& message)> notice) {
  std::lock_guard lock(noticeMutex);
  bindingFailureNotice = std::move(notice);
}

}  // namespace morvane
