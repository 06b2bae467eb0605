/*
 * Checks that Sj turns fixed UTF-8 texts into their Shift JIS bytes and hands back a cached
 * string. It also checks the CP932 conversions, with their replacement characters, and the Fmt and
 * BeforeNul helpers.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(Text, FixedTextsBecomeShiftJis) {
    EXPECT_EQ(Sj("エラー"), "\x83\x47\x83\x89\x81\x5B");
    EXPECT_EQ(Sj("▼"), "\x81\xA5");
    EXPECT_EQ(Sj("°"), "\x81\x8B");
    EXPECT_EQ(Sj("±"), "\x81\x7D");
    EXPECT_EQ(Sj("ﾟ"), "\xDF");
    EXPECT_EQ(Sj("１"), "\x82\x50");
    EXPECT_EQ(Sj("メーカー名").size(), 10u);
    // The same text returns a reference to the same stored string each time, so callers may keep
    // the reference.
    EXPECT_EQ(&Sj("▼"), &Sj("▼"));
}

TEST(Text, RoundTripsAndReplacements) {
    EXPECT_EQ(Cp932ToUtf8(Sj("▼メイン情報")), "▼メイン情報");
    EXPECT_EQ(Utf16ToCp932(u"A\u3042"), "A\x82\xA0");
    // An embedded NUL is converted like any other character and does not end the text.
    EXPECT_EQ(Utf16ToCp932(std::u16string(u"A\0B", 3)), std::string("A\0B", 3));
    EXPECT_EQ(Utf16ToCp932(u"\xD800x"), "?x");            // lone surrogate
    EXPECT_EQ(Utf8ToCp932("\xF0\x9F\x98\x80!"), "?!");   // no CP932 form
    EXPECT_EQ(Cp932ToUtf8("\x81"), "\xEF\xBF\xBD");       // a lead byte alone
}

TEST(Text, FormattingHelpers) {
    // Fmt takes printf-style formats, so 2.85 with %2.1f rounds to 2.9.
    EXPECT_EQ(Fmt("%2.1f|%04X|%s", 2.85, 0xFFE5, "x"), "2.9|FFE5|x");
    EXPECT_EQ(BeforeNul(std::string("AB\0C", 4)), "AB");
    EXPECT_EQ(BeforeNul("ABC"), "ABC");
}

}  // namespace
}  // namespace varnel
