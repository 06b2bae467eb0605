// The driver through Analyse(): opening, the JPEG segment walk, routing.
#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "core/text.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::AnalyseBytes;
using test::Listing;
using test::Rows;

using test::Bytes;
using test::Jpeg;
using test::WriteTempFile;

// An unopenable path still gives a caption and a file name from the path's last component, with
// one error row, no thumbnail and saving disabled.
TEST(Driver, MissingFileGivesOneErrorRow) {
    AnalysisRequest request;
    request.FileText = "/nonexistent/folder/IMG_0001.JPG";
    AnalysisResult r = Analyse(request);
    EXPECT_EQ(Listing(r), (Rows{{3, "エラー", "ファイルが開けません"}}));
    EXPECT_EQ(Cp932ToUtf8(r.Caption), "Varnel - IMG_0001.JPG");
    EXPECT_EQ(r.FileName, "IMG_0001.JPG");
    EXPECT_EQ(r.ThumbLength, 0);
    EXPECT_FALSE(r.SaveEnabled);
}

// The first seven rows must be exactly these: APP0 gives no row, as the APP1 row comes first, and
// an APP5 or an APP13 without the Photoshop prefix shows as Unknown with its marker.
TEST(Driver, SegmentRows) {
    // Built with explicit lengths so the embedded NULs are part of the data; the APP14 and comment
    // rows must carry these bytes unchanged, NULs included.
    std::string app14("Adobe\0d\0\0\0\0\1\1", 13);
    std::string comment("a\0b", 3);
    auto bytes = Jpeg({
        {0xFFE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)},
        {0xFFE1, "http://ns.adobe.com/xap/1.0/"},
        {0xFFE5, "whatever"},
        {0xFFEC, std::string("Duc\0ky", 6)},
        {0xFFED, std::string("Photoshop 3.0\0", 14) + "8BIM"},
        {0xFFED, "something else"},
        {0xFFEE, app14},
        {0xFFFE, comment},
        {0xFFDB, std::string(10, '\0')},
    });
    AnalysisResult r = AnalyseBytes("segments.jpg", bytes);
    Rows expected{
        {2, "JFIF_APP1", "http"},
        {2, "JFIF_APPx", "Unknown:FFE5"},
        {2, "JFIF_APP12", "Ducky"},
        {2, "JFIF_APP13", "Photoshop 3.0"},
        {2, "JFIF_APP13", "Unknown:FFED"},
        {2, "JFIF_APP14", app14},
        {2, "コメント", comment},
    };
    Rows rows = Listing(r);
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + static_cast<long>(expected.size())), expected);
    // No Exif segment and a .jpg name: the routing ends with its error row.
    EXPECT_EQ(rows.back(), (std::tuple<int, std::string, std::string>{3, "エラー", "Exif情報が見つかりません"}));
}

TEST(Driver, IccAndFlashPixTexts) {
    // An APP0 of 10 data bytes puts the ICC segment's data start at 20.
    std::string icc = "ICC_PROFILE" + std::string(3144 - 11, '\0');
    auto bytes = Jpeg({{0xFFE0, std::string("JFIF\0\1\1\0\0\1", 10)},
                       {0xFFE2, icc},
                       {0xFFE2, std::string("FPXR\0\0\2\0\0", 9)}});
    Rows rows = Listing(AnalyseBytes("icc.jpg", bytes));
    ASSERT_GE(rows.size(), 2u);
    // The ICC info gives offset 31, 11 bytes into the segment data at 20; that data ends at 3164,
    // so the FPXR marker and length take 3164 to 3167 and its data starts at 3168.
    EXPECT_EQ(rows[0], (std::tuple<int, std::string, std::string>{1, "JFIF_APP2", "ICC Profile (offset:31 size:3137bytes)"}));
    EXPECT_EQ(std::get<2>(rows[1]), "FXPR (offset:3168 size:2bytes)");
}

