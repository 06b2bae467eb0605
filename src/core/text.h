// CP932 (Shift-JIS, Windows flavour) text handling.
//
// Every text of an analysis is a CP932 byte string held in std::string.
// Fixed texts are written in the source as UTF-8 literals and passed through
// Sj(), which converts them once and keeps the result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

// UTF-8 -> CP932.  Characters without a CP932 form become '?'.
std::string Utf8ToCp932(std::string_view utf8);
// UTF-16 code units -> CP932.  NUL units stay NUL bytes; units without a
// CP932 form (and lone surrogates) become '?'.
std::string Utf16ToCp932(std::u16string_view units);
// CP932 -> UTF-8 for display.  Bytes that are not valid CP932 become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);
// Appends the UTF-8 form of a code point (one to four bytes).
void AppendUtf8(std::string& out, uint32_t cp);

// A fixed UTF-8 text as CP932; the conversion is cached, so the reference
// stays valid for the life of the program.
const std::string& Sj(std::string_view utf8);

// printf-style formatting (the C locale: '.' is the decimal point).
std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The part of a text before its first NUL byte.
std::string_view BeforeNul(std::string_view text);

}  // namespace varnel
