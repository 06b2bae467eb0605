// The maker-note walk: entry names, value positions, generic value texts and
// the bounds that keep a damaged note harmless.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Code 28 is walked and has no table, so every entry takes the generic text.
constexpr int32_t kPlain = 28;
constexpr int32_t kPlainKey = 28 << 16;

TEST(MakerNoteWalk, GenericTextsByType) {
    for (bool intel : {true, false}) {
        auto bytes = [&](auto fill) {
            Bytes b(intel);
            fill(b);
            return b.Data();
        };
        struct Case {
            const char* label;
            Entry entry;
            std::string text;
        } cases[] = {
            {"BYTE shows its first value", Typed(0x0101, 1, 3, {7, 8, 9}), "7"},
            {"ASCII keeps NULs and blanks", Typed(0x0102, 2, 6, {'A', 'B', ' ', 'C', 0, 'D'}), "AB C\0D"s},
            {"SHORT unsigned", Typed(0x0103, 3, 3, bytes([](Bytes& b) { b.U16(1).U16(65535).U16(40); })),
             "1,65535,40"},
            {"LONG signed", Typed(0x0104, 4, 2, bytes([](Bytes& b) { b.U32(0xFFFFFFFF).U32(5); })), "-1,5"},
            {"RATIONAL: later values cut to 16 bits",
             Typed(0x0105, 5, 2, bytes([](Bytes& b) { b.U32(1).U32(3).U32(65536 + 5).U32(10); })), "1/3,5/10"},
            {"RATIONAL: the first value in full", Typed(0x0106, 5, 1, bytes([](Bytes& b) { b.U32(0xFFFFFFFF).U32(0x10002); })),
             "-1/65538"},
            {"SSHORT", Typed(0x0108, 8, 2, bytes([](Bytes& b) { b.U16(0xFFFE).U16(3); })), "-2,3"},
            {"SLONG", Typed(0x0109, 9, 1, bytes([](Bytes& b) { b.U32(0xFFFFFFFE); })), "-2"},
            {"SRATIONAL in full",
             Typed(0x010A, 10, 2, bytes([](Bytes& b) { b.U32(0xFFFFFFFF).U32(3).U32(70000).U32(1); })),
             "-1/3,70000/1"},
            {"FLOAT is not shown", Typed(0x010B, 11, 1, {1, 2, 3, 4}), ""},
            {"SBYTE is not shown", Typed(0x010C, 6, 1, {1}), ""},
            {"DOUBLE is not shown", Typed(0x010D, 12, 1, std::vector<uint8_t>(8, 1)), ""},
            {"type 99 is not shown", Typed(0x010E, 99, 1, {1}), ""},
        };
        std::vector<Entry> entries;
        for (const Case& c : cases) entries.push_back(c.entry);
        TMakerResult r = NoteFile(intel, entries).Walk(kPlain);
        ASSERT_EQ(r.Count, static_cast<int32_t>(std::size(cases)));
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(r.Items[i].Info, cases[i].text) << cases[i].label << (intel ? " (Intel)" : " (Motorola)");
            EXPECT_EQ(r.Items[i].Tag, kPlainKey + cases[i].entry.Tag);
        }
    }
}

TEST(MakerNoteWalk, UnlabelledEntriesAreNamedByTagTypeAndCount) {
    TMakerResult r = NoteFile(true, {Typed(0x0E00, 7, 28, std::vector<uint8_t>(28, 0)),
                                     Typed(0xABCD, 3, 1, {1, 0})})
                         .Walk(kPlain);
    ASSERT_EQ(r.Count, 2);
    EXPECT_EQ(r.Items[0].Name, "Unknown (0E00)7,28");
    EXPECT_EQ(r.Items[1].Name, "Unknown (ABCD)3,1");
}

TEST(MakerNoteWalk, LongOfThousandOneValuesShowsItsSize) {
    std::vector<uint8_t> thousand(4000, 0);
    TMakerResult r = NoteFile(true, {AtOffset(0x0001, 4, 1001, 0xFFFFFF00), Typed(0x0002, 4, 1000, thousand)})
                         .Walk(kPlain);
    ASSERT_EQ(r.Count, 2);
    EXPECT_EQ(r.Items[0].Info, "4004Bytes");
    EXPECT_EQ(std::count(r.Items[1].Info.begin(), r.Items[1].Info.end(), ','), 999);
    EXPECT_EQ(r.Items[1].Info.substr(0, 4), "0,0,");
}

