// The TIFF walk's less common sections: the header forms, the Photoshop and
// IPTC blocks of a TIFF main directory, and the Kodak Meta structure.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/analysis.h"
#include "core/text.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;
using Row3 = std::tuple<int, std::string, std::string>;
using Rows = std::vector<Row3>;

Rows Listing(const AnalysisResult& r) {
    Rows rows;
    for (const Row& row : r.Rows) rows.emplace_back(row.Kind, Cp932ToUtf8(row.Name), Cp932ToUtf8(row.Info));
    return rows;
}

Rows AnalyseBytes(const std::string& name, const std::vector<uint8_t>& bytes, ViewOptions options = {}) {
    AnalysisRequest request;
    request.FileText = test::WriteTempFile(name, bytes);
    request.Options = options;
    return Listing(Analyse(request));
}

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
