// KDDI camera-phone maker notes.
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Items of this note are keyed by (35 << 16) plus the tag, as 0x230000 below.
constexpr int32_t kKddi = 35;

TEST(Kddi, Values) {
    struct Case {
        const char* label;
        Entry entry;
        std::string name, text;
    } cases[] = {
        {"version", Undefined(0x0000, "0100"s), "バージョン", "0100"},
        {"version without NULs", Undefined(0x0000, "01\0\0"s), "バージョン", "01"},
        {"quality", Ascii(0x0001, "FINE"), "画質モード", "FINE "},
        {"quality with inner NULs", Ascii(0x0001, "A\0B"s, false), "画質モード", "A B"},
        {"quality as SHORT", Shorts(0x0001, {2}, true), "画質モード", "2"},
        {"unlabelled", Ascii(0x0002, "X"), "Unknown (0002)2,2", "X\0"s},
    };
    // NULs are handled per tag. The version drops its trailing NULs, so 01\0\0 gives 01. The
    // quality text turns each NUL into a space, its terminator included, so FINE gives "FINE ". An
    // unlabelled ASCII value keeps its NUL.
    for (const Case& c : cases) {
        // Each case is a one-entry Intel note walked as this code, and it must yield exactly one
        // item.
        TMakerResult r = NoteFile(true, {c.entry}).Walk(kKddi);
        ASSERT_EQ(r.Count, 1) << c.label;
        EXPECT_EQ(Items(r)[0].Name, c.name) << c.label;
        EXPECT_EQ(Items(r)[0].Info, c.text) << c.label;
    }
}

// Stored offsets count from the note's header, 8 bytes before the directory.
TEST(Kddi, OffsetsCountFromTheNoteHeader) {
    constexpr uint32_t kDirPos = 40;
    Bytes b(true);
    // The eight header bytes ("KDDI" and four zeros) start at 32, so the directory begins at 40.
    b.PadTo(kDirPos - 8);
    b.Str("KDDI").Zeros(4);
    b.U16(2);
    // Offsets 40 and 49 counted from the header at 32 land on 72 and 81, where the texts are
    // written. Counted from the directory they would land 8 bytes too far.
    b.U16(0x0000).U16(7).U32(9).U32(40);  // text at header + 40
    b.U16(0x0001).U16(2).U32(6).U32(49);  // text at header + 49
    b.U32(0);
    b.PadTo(kDirPos - 8 + 40);
    // "Version01" fills the nine bytes from 72, so "HIGH" starts exactly at 81.
    b.Str("Version01").Str("HIGH\0\0"s);
    TMakerResult r;
    Reader f = b.MakeReader();
    DecodeMakerNote(f, true, 0, kDirPos, kKddi, r);
    ASSERT_EQ(r.Count, 2);
    EXPECT_EQ(Items(r)[0], (Item{0x230000, "バージョン", "Version01"}));
    // Both NULs of "HIGH\0\0" show as spaces, and the keys are 0x23 << 16 plus the tag.
    EXPECT_EQ(Items(r)[1], (Item{0x230001, "画質モード", "HIGH  "}));
}

}  // namespace
}  // namespace varnel
