// The TIFF walk's less common sections: the header forms, the Photoshop and
// IPTC blocks of a TIFF main directory, and the Kodak Meta structure.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/analysis.h"
#include "core/text.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Listing;
using test::Row3;
using test::Rows;

// The rows of the analysis of `bytes` written to a file named `name`.
Rows AnalyseBytes(const std::string& name, const std::vector<uint8_t>& bytes, ViewOptions options = {}) {
    return Listing(test::AnalyseBytes(name, bytes, options));
}

using test::Bytes;

std::vector<std::string> Sections(const Rows& rows) {
    std::vector<std::string> names;
    for (const auto& [kind, name, info] : rows)
        if (kind == kSection) names.push_back(name);
    return names;
}

bool Has(const Rows& rows, const Row3& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

// One IPTC keyword dataset in shift-coded JIS: 亜 then A.
std::string IptcKeyword() { return std::string("\x1C\x02\x19\x00\x05\x0E\x30\x21\x0F\x41", 10); }

// A Photoshop resource sequence as TIFF files store it, holding one
// resource 1039 of four bytes with an empty name.
std::string PhotoshopBlock() {
    Bytes b(false);
    b.Str("8BIM").U16(1039).U8(0).U8(0).U32(4).Zeros(4);
    return std::string(b.Data().begin(), b.Data().end());
}

std::vector<uint8_t> TiffWithBlocks(bool photoshop, bool iptc) {
    Bytes t(true);
    test::AppendTiffHeader(t);
    std::vector<test::Entry> main{test::Ascii(0x010F, "Maker")};
    if (iptc) main.push_back(test::Undefined(0x83BB, IptcKeyword()));
    if (photoshop) {
        test::Entry resources = test::Undefined(0x8649, PhotoshopBlock());
        resources.Type = 1;  // BYTE
        main.push_back(resources);
    }
    test::AppendDirectory(t, 0, main);
    return t.Data();
}

TEST(WalkSections, PhotoshopAndIptcBlocksOfTheMainDirectory) {
    const Row3 keyword{kSecondary, "キーワード", "亜A"};
    const Row3 icc{kSecondary, "ICC Profile", "4Byte"};
    struct Case {
        const char* label;
        bool photoshop, iptc, showIptc;
        std::vector<std::string> sections;
    } cases[] = {
        {"both", true, true, true, {"▼メイン情報", "▼AdobeResource", "▼IPTC"}},
        // An IPTC block without a Photoshop block is still listed.
        {"IPTC alone", false, true, true, {"▼メイン情報", "▼IPTC"}},
        {"IPTC switched off", true, true, false, {"▼メイン情報", "▼AdobeResource"}},
        {"Photoshop alone", true, false, true, {"▼メイン情報", "▼AdobeResource"}},
    };
    for (const Case& c : cases) {
        ViewOptions options;
        options.ShowIPTC = c.showIptc;
        Rows rows = AnalyseBytes("blocks.tif", TiffWithBlocks(c.photoshop, c.iptc), options);
        EXPECT_EQ(Sections(rows), c.sections) << c.label;
        EXPECT_EQ(Has(rows, keyword), c.iptc && c.showIptc) << c.label;
        EXPECT_EQ(Has(rows, icc), c.photoshop) << c.label;
    }
}

TEST(WalkSections, HeaderForms) {
    // Kodak raw files keep the first offset in two bytes; the two after it
    // are not part of it.
    Bytes dcr(true);
    dcr.Str("II").U16(42).U16(8).U16(0xFFFF);
    test::AppendDirectory(dcr, 0, {test::Ascii(0x010F, "Kodak")});
    // Olympus raw files put "RO" where the magic number stands.
    Bytes orf(false);
    orf.Str("MMOR").U32(8);
    test::AppendDirectory(orf, 0, {test::Ascii(0x010F, "OLYMPUS")});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* maker;
    } cases[] = {{"x.dcr", dcr.Data(), "Kodak"}, {"X.ORF", orf.Data(), "OLYMPUS"}};
    for (const Case& c : cases) {
        Rows rows = AnalyseBytes(c.name, c.bytes);
        ASSERT_GE(rows.size(), 2u) << c.name;
        EXPECT_EQ(rows[0], (Row3{kSection, "▼メイン情報", ""})) << c.name;
        EXPECT_EQ(rows[1], (Row3{kBasic, "メーカー名", c.maker})) << c.name;
    }
    // The same bytes named .tif read a four-byte offset and find nothing there.
    Rows rows = AnalyseBytes("x.tif", dcr.Data());
    EXPECT_FALSE(Has(rows, Row3{kBasic, "メーカー名", "Kodak"}));
}

