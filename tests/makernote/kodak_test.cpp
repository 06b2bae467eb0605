// The Kodak Meta directories: special effects (code 22) and borders and the
// other directories (code 23), on their own and inside a JPEG's Meta segment.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/analysis_fixtures.h"
#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Both codes are walked through the same NoteFile helper; only the labels and value tables differ.
constexpr int32_t kEffects = 22;
constexpr int32_t kOther = 23;

// The UTF-16 bytes of an ASCII text.
std::string Utf16(std::string_view text, bool intel) {
    // Each char becomes one two-byte unit with a zero high byte, in the note's order. Intel gives
    // "AB" as 41 00 42 00 and Motorola as 00 41 00 42, so only ASCII texts come out as meant.
    std::string bytes;
    for (char c : text) {
        bytes += intel ? c : '\0';
        bytes += intel ? '\0' : c;
    }
    return bytes;
}

// The case carries its own code and byte order, so one list can mix both directories and both
// orders.
struct Case {
    const char* label;
    int32_t code;
    bool intel;
    Entry entry;
    std::string name;
    std::string text;
};

void ExpectTexts(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // Each case is walked as its own one-entry note and must produce exactly one item.
        TMakerResult r = NoteFile(c.intel, {c.entry}).Walk(c.code);
        ASSERT_EQ(r.Count, 1) << c.label;
        EXPECT_EQ(Items(r)[0].Name, c.name) << c.label;
        EXPECT_EQ(Items(r)[0].Info, c.text) << c.label;
    }
}

TEST(KodakMeta, SpecialEffects) {
    // Four BYTE values 1,0,0,0 show reversed in an Intel note and as stored in a Motorola note. An
    // UNDEFINED version drops its NUL. Type numbers 0 to 8 are named and 9 is unknown. A LONG type
    // gets the generic text instead of a name.
    ExpectTexts({
        {"version, Intel", kEffects, true, Typed(0x0000, 1, 4, {1, 0, 0, 0}), "エフェクトバージョン", "0.0.0.1"},
        {"version, Motorola", kEffects, false, Typed(0x0000, 1, 4, {1, 0, 0, 0}), "エフェクトバージョン", "1.0.0.0"},
        {"version as text", kEffects, true, Undefined(0x0000, "01\0 0"s), "エフェクトバージョン", "01 0"},
        {"name", kEffects, true, Undefined(0x0001, "ASCII\0\0\0Sepia"s), "エフェクト名", "Sepia"},
        {"type as a number", kEffects, true, Shorts(0x0002, {3}, true), "エフェクトの種類", "ENHANCED CONTRAST"},
        {"type none", kEffects, false, Shorts(0x0002, {0}, false), "エフェクトの種類", "未適用"},
        {"type last", kEffects, true, Shorts(0x0002, {8}, true), "エフェクトの種類", "STAMP FOR COLORING BOOK"},
        {"type unknown", kEffects, true, Shorts(0x0002, {9}, true), "エフェクトの種類", "Unknown (9)"},
        {"type as text", kEffects, true, Undefined(0x0002, "UNICODE\0"s + Utf16("ABC", true)), "エフェクトの種類",
         "ABC"},
        {"type as LONG keeps the generic text", kEffects, true, Longs(0x0002, {3}, true), "エフェクトの種類", "3"},
        {"unlabelled", kEffects, true, Shorts(0x0003, {3}, true), "Unknown (0003)3,1", "3"},
    });
}

TEST(KodakMeta, BordersAndOtherDirectories) {
    // The two version bytes 0x0A and 0x10 show in hex and reversed in Intel order, giving 10.A. As
    // UNDEFINED, the version and the mask show only where the value lies. Border ID 0 and
    // watermark type 3 both give 不明, and values outside the tables give Unknown.
    ExpectTexts({
        {"version", kOther, true, Typed(0x0000, 1, 2, {0x0A, 0x10}), "Borders Version", "10.A"},
        {"version as UNDEFINED keeps the offset", kOther, true, Undefined(0x0000, "12345"), "Borders Version",
         "Offset:26"},
        {"name", kOther, false, Undefined(0x0001, "JIS\0\0\0\0\0Frame"s), "Border Name", "Frame"},
        {"ID 0", kOther, true, Longs(0x0002, {0}, true), "Border ID", "不明"},
        {"ID 1", kOther, false, Longs(0x0002, {1}, false), "Border ID", "なし"},
        {"ID 2", kOther, true, Longs(0x0002, {2}, true), "Border ID", "Unknown (2)"},
        {"location", kOther, true, Shorts(0x0003, {1}, true), "Border Location", "RECTANGULAR COORDINATES"},
        {"location mask", kOther, true, Shorts(0x0003, {2}, true), "Border Location", "MASK"},
        {"type", kOther, true, Shorts(0x0004, {2}, true), "Border Type", "写真"},
        {"type unknown", kOther, true, Shorts(0x0004, {0}, true), "Border Type", "不明"},
        {"coordinates", kOther, true, Shorts(0x0005, {1, 2, 3, 4}, true), "Border Image Coordinates", "1,2,3,4"},
        {"mask compression", kOther, true, Shorts(0x0006, {1}, true), "Border Mask Compression", "1"},
        {"mask", kOther, true, Undefined(0x0007, "12345"), "Border Mask", "Offset:26"},
        {"watermark", kOther, true, Shorts(0x0008, {2}, true), "Watermark Type", "日付/時刻"},
        {"watermark 3", kOther, false, Shorts(0x0008, {3}, false), "Watermark Type", "不明"},
        {"watermark logo", kOther, true, Shorts(0x0008, {5}, true), "Watermark Type", "ロゴ"},
        {"watermark unknown", kOther, true, Shorts(0x0008, {6}, true), "Watermark Type", "Unknown (6)"},
        {"logo file", kOther, true, Ascii(0x0009, "LOGO.BMP"), "Watermark Logo File", "LOGO.BMP\0"s},
        {"watermark coordinates", kOther, true, Longs(0x000A, {7, 8}, true), "Watermark Coordinates", "7,8"},
        {"unlabelled", kOther, true, Shorts(0x000B, {1}, true), "Unknown (000B)3,1", "1"},
    });
}

