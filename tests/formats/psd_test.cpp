/*
 * Builds small PSD files in memory and checks that DecodePsdHeader lists five header rows and
 * leaves the position and length of the image-resource section in SubOffset and SubValue. The
 * corpus test passes those two values on to DecodePhotoshopResources, chaining the two decoders.
 * Mismatched or damaged headers still give five rows, with zeros wherever nothing could be read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/text.h"
#include "formats/photoshop.h"
#include "support/bytes.h"
#include "support/item_lines.h"

namespace varnel {
namespace {

using test::ItemLines;

using test::Bytes;

constexpr bool kMotorola = false;

// A PSD file header; the colour-mode data and the resource section follow.
Bytes PsdFile(uint16_t channels, uint32_t height, uint32_t width, uint16_t depth, uint16_t mode,
              const std::string& colourData, const std::string& resources, std::string_view signature = "8BPS",
              uint16_t version = 1) {
    Bytes b(kMotorola);
    b.Str(signature).U16(version).Zeros(6).U16(channels).U32(height).U32(width).U16(depth).U16(mode);
    b.U32(static_cast<uint32_t>(colourData.size())).Str(colourData);
    b.U32(static_cast<uint32_t>(resources.size())).Str(resources);
    return b;
}

TEST(PsdHeader, ListsTheFiveHeaderItemsAndFindsTheResources) {
    // Six bytes of colour data move the section to 26 + 4 + 6 + 4 = 40, and its length is 8.
    Bytes b = PsdFile(4, 2000, 3000, 8, 4, "colour", "8BIM....");
    Reader f = b.MakeReader();
    TMakerResult r;
    // Seeded so the test shows PreviewPos is reset to 0.
    r.PreviewPos = 7;
    DecodePsdHeader(f, kMotorola, 0, r);
    // The rows come in the order channels, mode, depth, width, height, with width before height
    // even though the file stores height first.
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"チャンネル数 = 4", "モード = CMYK", "色深度 = 8",
                                                    "画像の幅 = 3000", "画像の高さ = 2000"}));
    EXPECT_EQ(r.Items[0].Tag, 0);
    // The colour-mode data is skipped; the section starts after its length.
    EXPECT_EQ(r.SubOffset, 26 + 4 + 6 + 4);
    EXPECT_EQ(r.SubValue, 8);
    EXPECT_EQ(r.PreviewPos, 0);
}

TEST(PsdHeader, ColourModeTexts) {
    const std::vector<std::pair<int32_t, std::string>> cases{
        {0, "ビットマップ"}, {1, "グレースケール"}, {2, "インデックスカラー"}, {3, "RGB"},
        {4, "CMYK"},        {7, "マルチチャンネル"}, {8, "Duotone"},          {9, "Lab"},
        {5, "Unknown (5)"}, {65535, "Unknown (65535)"},
    };
    // Unlisted values such as 5 and 65535 become Unknown (n).
    for (const auto& [mode, text] : cases) EXPECT_EQ(Cp932ToUtf8(PsdColourModeText(mode)), text) << mode;
}

TEST(PsdHeader, MismatchOrDamageGivesZeros) {
    struct Case {
        const char* what;
        Bytes file;
        int32_t subOffset;
        int32_t subValue;
    };
    Bytes truncated = PsdFile(3, 8, 8, 8, 3, "", "");
    truncated.Data().resize(20);
    Bytes longSection = PsdFile(3, 8, 8, 8, 3, "", "8BIM");
    longSection.PutU32(30, 0xFFFFFFF0);  // the section's length
    Bytes longColour = PsdFile(3, 8, 8, 8, 3, "", "8BIM");
    longColour.PutU32(26, 0x7FFFFFFF);
    std::vector<Case> cases;
    cases.push_back({"wrong signature", PsdFile(3, 8, 8, 8, 3, "", "8BIM", "8BPX"), 0, 0});
    cases.push_back({"wrong version", PsdFile(3, 8, 8, 8, 3, "", "8BIM", "8BPS", 2), 0, 0});
    cases.push_back({"empty section", PsdFile(3, 8, 8, 8, 3, "", ""), 0, 0});
    // A section length beyond the file is cut to the 4 bytes present from 34, while a colour
    // length beyond the file gives zeros instead.
    cases.push_back({"section longer than the file", longSection, 34, 4});
    cases.push_back({"colour data longer than the file", longColour, 0, 0});
    cases.push_back({"truncated header", truncated, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader f = c.file.MakeReader();
        TMakerResult r;
        // Seeded with 5, so each case shows that both fields are overwritten.
        r.SubOffset = r.SubValue = 5;
        DecodePsdHeader(f, kMotorola, 0, r);
        // Five rows are listed even when the header is rejected.
        EXPECT_EQ(r.Count, 5);
        EXPECT_EQ(r.SubOffset, c.subOffset);
        EXPECT_EQ(r.SubValue, c.subValue);
    }
    // Under a wrong signature every row reads zero, and mode 0 shows as the bitmap text.
    Reader f = cases[0].file.MakeReader();
    TMakerResult r;
    DecodePsdHeader(f, kMotorola, 0, r);
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"チャンネル数 = 0", "モード = ビットマップ", "色深度 = 0",
                                                    "画像の幅 = 0", "画像の高さ = 0"}));
}

// The sample PSD: header at 0, its resource section decoded without probing.
TEST(PsdCorpus, PhotoshopSample) {
    const std::string dir = test::CorpusDir();
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    std::ifstream in(dir + "/Photoshop.psd", std::ios::binary);
    ASSERT_TRUE(in);
    Reader f(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));

    TMakerResult header;
    DecodePsdHeader(f, kMotorola, 0, header);
    EXPECT_EQ(ItemLines(header), (std::vector<std::string>{"チャンネル数 = 3", "モード = RGB", "色深度 = 8",
                                                         "画像の幅 = 8", "画像の高さ = 8"}));
    EXPECT_EQ(header.SubOffset, 34);
    EXPECT_EQ(header.SubValue, 17150);

    TMakerResult r;
    // The resources are walked from SubOffset for SubValue bytes, without probing.
    DecodePhotoshopResources(f, kMotorola, header.SubOffset, r, false, header.SubValue);
    const std::vector<std::string> expected{
        "IPTC-NAA = 126Byte",
        "Unknown (1061) = 16Byte",
        "Unknown (1060) = 6862Byte",
        "Unknown (1002) = 7600Byte",
        "Macintosh print manager print info = 120Byte",
        "DisplayInfo = 16Byte",
        "Unknown (1062) = 14Byte",
        "GlobalAngle = 4Byte",
        "Global Altitude = 4Byte",
        "PrintFlags = 10Byte",  // 9 bytes, rounded up
        "CopyrightFlag = 2Byte",
        "URL = 42Byte",
        "Print flags = 10Byte",
        "Color halftoning information = 72Byte",
        "Color transfer functions = 112Byte",
        "Grid and Guides information = 16Byte",
        "URL List = 4Byte",
        "Slices = 824Byte",
        "ICC Profile = 552Byte",
        "Document specific IDs = 4Byte",
        "Version Info = 86Byte",
        "Exif = 390Byte",
    };
    EXPECT_EQ(ItemLines(r), expected);
    // The first resource is IPTC, so its data starts at 34 + 12 = 46 and holds 126 bytes.
    EXPECT_EQ(r.SubOffset, 46);
    EXPECT_EQ(r.SubValue, 126);
    // ExifPos points at the TIFF header inside the Exif resource, as the 4-byte read below
    // confirms.
    EXPECT_EQ(r.ExifPos, 16794);
    f.Seek(r.ExifPos);
    EXPECT_EQ(ReadRaw(f, 4), std::string("MM\0*", 4));
    EXPECT_EQ(r.PreviewPos, 0);
}

}  // namespace
}  // namespace varnel
