#include "encoding.h"

#include <iconv.h>

#include <cerrno>

namespace morvane {

namespace {

constexpr const char* kGbk = "CP936";
constexpr const char* kUtf8 = "UTF-8";

// Converts the whole input or nothing: any invalid or incomplete sequence,
// or a character the target cannot hold, fails the conversion.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  std::string out;
  out.resize(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());  // iconv's interface is not const-correct
  std::size_t srcLeft = in.size();
  std::size_t written = 0;
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = out.data() + written;
    std::size_t dstLeft = out.size() - written;
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    written = out.size() - dstLeft;
    if (r != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    ok = false;  // EILSEQ or EINVAL
    break;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(written);
  return out;
}

}  // namespace

std::optional<std::string> GbkToUtf8(std::string_view gbk) { return Convert(kUtf8, kGbk, gbk); }

std::optional<std::string> Utf8ToGbk(std::string_view utf8) { return Convert(kGbk, kUtf8, utf8); }

std::string Utf8ToGbkReplacing(std::string_view utf8) {
  if (std::optional<std::string> whole = Utf8ToGbk(utf8)) return *std::move(whole);
  // Character by character: a UTF-8 sequence is its lead byte and the
  // continuation bytes (10xxxxxx) after it.
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t end = i + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    const std::optional<std::string> one = Utf8ToGbk(utf8.substr(i, end - i));
    out += one ? *one : std::string("?");
    i = end;
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return Convert("UTF-32LE", kUtf8, bytes).has_value();
  return true;  // plain ASCII
}

std::optional<std::string> DecodeExchangeText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    return std::string(bytes);
  }
  return GbkToUtf8(bytes);
}

}  // namespace morvane