// The eight-byte marker names the character code of the text after it.
TEST(KodakMeta, EncodedTexts) {
    // The first eight bytes name the coding. JIS and ASCII pass the bytes after them through, NULs
    // included. UNICODE is read in the note's byte order. An unknown name drops the NULs. The text
    // is empty when only the marker, less than the marker, or an offset beyond the file (5000
    // here) is present.
    ExpectTexts({
        {"JIS kept as it stands", kEffects, true, Undefined(0x0001, "JIS\0\0\0\0\0\x93\xfa\0X"s), "エフェクト名",
         "日\0X"s},
        {"ASCII kept as it stands", kEffects, true, Undefined(0x0001, "ASCII\0\0\0A\0B"s), "エフェクト名", "A\0B"s},
        {"UNICODE little-endian in an Intel note", kEffects, true,
         Undefined(0x0001, "UNICODE\0"s + Utf16("ABC", true)), "エフェクト名", "ABC"},
        {"UNICODE big-endian in a Motorola note", kEffects, false,
         Undefined(0x0001, "UNICODE\0"s + Utf16("ABC", false)), "エフェクト名", "ABC"},
        {"UNICODE with Japanese", kEffects, true, Undefined(0x0001, "UNICODE\0\xE5\x65"s), "エフェクト名", "日"},
        {"unknown code drops NULs", kEffects, true, Undefined(0x0001, "OTHER\0\0\0A\0B\0"s), "エフェクト名", "AB"},
        {"marker only", kOther, true, Undefined(0x0001, "ASCII\0\0\0"s), "Border Name", ""},
        {"shorter than the marker", kOther, true, Undefined(0x0001, "ASC"s), "Border Name", ""},
        {"marker past the end of the file", kOther, true, AtOffset(0x0001, 7, 20, 5000), "Border Name", ""},
    });
}

// A JPEG whose Meta segment lists a special-effects and a borders directory:
// each is listed under its own section with its labels.
TEST(KodakMeta, MetaSegmentDirectories) {
    for (bool intel : {true, false}) {
        Bytes exif(true);
        // The Exif segment holds only a make entry; all the listed rows come from the Meta
        // segment.
        AppendTiffHeader(exif);
        AppendDirectory(exif, 0, {Ascii(0x010F, "KODAK")});
        Bytes meta(intel);
        AppendTiffHeader(meta);
        // The Meta TIFF uses the loop's byte order, and its first directory points to two more
        // directories at 40 and 100.
        AppendDirectory(meta, 0, {Pointer(0xC36E, 40), Pointer(0xC36F, 100)});
        // Padding places each directory at the offset its pointer gives.
        meta.PadTo(40);
        // The type entry is written before the name, and the listed rows keep that order.
        AppendDirectory(meta, 0,
                        {Shorts(0x0002, {3}, intel), Undefined(0x0001, "UNICODE\0"s + Utf16("Sepia", intel))});
        meta.PadTo(100);
        AppendDirectory(meta, 0, {Longs(0x0002, {0}, intel), Shorts(0x0008, {4}, intel)});
        // The APP3 body is "Meta" and two NULs followed by the TIFF bytes.
        std::string app3 = "Meta\0\0"s + std::string(meta.Data().begin(), meta.Data().end());
        Rows rows = Listing(AnalyseBytes("meta.jpg", Jpeg({{0xFFE1, ExifBody(exif)}, {0xFFE3, app3}})));
        // at returns rows.size() for a row that is absent. The two asserts below therefore need
        // both section rows present, with the special-effects one first.
        auto at = [&rows](const Row3& row) { return std::find(rows.begin(), rows.end(), row) - rows.begin(); };
        ptrdiff_t effects = at({3, "▼KodakSpecialEffects IFD", ""});
        ptrdiff_t borders = at({3, "▼KodakBorders IFD", ""});
        ASSERT_LT(effects, borders) << intel;
        ASSERT_LT(borders, static_cast<ptrdiff_t>(rows.size())) << intel;
        // Entries are level-2 rows right after their level-3 section row. The UTF-16 "Sepia"
        // decodes in either byte order.
        EXPECT_EQ(rows[effects + 1], (Row3{2, "エフェクトの種類", "ENHANCED CONTRAST"})) << intel;
        EXPECT_EQ(rows[effects + 2], (Row3{2, "エフェクト名", "Sepia"})) << intel;
        // Border ID 0 shows as 不明, and watermark type 4, unused by the single-entry cases, shows
        // as テキスト.
        EXPECT_EQ(rows[borders + 1], (Row3{2, "Border ID", "不明"})) << intel;
        EXPECT_EQ(rows[borders + 2], (Row3{2, "Watermark Type", "テキスト"})) << intel;
    }
}

}  // namespace
}  // namespace varnel
