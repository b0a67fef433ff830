// encoding.h: texts between UTF-8 (inside the program) and GBK (the files it
// exchanges with users, code page 936).
#ifndef MORVANE_PLATFORM_TEXT_ENCODING_H
#define MORVANE_PLATFORM_TEXT_ENCODING_H

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// GBK bytes to UTF-8; nullopt when the bytes are not GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK bytes; nullopt when the text is not UTF-8 or holds a
// character GBK cannot represent.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// UTF-8 to GBK bytes for a text that must go on whatever it holds: each
// character GBK cannot represent (and each byte that is no UTF-8) becomes
// "?", as a GBK text box shows it.
std::string Utf8ToGbkReplacing(std::string_view utf8);

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing cut off at the end).
bool IsValidUtf8(std::string_view bytes);

// The text of an exchange file as UTF-8: valid UTF-8 is taken as it is
// (without a leading byte-order mark), anything else is read as GBK.
// nullopt when it is neither.
std::optional<std::string> DecodeExchangeText(std::string_view bytes);

}  // namespace morvane

#endif