TEST(Driver, RecognitionByExtensionAndSignature) {
    // Neither JFIF nor Exif at 6: walked as JPEG only for ".jpg" (any case).
    auto bytes = Jpeg({{0xFFE5, "x"}});
    // Both spellings give the APP5 row and the error row, so the extension check ignores case.
    for (const char* name : {"plain.jpg", "PLAIN.JPG"}) {
        Rows rows = Listing(AnalyseBytes(name, bytes));
        ASSERT_EQ(rows.size(), 2u) << name;
        EXPECT_EQ(std::get<1>(rows[0]), "JFIF_APPx");
    }
    // A .jpeg name is not walked: only the error row.
    Rows jpeg = Listing(AnalyseBytes("plain.jpeg", bytes));
    EXPECT_EQ(jpeg, (Rows{{3, "エラー", "Exif情報が見つかりません"}}));
}

// An SOF2 marker ends the walk, so the APP6 after it is not listed; with SOF3 in its place the
// walk goes on and lists APP5, APP6 and the error row.
TEST(Driver, FrameMarkersEndTheWalk) {
    std::vector<std::pair<uint16_t, std::string>> segments{{0xFFE5, "a"}, {0xFFC2, "progressive"}, {0xFFE6, "b"}};
    Rows rows = Listing(AnalyseBytes("progressive.jpg", Jpeg(segments)));
    EXPECT_EQ(rows.size(), 2u);  // APP5 and the error row
    segments[1].first = 0xFFC3;  // lossless: not a stop
    rows = Listing(AnalyseBytes("lossless.jpg", Jpeg(segments)));
    EXPECT_EQ(rows.size(), 3u);
}

TEST(Driver, HostileSegmentLengths) {
    // More than 100 segments list at most 100 rows.
    std::vector<std::pair<uint16_t, std::string>> many(150, {0xFFE5, "x"});
    Rows rows = Listing(AnalyseBytes("many.jpg", Jpeg(many)));
    // 150 segments give 100 segment rows plus the error row.
    EXPECT_EQ(rows.size(), 101u);
    // Zero-length segments and lengths past the end end quietly.
    Bytes b(false);
    // An APP5 of length 0, then a comment whose length 0xFFFF runs past the end; only a non-empty
    // listing is required.
    b.U16(0xFFD8).U16(0xFFE5).U16(0).U16(0xFFFE).U16(0xFFFF).Str("short");
    rows = Listing(AnalyseBytes("hostile.jpg", b.Data()));
    EXPECT_FALSE(rows.empty());
    Bytes truncated(false);
    // The APP1 claims 0x7FFF bytes but holds only the Exif tag, and its row is still listed first.
    truncated.U16(0xFFD8).U16(0xFFE1).U16(0x7FFF).Str("Exif");
    rows = Listing(AnalyseBytes("truncated.jpg", truncated.Data()));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::get<1>(rows[0]), "Exif");
}

TEST(Driver, ExifSegmentStartsTheTiffWalkAtItsBase) {
    // An empty main directory still yields the Exif row and the main-information header.
    Bytes tiff(true);
    test::AppendTiffHeader(tiff);
    test::AppendDirectory(tiff, 0, {});
    auto bytes = Jpeg({{0xFFE1, test::ExifBody(tiff)}});
    Rows rows = Listing(AnalyseBytes("exif.jpg", bytes));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::tuple<int, std::string, std::string>{2, "Exif", "Exif"}));
    EXPECT_EQ(rows[1], (std::tuple<int, std::string, std::string>{3, "▼メイン情報", ""}));

    // No byte-order mark at the base: the error row of the walk.
    Bytes bad(true);
    bad.Str("XX").Zeros(10);
    rows = Listing(AnalyseBytes("badexif.jpg", Jpeg({{0xFFE1, test::ExifBody(bad)}})));
    EXPECT_EQ(rows.back(), (std::tuple<int, std::string, std::string>{3, "エラー", "Exif情報が見つかりません"}));
}

