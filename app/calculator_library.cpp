#include "calculator_library.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "calculator/include/quorvix.h"
#include "platform/files/data_directory.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_error.h"
#include "resources/embedded.h"

namespace morvane {

namespace {

std::mutex noticeMutex;
std::function<void(const std::string&)> bindingFailureNotice;

struct Library {
  void* handle = nullptr;
  std::string failure;  // why the file could not be had; empty when loaded or when dlopen refused it
};

// Loaded only from a descriptor of the file that holds the program's own
// copy: a file that could not be made so is never loaded, whatever it holds.
Library Load() {
  const std::filesystem::path path = CalculatorLibraryPath();
  const FileHandle file = OpenFileHolding(path, EmbeddedCalculatorLibrary());
  if (!file) return {nullptr, "无法写入“" + path.string() + "”：" + FileErrorReason(errno)};
  return {dlopen(file.procPath().c_str(), RTLD_NOW | RTLD_LOCAL), {}};
}

const Library& LoadedLibrary() {
  static const Library library = Load();
  return library;
}

[[noreturn]] void StopUnbound(const char* function) {
  std::string message =
      std::string("无法找到指定DLL库文件“") + kCalculatorLibraryName + "”中的输出命令“" + function + "”";
  if (!LoadedLibrary().failure.empty()) message += "\n（" + LoadedLibrary().failure + "）";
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

template <typename Function>
Function Bind(const char* name) {
  void* handle = LoadedLibrary().handle;
  void* symbol = handle ? dlsym(handle, name) : nullptr;
  if (!symbol) StopUnbound(name);
  return reinterpret_cast<Function>(symbol);
}

}  // namespace

std::filesystem::path CalculatorLibraryPath() { return DataDirectory() / kCalculatorLibraryName; }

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
