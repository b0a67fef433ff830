#include "text_file.h"

#include <cerrno>

#include "encoding.h"
#include "lines.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_error.h"

namespace morvane {

namespace {

// The file and the system's reason, for a message box.
std::string Describe(const std::filesystem::path& path, int err) {
  return path.string() + "（" + FileErrorReason(err) + "）";
}

}  // namespace

std::optional<std::string> ReadExchangeText(const std::filesystem::path& path, std::string& error) {
  errno = 0;
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) {
    error = "无法读取文件 " + Describe(path, errno);
    return std::nullopt;
  }
  std::optional<std::string> text = DecodeExchangeText(*bytes);
  if (!text) error = "文件 " + path.string() + " 既不是GBK文本也不是UTF-8文本";
  return text;
}

bool WriteExchangeText(const std::filesystem::path& path, std::string_view utf8, std::string& error) {
  const std::optional<std::string> gbk = Utf8ToGbk(utf8);
  if (!gbk) {
    error = "文本含有GBK无法表示的字符，未写入 " + path.string();
    return false;
  }
  errno = 0;
  if (!WriteFileAtomically(path, *gbk)) {
    error = "无法写入文件 " + Describe(path, errno);
    return false;
  }
  return true;
}

}  // namespace morvane