TEST(Driver, RoutingByExtension) {
    // Sixty-four bytes of 0x11 match no signature, so the first row comes from the extension
    // alone, always of kind 3.
    std::vector<uint8_t> junk(64, 0x11);
    struct Case {
        const char* name;
        const char* firstRow;
    } cases[] = {
        {"a.mov", "▼QuickTime Movie"}, {"a.jp2", "▼JPEG2000"},     {"a.x3f", "▼X3F"},
        {"a.avi", "▼AVI 情報"},        {"a.crw", "▼Canon CRW 情報"}, {"a.txt", "エラー"},
        {"a.dcm", "エラー"},           {"A.NEF", "エラー"},         {"a.raf", "エラー"},
    };
    for (const Case& c : cases) {
        Rows rows = Listing(AnalyseBytes(c.name, junk));
        ASSERT_FALSE(rows.empty()) << c.name;
        EXPECT_EQ(std::get<1>(rows[0]), c.firstRow) << c.name;
        EXPECT_EQ(std::get<0>(rows[0]), 3) << c.name;
    }
    // A DICOM file without the prefix is reported as not openable.
    EXPECT_EQ(Listing(AnalyseBytes("b.dcm", junk)), (Rows{{3, "エラー", "ファイルが開けません"}}));
    // TIFF-based raw files switch the picture view off.
    EXPECT_FALSE(AnalyseBytes("c.tif", junk).ZoomEnabled);
    EXPECT_TRUE(AnalyseBytes("c.jpg", junk).ZoomEnabled);
}

TEST(Driver, RafHeader) {
    Bytes b(false);
    // A 16-byte magic, a version, an eight-character field listed as Unknown, the model padded to
    // 60, another four characters listed as Unknown, then from 84 six big-endian values: JPEG
    // offset and size, parameter offset and size, RAW offset and size.
    b.Str("FUJIFILMCCD-RAW ").Str("0201").Str("FF383501").Str("FinePix X").PadTo(60).Str("0100");
    b.PadTo(84).U32(148).U32(1000).U32(2000).U32(300).U32(4000).U32(500);
    // The TIFF header goes 12 bytes past the stored JPEG offset of 148, at 160, where the
    // main-information walk finds it.
    b.PadTo(148 + 12);
    b.SetIntel(true);
    test::AppendTiffHeader(b, 8);
    Rows rows = Listing(AnalyseBytes("x.raf", b.Data()));
    Rows expected{{3, "▼FUJIFILM CCDRAW 情報", ""}, {4, "バージョン", "0201"},  {4, "Unknown", "FF383501"},
                  {4, "機種", "FinePix X"},          {4, "Unknown", "0100"},    {4, "JPEG Offset", "148"},
                  {4, "JPEG Size", "1000"},          {4, "パラメータ Offset", "2000"}, {4, "パラメータ Size", "300"},
                  {4, "RAW Offset", "4000"},         {4, "RAW Size", "500"},    {3, "▼メイン情報", ""}};
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + static_cast<long>(expected.size())), expected);
}

TEST(Driver, MrwHeader) {
    Bytes b(false);
    // A zero byte and MRM, the big-endian value 0xA0C at 4, width and height at 24 and 26, and
    // 0x884 at 44; the offsets are listed as four hex digits and the sizes in decimal.
    b.U8(0).Str("MRM").U32(0xA0C).PadTo(24).U16(2456).U16(3272).PadTo(44).U32(0x884);
    b.PadTo(48);
    b.SetIntel(false);
    test::AppendTiffHeader(b, 8);
    Rows rows = Listing(AnalyseBytes("x.mrw", b.Data()));
    Rows expected{{3, "▼Dimage CCDRAW 情報", ""}, {4, "Image Data Offset", "0A0C"}, {4, "Image Width", "2456"},
                  {4, "Image Height", "3272"},     {4, "Minolta Offset", "0884"},    {3, "▼メイン情報", ""}};
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + static_cast<long>(expected.size())), expected);
}

}  // namespace
}  // namespace varnel
