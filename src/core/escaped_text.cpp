/*
 * Converts UTF-8 row text to CP932 and back. Characters with no CP932 form, control characters and
 * any "&" that starts "&#x" become hexadecimal "&#xH;" escapes, and RowTextToUtf8 turns valid
 * escapes back into characters after converting from CP932. Escaping the "&" of a literal "&#x"
 * keeps the round trip exact: "&#x41;" is written "&#x26;#x41;" and read back as "&#x41;".
 */
#include "core/escaped_text.h"

#include <cstdint>

#include "core/text.h"

namespace varnel {

namespace {

// Decodes one UTF-8 sequence at `i`; returns U+FFFD (and steps one byte) for
// a malformed one.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        cp = lead & 0x07;
    }
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong three- and four-byte forms and surrogate code points are rejected: one byte is
    // skipped and U+FFFD stands for it.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void AppendEscape(std::string& out, char32_t cp) { out += Fmt("&#x%X;", static_cast<unsigned>(cp)); }

// One non-ASCII character as CP932, or empty when it has no CP932 form.
std::string OneCharacter(char32_t cp) {
    std::string utf8;
    AppendUtf8(utf8, cp);
    std::string cp932 = Utf8ToCp932(utf8);
    // A lone "?" from the conversion is taken to mean no CP932 form.
    return cp932 == "?" ? std::string() : cp932;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The escape "&#xH;" at `i`: its code point and length, or 0.
size_t EscapeAt(std::string_view s, size_t i, char32_t& cp) {
    if (s.substr(i, 3) != "&#x") return 0;
    size_t k = i + 3;
    cp = 0;
    while (k < s.size() && k - (i + 3) < 6 && HexDigit(s[k]) >= 0) cp = cp * 16 + static_cast<char32_t>(HexDigit(s[k++]));
    if (k == i + 3 || k >= s.size() || s[k] != ';') return 0;
    // Zero, values above U+10FFFF and surrogates stay as literal text.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return 0;
    return k + 1 - i;
}

}  // namespace

std::string Utf8ToCp932Escaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    size_t singly = 0;  // up to here, characters convert one by one
    while (i < utf8.size()) {
        const size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x20 || cp == 0x7F) {
            AppendEscape(out, cp);
        } else if (cp == '&') {
            if (utf8.substr(start, 3) == "&#x")
                AppendEscape(out, cp);
            else
                out.push_back('&');
        } else if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else {
            // A run of non-ASCII characters converts at once when all of them
            // have a CP932 form; otherwise character by character.
            if (start >= singly) {
                size_t end = start;
                while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) ++end;
                std::string whole = Utf8ToCp932(utf8.substr(start, end - start));
                // The run holds only non-ASCII bytes, so any "?" in the result came from a failed
                // conversion.
                if (whole.find('?') == std::string::npos) {
                    out += whole;
                    i = end;
                    continue;
                }
                // Characters before end are then converted one at a time, without trying the run
                // again from each of them.
                singly = end;
            }
            // U+FFFD, including the one returned for a malformed byte, is always escaped as
            // "&#xFFFD;".
            std::string one = cp == 0xFFFD ? std::string() : OneCharacter(cp);
            if (one.empty())
                AppendEscape(out, cp);
            else
                out += one;
        }
    }
    return out;
}

std::string RowTextToUtf8(std::string_view cp932) {
    std::string utf8 = Cp932ToUtf8(cp932);
    // Without any "&#x" there is nothing to unescape, so the converted text is returned as it is.
    if (utf8.find("&#x") == std::string::npos) return utf8;
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t length = EscapeAt(utf8, i, cp);
        if (length == 0) {
            // Bytes that do not start a valid escape are copied unchanged.
            out.push_back(utf8[i++]);
            continue;
        }
        AppendUtf8(out, cp);
        i += length;
    }
    return out;
}

}  // namespace varnel