TEST(MakerNoteWalk, CountUsesOnlyItsLow16Bits) {
    Bytes v(true);
    v.U16(4).U16(5);
    Entry e = Typed(0x0001, 3, 0x10002, v.Data());
    TMakerResult r = NoteFile(true, {e}).Walk(kPlain);
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(r.Items[0].Info, "4,5");
    EXPECT_EQ(r.Items[0].Name, "Unknown (0001)3,2");
}

TEST(MakerNoteWalk, ValuesInTheFieldAndTheirOffsets) {
    // Motorola: a SHORT of count 1 takes the first 16 bits of its field, a
    // SHORT of count 2 is read at the field's position; an UNDEFINED value of
    // 4 bytes lies in the field, whose offset the text shows.
    NoteFile note(false, {Typed(0x0001, 3, 1, {0x00, 0x03, 0x00, 0x09}), Typed(0x0002, 3, 2, {0x00, 0x03, 0x00, 0x04}),
                          Typed(0x0003, 7, 4, {1, 2, 3, 4})},
                  /*base=*/4, /*dirAt=*/20);
    TMakerResult r = note.Walk(kPlain);
    ASSERT_EQ(r.Count, 3);
    EXPECT_EQ(r.Items[0].Info, "3");
    EXPECT_EQ(r.Items[1].Info, "3,4");
    EXPECT_EQ(r.Items[2].Info, "Offset:" + std::to_string(20 + 2 + 24 + 8 - 4));
}

// Value offsets by the note's layout.  The value "HELLO" sits where the
// layout says the stored offset 100 points.
TEST(MakerNoteWalk, StoredOffsetsCountFromTheLayoutsOrigin) {
    struct Case {
        int32_t code;
        size_t base;
        size_t dirAt;
        size_t valueAt;    // where the layout reads the value
        int64_t shown;     // the offset the text shows
    } cases[] = {
        {kPlain, 4, 30, 4 + 100, 100},                  // relative to the base
        {27, 4, 30, 30 - 8 + 100, 30 - 8 + 100 - 4},    // from the header 8 bytes before the directory
        {35, 4, 30, 30 - 8 + 100, 30 - 8 + 100 - 4},
        {12, 12, 52, 52 + 100 - 12, 52 + 100 - 24},     // directory position + offset - 2 x base
    };
    for (const Case& c : cases) {
        NoteFile note(true, {AtOffset(0x0001, 2, 5, 100), AtOffset(0x0002, 7, 5, 100)}, c.base, c.dirAt);
        note.Data.PadTo(c.valueAt);
        note.Data.Str("HELLO").Zeros(8);
        TMakerResult r = note.Walk(c.code);
        ASSERT_EQ(r.Count, 2) << c.code;
        EXPECT_EQ(r.Items[0].Info, "HELLO") << c.code;
        EXPECT_EQ(r.Items[1].Info, "Offset:" + std::to_string(c.shown)) << c.code;
    }
}

// FUJIFILM offsets count from the note's start, wherever the TIFF header
// lies: here a JFIF segment puts it at 30 rather than 12.
TEST(MakerNoteWalk, FujifilmOffsetsCountFromTheNoteStart) {
    for (size_t base : {12u, 30u}) {
        const size_t noteAt = base + 60;
        Bytes b(true);
        b.PadTo(noteAt);
        b.Str("FUJIFILM").U32(12);
        AppendDirectory(b, base, {AtOffset(0x1000, 2, 5, 100), AtOffset(0x1001, 7, 5, 100)});
        b.PadTo(noteAt + 100);
        b.Str("HELLO").Zeros(8);
        TMakerResult r;
        Reader f = b.MakeReader();
        DecodeMakerNote(f, true, static_cast<int32_t>(base), static_cast<int32_t>(noteAt + 12), 12, r);
        ASSERT_EQ(r.Count, 2) << base;
        EXPECT_EQ(r.Items[0].Info, "HELLO") << base;
        EXPECT_EQ(r.Items[1].Info, "Offset:" + std::to_string(noteAt + 100 - base)) << base;
    }
}

TEST(MakerNoteWalk, EmbeddedHeaderNotesAreKeyedAsTheHeaderlessLayout) {
    TMakerResult r = NoteFile(false, {Typed(0x0002, 3, 2, {0, 0, 0x01, 0x90})}, 0, 30).Walk(27);
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(r.Items[0].Tag, 0x60002);
}

