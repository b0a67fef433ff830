/*
 * Reads exchange files as bytes through a size-limited read of regular files and decodes them from
 * GBK or UTF-8 into UTF-8. Writing goes the other way, from UTF-8 to GBK, through an atomic file
 * write. Both readers share ReadBytes and then Decode. Every failure becomes a message for the
 * user in `error` together with a nullopt or false.
 */
#include "text_file.h"

#include <cerrno>
#include <new>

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

std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::string& error) {
  // errno is cleared so that a value left by earlier calls is not reported as this read's reason.
  errno = 0;
  FileReadFailure failure = FileReadFailure::None;
  std::optional<std::string> bytes = ReadRegularFile(path, kMaxExchangeFileBytes, failure);
  // Callers go by whether bytes holds a value; the failure kind only chooses the words of the
  // message.
  switch (failure) {
    case FileReadFailure::None:
      break;
    case FileReadFailure::System:
      error = "无法读取文件 " + Describe(path, errno);
      break;
    case FileReadFailure::NotRegular:
      error = "文件 " + path.string() + " 不是普通文件，未读取";
      break;
    case FileReadFailure::TooLarge:
      error = "文件 " + path.string() + " 大于256 MB，不是本程序的数据文件，未读取";
      break;
    case FileReadFailure::OutOfMemory:
      error = OutOfMemoryReading(path);
      break;
  }
  return bytes;
}

std::optional<std::string> Decode(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  // Only bad_alloc is turned into a message here; any other exception passes to the caller.
  try {
    std::optional<std::string> text = DecodeExchangeText(bytes);
    // A nullopt from the decoder means the bytes fit neither encoding.
    if (!text) error = "文件 " + path.string() + " 既不是GBK文本也不是UTF-8文本";
    return text;
  } catch (const std::bad_alloc&) {
    error = OutOfMemoryReading(path);
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> ReadExchangeText(const std::filesystem::path& path, std::string& error) {
  const std::optional<std::string> bytes = ReadBytes(path, error);
  if (!bytes) return std::nullopt;
  return Decode(path, *bytes, error);
}

std::optional<std::string> ReadExchangeTextToEndMark(const std::filesystem::path& path, std::string& error,
                                                     EndMark& mark) {
  const std::optional<std::string> bytes = ReadBytes(path, error);
  if (!bytes) return std::nullopt;
  // Neither byte is ever part of a GBK or a UTF-8 character, nor are the
  // blanks and line ends that may pad the rest.
  constexpr std::string_view kMarks("\0\x1A", 2);
  const std::size_t end = bytes->find_first_of(kMarks);
  mark.found = end != std::string::npos;
  // std::string(kMarks) keeps both mark bytes, the zero included, before the blanks are appended.
  // For example "abc\x1A\r\n" gives textAfter false, while "abc\0xyz" gives true.
  mark.textAfter =
      mark.found && bytes->find_first_not_of(std::string(kMarks) + " \t\r\n", end) != std::string::npos;
  // With no mark, end is npos and substr takes every byte.
  return Decode(path, std::string_view(*bytes).substr(0, end), error);
}

std::string OutOfMemoryReading(const std::filesystem::path& path) {
  return "内存不足，无法读取文件 " + path.string();
}

bool WriteExchangeText(const std::filesystem::path& path, std::string_view utf8, std::string& error) {
  // When any character has no GBK form, nothing is written and any earlier file stays as it was.
  const std::optional<std::string> gbk = Utf8ToGbk(utf8);
  if (!gbk) {
    error = "文本含有GBK无法表示的字符，未写入 " + path.string();
    return false;
  }
  return WriteGbkText(path, *gbk, error);
}

bool WriteGbkText(const std::filesystem::path& path, std::string_view gbk, std::string& error) {
  // errno is cleared for the same reason as in ReadBytes, so Describe reports this write's cause.
  errno = 0;
  if (!WriteFileAtomically(path, gbk)) {
    error = "无法写入文件 " + Describe(path, errno);
    return false;
  }
  return true;
}

}  // namespace morvane
