// Writes src/core/cp932_table.inc: the CP932 code page as the C library's
// iconv converts it, asked code by code, so that the program converts with a
// table built into it and loads no code-page module when it starts.
//
//   make_cp932_table > src/core/cp932_table.inc
//
// Decoding: every single byte and every two-byte code (each byte that iconv
// takes as the start of a longer code, followed by each byte).  Encoding:
// every Unicode code point.  The tests compare the table with iconv again.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

enum class Outcome { Char, Incomplete, Invalid };

// Converts `in` (all of it, as one character) with `cd`; the UTF-32 code
// point in `cp` when it is exactly one character.
Outcome DecodeOne(iconv_t cd, const std::string& in, uint32_t& cp) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char out[16];
    char* dst = out;
    size_t room = sizeof out;
    size_t rc = iconv(cd, &src, &left, &dst, &room);
    if (rc == static_cast<size_t>(-1)) return errno == EINVAL ? Outcome::Incomplete : Outcome::Invalid;
    if (left != 0 || dst - out != 4) return Outcome::Invalid;
    const auto* b = reinterpret_cast<const unsigned char*>(out);
    cp = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return Outcome::Char;
}

}  // namespace

int main() {
    iconv_t decode = iconv_open("UTF-32LE", "CP932");
    iconv_t encode = iconv_open("CP932", "UTF-32LE");
    if (decode == reinterpret_cast<iconv_t>(-1) || encode == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "make_cp932_table: iconv has no CP932\n");
        return 1;
    }
    constexpr uint32_t kInvalid = 0xFFFF, kLead = 0xFFFE;
    std::vector<uint32_t> single(256, kInvalid);
    std::vector<int> leads;
    for (int b = 0; b < 256; ++b) {
        uint32_t cp = 0;
        Outcome o = DecodeOne(decode, std::string(1, static_cast<char>(b)), cp);
        if (o == Outcome::Char && cp < 0x10000) single[static_cast<size_t>(b)] = cp;
        if (o == Outcome::Incomplete) {
            single[static_cast<size_t>(b)] = kLead;
            leads.push_back(b);
        }
    }
    std::vector<std::vector<uint32_t>> pairs;
    for (int lead : leads) {
        std::vector<uint32_t> row(256, kInvalid);
        for (int trail = 0; trail < 256; ++trail) {
            uint32_t cp = 0;
            std::string code{static_cast<char>(lead), static_cast<char>(trail)};
            if (DecodeOne(decode, code, cp) == Outcome::Char && cp < 0x10000) row[static_cast<size_t>(trail)] = cp;
        }
        pairs.push_back(row);
    }
    std::map<uint32_t, uint32_t> encoded;  // code point -> code (a lead byte in the high byte)
    std::vector<uint32_t> silent;          // code points converted to no bytes at all
    for (uint32_t cp = 0; cp < 0x110000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                      static_cast<char>((cp >> 16) & 0xFF), 0};
        iconv(encode, nullptr, nullptr, nullptr, nullptr);
        char* src = in;
        size_t left = 4;
        char out[8];
        char* dst = out;
        size_t room = sizeof out;
        if (iconv(encode, &src, &left, &dst, &room) == static_cast<size_t>(-1)) continue;
        const auto* b = reinterpret_cast<const unsigned char*>(out);
        long n = dst - out;
        if (n == 0) {  // converted to nothing
            silent.push_back(cp);
            continue;
        }
        if (cp > 0xFFFF || n > 2) {
            std::fprintf(stderr, "make_cp932_table: U+%04X gives %ld bytes\n", cp, n);
            return 1;
        }
        encoded[cp] = n == 1 ? b[0] : (b[0] << 8) | b[1];
    }

    std::printf("// The CP932 code page as iconv converts it, code by code.  Written by\n"
                "// src/core/tables/make_cp932_table.cpp; do not edit.\n\n");
    std::printf("// Single bytes: the code point, 0xFFFE for the first byte of a two-byte\n"
                "// code, 0xFFFF for a byte that is no character.\n");
    std::printf("inline constexpr uint16_t kCp932Single[256] = {");
    for (int b = 0; b < 256; ++b) std::printf("%s0x%04X,", b % 12 == 0 ? "\n    " : " ", single[static_cast<size_t>(b)]);
    std::printf("\n};\n\n// The first bytes of two-byte codes, in order.\ninline constexpr uint8_t kCp932Leads[%zu] = {",
                leads.size());
    for (size_t i = 0; i < leads.size(); ++i) std::printf("%s0x%02X,", i % 12 == 0 ? "\n    " : " ", leads[i]);
    std::printf("\n};\n\n// Two-byte codes: [lead's place in kCp932Leads][second byte], 0xFFFF for none.\n"
                "inline constexpr uint16_t kCp932Double[%zu][256] = {\n",
                leads.size());
    for (size_t l = 0; l < pairs.size(); ++l) {
        std::printf("    {  // 0x%02X", leads[l]);
        for (int t = 0; t < 256; ++t) std::printf("%s0x%04X,", t % 12 == 0 ? "\n        " : " ", pairs[l][static_cast<size_t>(t)]);
        std::printf("\n    },\n");
    }
    std::printf("};\n\n// Code point -> CP932 code (two-byte codes as lead << 8 | second byte),\n"
                "// sorted by code point.\ninline constexpr Cp932Code kCp932Encode[%zu] = {",
                encoded.size());
    size_t i = 0;
    for (const auto& [cp, code] : encoded) std::printf("%s{0x%04X, 0x%04X},", i++ % 6 == 0 ? "\n    " : " ", cp, code);
    std::printf("\n};\n\n// Code points that convert to no bytes at all, as ranges [first, last].\n");
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    for (uint32_t cp : silent) {
        if (!ranges.empty() && ranges.back().second + 1 == cp)
            ranges.back().second = cp;
        else
            ranges.emplace_back(cp, cp);
    }
    std::printf("inline constexpr uint32_t kCp932Silent[%zu][2] = {", ranges.size());
    for (const auto& [first, last] : ranges) std::printf("\n    {0x%04X, 0x%04X},", first, last);
    std::printf("\n};\n");
    iconv_close(decode);
    iconv_close(encode);
    return 0;
}