TEST(WalkSections, KodakMetaFollowsTheThumbnailSection) {
    Bytes exif(true);
    test::AppendTiffHeader(exif);
    test::AppendDirectory(exif, 0, {test::Ascii(0x010F, "KODAK")}, 26);
    test::AppendDirectory(exif, 0, {test::Shorts(0x0103, {6}, true)});
    // The Meta structure: its own TIFF header two bytes after "Meta", one
    // entry, and a pointer to a special-effects directory.
    Bytes meta(true);
    test::AppendTiffHeader(meta);
    test::AppendDirectory(meta, 0, {test::Shorts(0xC350, {37}, true), test::Pointer(0xC36E, 32)});
    meta.PadTo(32);
    test::AppendDirectory(meta, 0, {test::Shorts(0x0001, {1}, true)});
    std::string app3 = std::string("Meta\0\0", 6) + std::string(meta.Data().begin(), meta.Data().end());
    auto bytes = test::Jpeg({{0xFFE1, test::ExifBody(exif)}, {0xFFE3, app3}});
    Rows rows = AnalyseBytes("meta.jpg", bytes);
    EXPECT_TRUE(Has(rows, Row3{kSecondary, "JFIF_APP3", "Kodak Meta IFD"}));
    EXPECT_EQ(Sections(rows), (std::vector<std::string>{"▼メイン情報", "▼サムネイル情報", "▼Kodak Meta IFD",
                                                        "▼KodakSpecialEffects IFD"}));
    EXPECT_TRUE(Has(rows, Row3{kSecondary, "FilmProductCode", "37"}));
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

TEST(WalkSections, OffsetsNearTheTopOfTheRangeReadAsTheEndOfTheFile) {
    constexpr uint32_t kFar = 0x7FFFFFFF;
    Bytes exif(true);
    test::AppendTiffHeader(exif);
    test::AppendDirectory(exif, 0, {test::Pointer(0x8769, 26), test::Pointer(0x8825, kFar)}, kFar);
    test::AppendDirectory(exif, 0, {test::Undefined(0x9000, "0220")});
    Bytes meta(true);
    test::AppendTiffHeader(meta);
    test::AppendDirectory(meta, 0, {test::Pointer(0xC36E, kFar), test::Pointer(0xC36F, 0xFFFFFFF0)});
    std::string app3 = std::string("Meta\0\0", 6) + std::string(meta.Data().begin(), meta.Data().end());
    Rows rows = AnalyseBytes("far.jpg", test::Jpeg({{0xFFE1, test::ExifBody(exif)}, {0xFFE3, app3}}));
    EXPECT_EQ(Sections(rows),
              (std::vector<std::string>{"▼メイン情報", "▼サブ情報", "▼GPS情報", "▼サムネイル情報", "▼Kodak Meta IFD",
                                        "▼KodakSpecialEffects IFD", "▼KodakBorders IFD"}));
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

// A Canon note with a labelled entry, an unlabelled one and the custom
// functions of an EOS D30, placed at 300 in the TIFF structure.
std::vector<uint8_t> CanonJpeg() {
    Bytes t(true);
    test::AppendTiffHeader(t);
    test::AppendDirectory(t, 0, {test::Ascii(0x010F, "Canon"), test::Pointer(0x8769, 100)});
    t.PadTo(100);
    test::AppendDirectory(t, 0, {test::AtOffset(0x927C, 7, 200, 300)});
    t.PadTo(300);
    test::AppendDirectory(t, 0,
                          {test::Ascii(0x0006, "Canon EOS D30"), test::Ascii(0x0007, "Firmware 1.0"),
                           test::Shorts(0x000F, {6, 0x0101, 0x0203}, true), test::Shorts(0x7777, {5}, true)});
    t.PadTo(500);
    return test::Jpeg({{0xFFE1, test::ExifBody(t)}});
}

TEST(WalkSections, MakerNoteListsCustomFunctionsLastUnderTheirTitle) {
    Rows rows = AnalyseBytes("canon.jpg", CanonJpeg());
    auto at = std::find(rows.begin(), rows.end(), Row3{kSection, "▼メーカー独自情報", ""});
    ASSERT_NE(at, rows.end());
    Rows note(at + 1, rows.end());
    ASSERT_EQ(note.size(), 7u);
    EXPECT_EQ(std::get<0>(note[0]), kKey);
    EXPECT_EQ(std::get<1>(note[0]), "イメージの種類 ");
    EXPECT_EQ(std::get<0>(note[1]), kKey);
    EXPECT_EQ(std::get<1>(note[1]), "ファームウェア");
    for (int i : {2, 3}) {  // no label: "Unknown", secondary
        EXPECT_EQ(std::get<0>(note[i]), kSecondary);
        EXPECT_NE(std::get<1>(note[i]).find("Unknown"), std::string::npos);
    }
    EXPECT_EQ(note[4], (Row3{kSection, "▽カスタムファンクション", "EOS D30/60 Format"}));
    EXPECT_EQ(note[5], (Row3{kKey, "Fn1.ノイズリダクション", "オン"}));
    EXPECT_EQ(std::get<1>(note[6]), "Fn2.シャッター/AEロックボタン");

    // The abridged view drops the unlabelled entries and keeps the title row.
    ViewOptions abridged;
    abridged.Abridged = true;
    rows = AnalyseBytes("canon.jpg", CanonJpeg(), abridged);
    at = std::find(rows.begin(), rows.end(), Row3{kSection, "▼メーカー独自情報", ""});
    ASSERT_NE(at, rows.end());
    EXPECT_EQ(rows.end() - at - 1, 5);
    EXPECT_TRUE(Has(rows, Row3{kSection, "▽カスタムファンクション", "EOS D30/60 Format"}));
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

// A main directory pointing at a SubIFD (200), a Kodak camera-information
// directory (300) and a PrintIM block.
std::vector<uint8_t> TiffWithFurtherDirectories() {
    Bytes t(true);
    test::AppendTiffHeader(t);
    std::string printIM("PrintIM\0" "0300\0\0\0\0\0\0", 16);
    test::AppendDirectory(t, 0,
                          {test::Ascii(0x010F, "Maker"), test::Pointer(0x014A, 200), test::Pointer(0x8290, 300),
                           test::Undefined(0xC4A5, printIM)});
    t.PadTo(200);
    test::AppendDirectory(t, 0, {test::Shorts(0x0103, {1}, true)});
    t.PadTo(300);
    test::AppendDirectory(t, 0, {test::Shorts(0x0001, {3}, true)});
    return t.Data();
}

TEST(WalkSections, FurtherDirectoriesByViewOption) {
    struct Case {
        const char* label;
        bool abridged, pim;
        std::vector<std::string> sections;
    } cases[] = {
        {"all rows", false, true, {"▼メイン情報", "▼Kodak CameraInfo IFD", "SubIFD(0)", "▼PIM情報"}},
        // The camera information stays in the abridged view; the others go.
        {"abridged", true, true, {"▼メイン情報", "▼Kodak CameraInfo IFD"}},
        {"PIM off", false, false, {"▼メイン情報", "▼Kodak CameraInfo IFD", "SubIFD(0)"}},
    };
    for (const Case& c : cases) {
        ViewOptions options;
        options.Abridged = c.abridged;
        options.ShowPIM = c.pim;
        Rows rows = AnalyseBytes("further.tif", TiffWithFurtherDirectories(), options);
        EXPECT_EQ(Sections(rows), c.sections) << c.label;
        auto camera = std::find(rows.begin(), rows.end(), Row3{kSection, "▼Kodak CameraInfo IFD", ""});
        ASSERT_NE(camera, rows.end()) << c.label;
        ASSERT_NE(camera + 1, rows.end()) << c.label;
        EXPECT_EQ(std::get<0>(*(camera + 1)), kSecondary) << c.label;
    }
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

// A TOSHIBA picture whose maker note holds `note`, with a PrintIM block at
// 300 in the TIFF structure.
std::vector<uint8_t> ToshibaJpeg(const std::string& note) {
    Bytes t(true);
    test::AppendTiffHeader(t);
    test::AppendDirectory(t, 0, {test::Ascii(0x010F, "TOSHIBA"), test::Pointer(0x8769, 100)});
    t.PadTo(100);
    test::AppendDirectory(t, 0, {test::Undefined(0x927C, note)});
    t.PadTo(300);
    t.Str(std::string("PrintIM\0" "0300\0\0\0\0\0\0", 16));
    return test::Jpeg({{0xFFE1, test::ExifBody(t)}});
}

TEST(WalkSections, ToshibaByteNoteAndThePrintImSearch) {
    // Three setting bytes: the items are listed, and no PrintIM search is made.
    Rows rows = AnalyseBytes("toshiba.jpg", ToshibaJpeg(std::string("\x01\x02\x01", 3)));
    EXPECT_EQ(Sections(rows), (std::vector<std::string>{"▼メイン情報", "▼サブ情報", "▼メーカー独自情報"}));
    EXPECT_TRUE(Has(rows, Row3{kSecondary, "サイズ", "FULL"}));

    // A note that begins with the maker's name: the PrintIM block is found by
    // searching the start of the file, and listed unless PIM is off.
    std::vector<uint8_t> named = ToshibaJpeg("TOSHIBA\0\0\0\0\0\0\0\0\0");
    rows = AnalyseBytes("toshiba-pim.jpg", named);
    EXPECT_EQ(Sections(rows), (std::vector<std::string>{"▼メイン情報", "▼サブ情報", "▼PIM情報"}));
    EXPECT_TRUE(Has(rows, Row3{kSecondary, "バージョン", std::string("0300\0", 5)}));
    ViewOptions noPim;
    noPim.ShowPIM = false;
    rows = AnalyseBytes("toshiba-pim.jpg", named, noPim);
    EXPECT_EQ(Sections(rows), (std::vector<std::string>{"▼メイン情報", "▼サブ情報"}));
}

}  // namespace
}  // namespace varnel
