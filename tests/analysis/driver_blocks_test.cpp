// Photoshop and IPTC blocks through the driver: a JPEG APP13 segment and the
// resource section of a PSD file.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/analysis.h"
#include "core/text.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::AnalyseBytes;
using test::Listing;
using test::Rows;
using test::Row3;

using test::Bytes;

// Resources with length-prefixed empty names: an IPTC block holding one
// keyword, and a JPEG thumbnail of 4 bytes after its 28-byte header.
std::string Resources() {
    Bytes b(false);
    std::string iptc("\x1C\x02\x19\x00\x03Key", 8);
    b.Str("8BIM").U16(1028).U8(0).U8(0).U32(8).Str(iptc);
    b.Str("8BIM").U16(1036).U8(0).U8(0).U32(32).U32(1).U32(80).U32(60).Zeros(16);
    b.Raw({0xFF, 0xD8, 0xFF, 0xD9});
    return std::string(b.Data().begin(), b.Data().end());
}

std::vector<uint8_t> JpegWithApp13() {
    Bytes tiff(true);
    test::AppendTiffHeader(tiff);
    test::AppendDirectory(tiff, 0, {test::Ascii(0x010F, "Maker")});
    return test::Jpeg({{0xFFE1, test::ExifBody(tiff)},
                       {0xFFED, std::string("Photoshop 3.0\0", 14) + Resources()}});
}

TEST(DriverBlocks, App13ResourcesThenIptcThenTheTiffWalk) {
    AnalysisResult r = AnalyseBytes("app13.jpg", JpegWithApp13());
    Rows rows = Listing(r);
    Rows expected{{2, "Exif", "Exif"},
                  {2, "JFIF_APP13", "Photoshop 3.0"},
                  {3, "▼AdobeResource", ""},
                  {2, "IPTC-NAA", "8Byte"},
                  {2, "ThumbnailResource", ""},  // text checked below
                  {2, "サムネイルの種類", "JPEG"},
                  {2, "サムネイル幅", "80"},
                  {2, "サムネイル高さ", "60"},
                  {3, "▼IPTC", ""},
                  {2, "キーワード", "Key"},
                  {3, "▼メイン情報", ""}};
    ASSERT_GE(rows.size(), expected.size());
    std::get<2>(expected[4]) = std::get<2>(rows[4]);
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(std::get<2>(rows[4]).rfind("JPEG Format (Offset:", 0), 0u) << std::get<2>(rows[4]);
    // The IPTC result replaced the resources' result: no thumbnail from them.
    EXPECT_EQ(r.ThumbLength, 0);
}

TEST(DriverBlocks, App13ThumbnailIsShownWhileIptcIsOff) {
    ViewOptions noIptc;
    noIptc.ShowIPTC = false;
    std::vector<uint8_t> bytes = JpegWithApp13();
    AnalysisResult r = AnalyseBytes("app13-noiptc.jpg", bytes, noIptc);
    Rows rows = Listing(r);
    for (const auto& row : rows) EXPECT_NE(std::get<1>(row), "▼IPTC");
    // The resource's size is copied from 28 bytes into its data, as far as
    // the file goes.
    ASSERT_LT(r.ThumbOffset, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(r.ThumbLength, std::min<int64_t>(32, static_cast<int64_t>(bytes.size()) - r.ThumbOffset));
    EXPECT_EQ(bytes[static_cast<size_t>(r.ThumbOffset)], 0xFF);
    EXPECT_EQ(bytes[static_cast<size_t>(r.ThumbOffset) + 1], 0xD8);
    EXPECT_TRUE(r.SaveEnabled);
}

std::vector<uint8_t> Psd() {
    Bytes b(false);
    b.Str("8BPS").U16(1).Zeros(6).U16(4).U32(2000).U32(3000).U16(8).U16(4);
    b.U32(0);  // no colour-mode data
    Bytes res(false);
    res.Str("8BIM").U16(1039).U8(0).U8(0).U32(4).Zeros(4);
    b.U32(static_cast<uint32_t>(res.Size())).Append(res.Data());
    return b.Data();
}

TEST(DriverBlocks, PsdWithoutExifEndsWithTheErrorRow) {
    Rows rows = Listing(AnalyseBytes("x.psd", Psd()));
    Rows expected{{3, "▼Photoshop PSD", ""},    {4, "チャンネル数", "4"},   {4, "モード", "CMYK"},
                  {4, "色深度", "8"},            {4, "画像の幅", "3000"},    {4, "画像の高さ", "2000"},
                  {3, "▼AdobeResource", ""},    {2, "ICC Profile", "4Byte"}, {3, "エラー", "Exif情報が見つかりません"}};
    EXPECT_EQ(rows, expected);

    // The abridged view leaves the resources out.
    ViewOptions abridged;
    abridged.Abridged = true;
    rows = Listing(AnalyseBytes("x.psd", Psd(), abridged));
    expected.erase(expected.begin() + 6, expected.begin() + 8);
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace varnel
