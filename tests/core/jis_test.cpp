/*
 * Tests the JIS text helpers: converting one JIS X 0208 code pair to its Shift_JIS pair, decoding
 * text that switches between one- and two-byte modes by escape sequences, and decoding shift-out
 * and shift-in bytes read from a Reader. The same code gives the same bytes in every test, so 0x30
 * 0x21 becomes 0x88 0x9F throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "core/jis.h"

namespace varnel {
namespace {

// Builds a byte string from a list, allowing NUL and bytes above 0x7F.
std::string Str(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(JisToShiftJis, ConvertsOneCode) {
    struct Case {
        uint8_t j1, j2, s1, s2;
    };
    const std::vector<Case> cases{
        {0x30, 0x21, 0x88, 0x9F},  // 亜: even row
        {0x24, 0x22, 0x82, 0xA0},  // あ
        {0x21, 0x21, 0x81, 0x40},  // ideographic space: odd row, low trail
        {0x21, 0x60, 0x81, 0x80},  // odd row, trail above 0x5F skips 0x7F
        {0x5E, 0x7E, 0x9F, 0xFC},  // last code below the lead-byte gap
        {0x5F, 0x21, 0xE0, 0x40},  // first row above the gap
        {0x74, 0x26, 0xEA, 0xA4},  // last JIS X 0208 code 熙
        {0xFF, 0xFF, 0x30, 0x1F},  // out of range: taken modulo 256
    };
    for (const Case& c : cases) {
        // Each case checks the lead and trail bytes separately and prints the JIS pair in hex on
        // failure.
        auto [s1, s2] = JisToShiftJis(c.j1, c.j2);
        EXPECT_EQ(s1, c.s1) << std::hex << int(c.j1) << ' ' << int(c.j2);
        EXPECT_EQ(s2, c.s2) << std::hex << int(c.j1) << ' ' << int(c.j2);
    }
}

TEST(DecodeJisEscapes, SwitchesModesOnEscapes) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // One-byte mode copies bytes through. ESC $ plus any byte enters two-byte mode, and ESC ( B or
    // ESC ( J leaves it. Other escapes vanish without changing the mode, and an incomplete pair or
    // escape at the end is dropped.
    const std::vector<Case> cases{
        {"ESC $ B and ESC ( B", Str({0x1B, '$', 'B', 0x24, 0x22, 0x1B, '(', 'B', 'A'}), Str({0x82, 0xA0, 'A'})},
        {"ESC ( J returns to one byte", Str({0x1B, '$', 'B', 0x30, 0x21, 0x1B, '(', 'J', 'x'}),
         Str({0x88, 0x9F, 'x'})},
        {"ESC $ with any third byte", Str({0x1B, '$', '@', 0x30, 0x21}), Str({0x88, 0x9F})},
        {"another escape keeps the mode", Str({'a', 0x1B, '%', 'G', 'b'}), "ab"},
        {"plain text passes unchanged, NUL included", Str({'a', 0x00, 0xB1}), Str({'a', 0x00, 0xB1})},
        {"never returns to ASCII", Str({0x1B, '$', 'B', 0x24, 0x22, 0x24, 0x24}), Str({0x82, 0xA0, 0x82, 0xA2})},
        {"half a code at the end", Str({0x1B, '$', 'B', 0x24, 0x22, 0x24}), Str({0x82, 0xA0})},
        {"escape cut short", Str({'a', 0x1B}), "a"},
        {"escape cut short after its second byte", Str({'a', 0x1B, '$'}), "a"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeJisEscapes(c.in), c.out) << c.what;
}

TEST(DecodeJisShifts, ShiftCodesSelectTheMode) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int64_t n;
        std::string out;
        int64_t position;
    };
    // Bytes 0x0E and 0x0F switch to and from two-byte mode. n counts bytes from the start
    // position, but a pair begun before n is finished, so n = 2 ends at position 3. The position
    // stops at the file end, and a negative n reads nothing.
    const std::vector<Case> cases{
        {"shift out, code, shift in", {0x0E, 0x30, 0x21, 0x0F, 'A', 'Z'}, 5, Str({0x88, 0x9F, 'A'}), 5},
        {"NUL bytes are dropped in one-byte mode", {'a', 0x00, 'b'}, 3, "ab", 3},
        {"the last pair reaches one byte past n", {0x0E, 0x24, 0x22, 'x'}, 2, Str({0x82, 0xA0}), 3},
        {"a pair cut short by the file", {0x0E, 0x24}, 5, "", 2},
        {"n beyond the file", {'a', 'b'}, 1000, "ab", 2},
        {"negative n", {'a'}, -1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader f(c.file);
        EXPECT_EQ(DecodeJisShifts(f, c.n), c.out);
        // The position shows exactly how many bytes were consumed: with n = 5, the Z at offset 5
        // is left unread.
        EXPECT_EQ(f.Position(), c.position);
    }
}

}  // namespace
}  // namespace varnel
