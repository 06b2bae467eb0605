#include "core/escaped_text.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace varnel {
namespace {

// UTF-8 in, the row's CP932 bytes (shown as UTF-8 with the escapes as
// written), and back to the same UTF-8 for display.
TEST(EscapedText, CharactersOutsideCp932AreEscapedAndComeBackWhole) {
    struct Case {
        const char* utf8;
        const char* row;  // Cp932ToUtf8 of the row bytes
    } cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"日本語のタイトル", "日本語のタイトル"},
        {"Café Zoë", "Caf&#xE9; Zo&#xEB;"},
        {"© 2016", "&#xA9; 2016"},
        {"smile 😀!", "smile &#x1F600;!"},
        {"𠮷野家", "&#x20BB7;野家"},        // outside the code page, then inside
        {"line\nbreak\ttab", "line&#xA;break&#x9;tab"},
        {"a & b &amp; c", "a & b &amp; c"},  // an ampersand stays as it is...
        {"&#x41; literal", "&#x26;#x41; literal"},  // ...unless it would read as an escape
    };
    for (const Case& c : cases) {
        const std::string row = Utf8ToCp932Escaped(c.utf8);
        EXPECT_EQ(Cp932ToUtf8(row), c.row) << c.utf8;
        EXPECT_EQ(RowTextToUtf8(row), c.utf8) << c.utf8;
    }
}

TEST(EscapedText, MalformedInputAndEscapesThatAreNotOnes) {
    // Bytes that are not UTF-8 become U+FFFD, escaped.
    EXPECT_EQ(Utf8ToCp932Escaped("a\xFF" "b"), "a&#xFFFD;b");
    EXPECT_EQ(Utf8ToCp932Escaped("\xE3\x81"), "&#xFFFD;&#xFFFD;");
    // Only well-formed escapes naming a character are expanded.
    for (const char* kept : {"&#x;", "&#xZZ;", "&#x1234567;", "&#xD800;", "&#x0;", "&#x41", "&x41;"})
        EXPECT_EQ(RowTextToUtf8(kept), kept);
    EXPECT_EQ(RowTextToUtf8("&#x3042;&#x3a9;"), "あΩ");
    // CP932 text of the classic rows is converted as before.
    EXPECT_EQ(RowTextToUtf8(Sj("▼メイン情報")), "▼メイン情報");
}

}  // namespace
}  // namespace varnel
