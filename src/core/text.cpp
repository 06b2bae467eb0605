#include "core/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>

namespace varnel {

namespace {

// The length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// One iconv descriptor per direction, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; on an unconvertible sequence writes `replacement` and
    // skips `step` input bytes (0: one UTF-8 sequence).
    std::string Run(std::string_view in, std::string_view replacement, size_t step) {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char buffer[1024];
        while (left > 0) {
            char* dst = buffer;
            size_t room = sizeof buffer;
            size_t rc = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: replace and step over the offending input.
            out.append(replacement);
            size_t skip = std::min(step == 0 ? Utf8Length(static_cast<unsigned char>(*src)) : step, left);
            src += skip;
            left -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& ToCp932FromUtf8() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}
Converter& ToCp932FromUtf16() {
    thread_local Converter c("CP932", "UTF-16LE");
    return c;
}
Converter& ToUtf8FromCp932() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return ToCp932FromUtf8().Run(utf8, "?", 0);
}

std::string Utf16ToCp932(std::u16string_view units) {
    bool ascii = true;
    for (char16_t u : units)
        if (u >= 0x80) ascii = false;
    if (ascii) {
        std::string s;
        s.reserve(units.size());
        for (char16_t u : units) s.push_back(static_cast<char>(u));
        return s;
    }
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return ToCp932FromUtf16().Run(bytes, "?", 2);
}

std::string Cp932ToUtf8(std::string_view cp932) {
    if (IsAscii(cp932)) return std::string(cp932);
    return ToUtf8FromCp932().Run(cp932, "\xEF\xBF\xBD", 1);
}

const std::string& Sj(std::string_view utf8) {
    thread_local std::unordered_map<std::string, std::string> cache;
    auto it = cache.find(std::string(utf8));
    if (it == cache.end()) it = cache.emplace(std::string(utf8), Utf8ToCp932(utf8)).first;
    return it->second;
}

std::string Fmt(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string s;
    if (n > 0) {
        s.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(s.data(), s.size(), format, args);
        s.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return s;
}

std::string_view BeforeNul(std::string_view text) {
    size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace varnel