TEST(MakerNoteWalk, EntryLimits) {
    auto shorts = [](int n) {
        std::vector<Entry> entries;
        for (int i = 0; i < n; ++i) entries.push_back(Shorts(static_cast<uint16_t>(i), {static_cast<uint32_t>(i)}, true));
        return entries;
    };
    EXPECT_EQ(NoteFile(true, shorts(501)).Walk(kPlain).Count, 0);

    // 500 entries are walked; the record keeps the first 101 items, and
    // later entries still record their blocks (here a PrintIM offset).
    std::vector<Entry> many = shorts(500);
    many[300] = Typed(0x0E00, 7, 8, std::vector<uint8_t>(8, 0));
    std::sort(many.begin(), many.end(), [](const Entry& a, const Entry& b) { return a.Tag < b.Tag; });
    TMakerResult r = NoteFile(true, many).Walk(6);
    EXPECT_EQ(r.Count, kMaxItems);
    EXPECT_EQ(r.Items[100].Tag, 0x60000 + 100);
    EXPECT_NE(r.PrintIMOffset, 0);
}

TEST(MakerNoteWalk, SonyNoteEndsAtAnEntryTypeAbove30) {
    std::vector<Entry> entries = {Shorts(1, {1}, true), Typed(2, 31, 1, {0}), Shorts(3, {3}, true)};
    EXPECT_EQ(NoteFile(true, entries).Walk(17).Count, 1);
    EXPECT_EQ(NoteFile(true, entries).Walk(kPlain).Count, 3);
}

TEST(MakerNoteWalk, ClearsItsFieldsAndKeepsThePreview) {
    TMakerResult r;
    r.Count = 7;
    r.PrintIMOffset = 1;
    r.ThumbIFDOffset = 2;
    r.SubOffset = 3;
    r.SubValue = 21;
    r.NestedCount = 2;
    r.LensShortFocal = 4;
    r.LensLongFocal = 5;
    r.PreviewPos = 6;
    r.PreviewLength = 7;
    NoteFile note(true, {Shorts(1, {1}, true)});
    Reader f = note.Data.MakeReader();
    DecodeMakerNote(f, true, note.Base, note.DirPos, kPlain, r);
    EXPECT_EQ(r.Count, 1);
    EXPECT_EQ(r.PrintIMOffset, 0);
    EXPECT_EQ(r.ThumbIFDOffset, 0);
    EXPECT_EQ(r.SubOffset, 0);
    EXPECT_EQ(r.LensShortFocal, 0);
    EXPECT_EQ(r.LensLongFocal, 0);
    EXPECT_EQ(r.SubValue, 21);
    EXPECT_EQ(r.NestedCount, 0);
    EXPECT_EQ(r.PreviewPos, 6);
    EXPECT_EQ(r.PreviewLength, 7);
}

TEST(MakerNoteWalk, DamagedNotesStayHarmless) {
    // Offsets far outside the file, counts at their largest, a directory
    // beyond the end and an entry table cut short by the end of the file.
    NoteFile wild(true, {AtOffset(0x0001, 3, 0xFFFF, 0xFFFFFFF0), AtOffset(0x0002, 2, 0xFFFF, 0x7FFFFFFF),
                         AtOffset(0x0003, 5, 0xFFFF, 0x80000000), AtOffset(0x0004, 4, 1000, 0xFFFFFFFF)});
    TMakerResult r = wild.Walk(kPlain);
    ASSERT_EQ(r.Count, 4);
    EXPECT_EQ(r.Items[0].Info, "");
    EXPECT_EQ(r.Items[1].Info, "");

    TMakerResult beyond;
    Reader f = wild.Data.MakeReader();
    DecodeMakerNote(f, true, 0, 1 << 30, kPlain, beyond);
    EXPECT_EQ(beyond.Count, 0);

    Bytes cut(true);
    cut.Zeros(8).U16(40).U16(1).U16(3).U32(1).U16(9);  // 40 entries announced, one and a half present
    Reader g = cut.MakeReader();
    TMakerResult partial;
    DecodeMakerNote(g, true, 0, 8, kPlain, partial);
    EXPECT_EQ(partial.Count, 40);
    EXPECT_EQ(partial.Items[0].Info, "9");
}

}  // namespace
}  // namespace varnel
