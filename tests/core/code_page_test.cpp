// The built-in CP932 tables against the C library's iconv: every code, every
// code point, and strings of mixed, broken and hostile input, converted both
// ways, must come out exactly as iconv converts them (with the same
// replacement characters and the same steps over what cannot be converted).
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <map>
#include <random>
#include <string>

#include "core/text.h"

namespace varnel {
namespace {

// iconv over the whole input; on a failure `replacement` is written and
// `step` bytes are skipped (0: the length of the UTF-8 sequence's lead).
std::string ByIconv(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    size_t step) {
    // One descriptor per direction for the whole test program, closed at
    // its end.
    struct Descriptors {
        std::map<std::pair<std::string, std::string>, iconv_t> Open;
        ~Descriptors() {
            for (auto& [directions, cd] : Open)
                if (cd != nullptr && cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        }
    };
    static Descriptors opened;
    iconv_t& cd = opened.Open[{to, from}];
    if (cd == nullptr) cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buffer[1024];
    while (left > 0) {
        char* dst = buffer;
        size_t room = sizeof buffer;
        size_t rc = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        out.append(replacement);
        auto lead = static_cast<unsigned char>(*src);
        size_t utf8 = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? (lead < 0xF0 ? 3 : 1) : lead >= 0xC0 ? 2 : 1;
        size_t skip = std::min(step == 0 ? utf8 : step, left);
        src += skip;
        left -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::string IconvToUtf8(std::string_view cp932) { return ByIconv("UTF-8", "CP932", cp932, "\xEF\xBF\xBD", 1); }
std::string IconvFromUtf8(std::string_view utf8) { return ByIconv("CP932", "UTF-8", utf8, "?", 0); }
std::string IconvFromUtf16(std::u16string_view units) {
    std::string bytes;
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return ByIconv("CP932", "UTF-16LE", bytes, "?", 2);
}

std::string Utf8Of(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

TEST(CodePage, EveryCodeDecodesAsIconvDecodesIt) {
    // Each code between two ASCII letters, so that a lead byte's second byte
    // and a stray byte's neighbour are both seen.
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            std::string code{'a', static_cast<char>(first), static_cast<char>(second), 'z'};
            ASSERT_EQ(Cp932ToUtf8(code), IconvToUtf8(code)) << std::hex << first << ' ' << second;
        }
        std::string alone{static_cast<char>(first)};
        ASSERT_EQ(Cp932ToUtf8(alone), IconvToUtf8(alone)) << std::hex << first;
    }
}

TEST(CodePage, EveryCodePointEncodesAsIconvEncodesIt) {
    for (uint32_t cp = 0; cp < 0x110000; cp += cp < 0x10000 ? 1 : 0x3F) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        std::string utf8 = Utf8Of(cp) + "x";
        ASSERT_EQ(Utf8ToCp932(utf8), IconvFromUtf8(utf8)) << std::hex << cp;
    }
    for (uint32_t cp : {0xE0000u, 0xE0041u, 0xE007Fu, 0xE0080u, 0x1F600u}) {  // tags convert to nothing
        std::string utf8 = Utf8Of(cp);
        utf8.insert(utf8.begin(), 'a');
        utf8 += 'b';
        EXPECT_EQ(Utf8ToCp932(utf8), IconvFromUtf8(utf8)) << std::hex << cp;
    }
    for (uint32_t unit = 0; unit < 0x10000; ++unit) {
        std::u16string units{u'a', static_cast<char16_t>(unit), u'b'};
        ASSERT_EQ(Utf16ToCp932(units), IconvFromUtf16(units)) << std::hex << unit;
    }
}

TEST(CodePage, MixedAndBrokenInputConvertsAsIconvConvertsIt) {
    std::mt19937 random(24);
    // Pieces that make interesting neighbours: valid and invalid lead and
    // second bytes, overlong, truncated and surrogate UTF-8, emoji, tags.
    const std::string pieces8[] = {"A",        "\x81",     "\x82\xA0", "\xE3\x81\x82", "\xE3\x81", "\xC0\xAF",
                                   "\xED\xA0\x80", "\xF0\x9F\x98\x80", "\xF3\xA0\x80\x81", "\xFF", "\x80",
                                   "\xDF",     "\xA0",     "\xFC\xFC", "\xF0\x40", "\x81\x7F", std::string(1, '\0'),
                                   "\xC2",     "\xF4\x90\x80\x80", "\xEF\xBB\xBF", "\xE2\x80\x94", "\xEF\xBD\x9E"};
    const char16_t pieces16[] = {u'A', 0x3042, 0xD83D, 0xDE00, 0xDB40, 0xDC41, 0xFEFF, 0xFFFE, 0, 0x2015, 0xFF5E, 0xE000};
    for (int round = 0; round < 20000; ++round) {
        std::string bytes, utf8;
        std::u16string units;
        int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) {
            bytes += static_cast<char>(random() % 256);
            utf8 += pieces8[random() % std::size(pieces8)];
            units += pieces16[random() % std::size(pieces16)];
        }
        ASSERT_EQ(Cp932ToUtf8(bytes), IconvToUtf8(bytes));
        ASSERT_EQ(Cp932ToUtf8(utf8), IconvToUtf8(utf8));
        ASSERT_EQ(Utf8ToCp932(utf8), IconvFromUtf8(utf8));
        ASSERT_EQ(Utf8ToCp932(bytes), IconvFromUtf8(bytes));
        ASSERT_EQ(Utf16ToCp932(units), IconvFromUtf16(units));
    }
}

}  // namespace
}  // namespace varnel
