// PNG, WebP and JPEG XL pictures, today's TIFF-based raw files and JPEG
// pictures without Exif through the whole analysis: nothing changes with
// the extended information off; with it on, each lists its own section and
// then the TIFF structure it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "analysis/analysis.h"
#include "support/analysis_fixtures.h"
#include "support/picture_fixtures.h"

namespace varnel {
namespace {

using test::AnalyseBytes;
using test::Bytes;
using test::ExtendedView;
using test::Listing;
using test::Row3;
using test::Rows;

// With the extended information off, this is the only row for a picture route that finds no Exif;
// the tests below compare whole listings with it.
const Row3 kNoExif{3, "エラー", "Exif情報が見つかりません"};

// Builds a 4 × 3 PNG with one extra chunk before the end, which is where the Exif or text data
// goes.
std::vector<uint8_t> PngWith(const std::string& type, const std::string& data) {
    test::Png png;
    png.Header(4, 3).Chunk(type, data).End();
    return png.Data();
}

// The Exif profile is stored as text in a compressed text chunk: a newline, "exif", a newline, the
// decimal byte count, a newline, then the TIFF bytes as hex.
std::vector<uint8_t> PngWithProfile() {
    const std::string tiff = test::CameraTiff();
    std::string hex = "\nexif\n" + std::to_string(tiff.size()) + "\n";
    // Each byte becomes two hex digits, so a 100-byte TIFF gives 200 characters.
    for (unsigned char c : tiff) hex += Fmt("%02x", c);
    test::Png png;
    png.Header(4, 3).CompressedText("Raw profile type exif", hex).End();
    return png.Data();
}

// As in HEIF, the Exif box begins with a four-byte zero offset. In the brob form the box payload
// is "Exif", the original box type, followed by the Brotli-compressed contents.
std::vector<uint8_t> JxlWithExif(bool compressed) {
    const std::string box = std::string(4, '\0') + test::CameraTiff();
    if (compressed) return test::JxlContainer({{"ftyp", "jxl "}, {"brob", "Exif" + test::Brotli(box)}});
    return test::JxlContainer({{"ftyp", "jxl "}, {"Exif", box}});
}

// A Panasonic raw file: the "IIU\0" header, the raw directory with its ISO
// and the embedded JPEG whose Exif segment holds the camera's values.
std::vector<uint8_t> Rw2() {
    const std::vector<uint8_t> jpeg = test::Jpeg({{0xFFE1, test::ExifBody([] {
                                                      Bytes t(true);
                                                      const std::string tiff = test::CameraTiff();
                                                      t.Str(tiff);
                                                      return t;
                                                  }())}});
    Bytes b(true);
    // "IIU" plus a zero byte stands where "II" and 42 would be, followed by the first directory
    // offset 8.
    b.Str("IIU").U8(0).U32(8);
    // The expectations below show 0x0017 listed as the ISO (80) and 0x002E as the embedded JPEG
    // preview. The camera values come from that JPEG's Exif segment.
    test::AppendDirectory(b, 0, {test::Shorts(0x0017, {80}, true), test::Ascii(0x010F, "Panasonic"),
                                 test::Undefined(0x002E, std::string(jpeg.begin(), jpeg.end()))});
    return b.Data();
}

std::vector<uint8_t> Olympus(const char* magic) {
    // The byte order follows the magic's first letter ("II" or "MM"). The first four bytes, the
    // order mark and magic number, are then replaced, so "IIRO" and "MMOR" stand where "II*\0" or
    // "MM\0*" stood.
    std::string tiff = test::CameraTiff(magic[0] == 'I');
    tiff.replace(0, 4, magic, 4);
    return std::vector<uint8_t>(tiff.begin(), tiff.end());
}

std::vector<uint8_t> AsBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

struct File {
    const char* Name;
    std::vector<uint8_t> Bytes;
};

// Every file wraps the same camera TIFF, so one set of expected values serves them all; the WebP
// pair checks the Exif chunk both with and without the "Exif\0\0" prefix.
std::vector<File> Pictures() {
    const std::string tiff = test::CameraTiff();
    return {
        {"exif.png", PngWith("eXIf", tiff)},
        {"profile.png", PngWithProfile()},
        {"prefixed.webp", test::Webp({{"VP8X", std::string(10, '\0')}, {"EXIF", std::string("Exif\0\0", 6) + tiff}})},
        {"bare.webp", test::Webp({{"VP8X", std::string(10, '\0')}, {"EXIF", tiff}})},
        {"box.jxl", JxlWithExif(false)},
        {"brob.jxl", JxlWithExif(true)},
        {"camera.arw", AsBytes(tiff)},
        {"CAMERA.NRW", AsBytes(test::CameraTiff(false))},
        {"olympus.orf", Olympus("IIRO")},
        {"olympus2.orf", Olympus("MMOR")},
        {"panasonic.rw2", Rw2()},
    };
}

bool Has(const Rows& rows, const std::string& name, const std::string& info) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const Row3& r) { return std::get<1>(r) == name && std::get<2>(r) == info; });
}

TEST(PictureRoutes, SwitchOffKeepsTheErrorRowAlone) {
    for (const File& file : Pictures()) {
        if (std::string(file.Name).ends_with(".orf")) continue;  // a classic route
        SCOPED_TRACE(file.Name);
        // No options are passed, so the extended information stays off.
        AnalysisResult r = AnalyseBytes(file.Name, file.Bytes);
        EXPECT_EQ(Listing(r), Rows{kNoExif});
    }
    SCOPED_TRACE("a JPEG without Exif");
    // A JPEG with no segments at all also gives only the error row.
    EXPECT_EQ(Listing(AnalyseBytes("plain.jpg", test::Jpeg({}))), Rows{kNoExif});
}

TEST(PictureRoutes, EachFileListsTheCameraValuesOfItsTiffStructure) {
    for (const File& file : Pictures()) {
        SCOPED_TRACE(file.Name);
        AnalysisResult r = AnalyseBytes(file.Name, file.Bytes, ExtendedView());
        const Rows rows = Listing(r);
        // These values come from the shared fixture's camera TIFF, not from the Canon structure
        // used in the media tests.
        EXPECT_TRUE(Has(rows, "メーカー名", "Maker"));
        EXPECT_TRUE(Has(rows, "機種", "Cam 1"));
        EXPECT_TRUE(Has(rows, "オリジナル撮影日時", "2024:05:06 07:08:09"));
        EXPECT_TRUE(Has(rows, "露出時間", "1/250秒"));
        // The GPS section row has an empty info text, and the map is enabled from its position.
        EXPECT_TRUE(Has(rows, "▼GPS情報", ""));
        EXPECT_TRUE(r.MapEnabled);
        EXPECT_FALSE(Has(rows, "エラー", "Exif情報が見つかりません"));
    }
}

TEST(PictureRoutes, SectionsOfThePicturesAndTheRawHeaders) {
    struct Case {
        const char* Name;
        Rows First;  // the rows the listing begins with
    } cases[] = {
        {"exif.png", {{3, "▼PNG 情報", ""}, {1, "画像の幅", "4"}, {1, "画像の高さ", "3"}}},
        {"bare.webp", {{3, "▼WebP 情報", ""}, {1, "形式", "VP8X (拡張形式)"}, {1, "画像の幅", "1"}}},
        {"box.jxl", {{3, "▼JPEG XL 情報", ""}, {1, "形式", "JPEG XL (コンテナ)"}, {1, "ブランド", "jxl "}}},
        {"camera.arw", {{3, "▼メイン情報", ""}, {0, "メーカー名", "Maker"}}},
        {"olympus.orf", {{3, "▼メイン情報", ""}, {0, "メーカー名", "Maker"}}},
        {"panasonic.rw2",
         {{3, "▼メイン情報", ""}, {2, "ISO感度", "80"}, {0, "メーカー名", "Panasonic"}, {2, "JPEG プレビュー", ""}}},
    };
    const std::vector<File> files = Pictures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto file = std::find_if(files.begin(), files.end(), [&](const File& f) { return f.Name == std::string(c.Name); });
        ASSERT_NE(file, files.end());
        Rows rows = Listing(AnalyseBytes(c.Name, file->Bytes, ExtendedView()));
        // The check must come first: resize on a shorter listing would pad it with empty rows, and
        // the comparison would fail less clearly.
        ASSERT_GE(rows.size(), c.First.size());
        rows.resize(c.First.size());
        // The embedded JPEG's row shows its size, which the fixture decides.
        if (std::get<1>(c.First.back()) == "JPEG プレビュー") std::get<2>(rows.back()) = "";
        EXPECT_EQ(rows, c.First);
    }
    SCOPED_TRACE("the Panasonic raw file's embedded JPEG is walked and shown");
    const AnalysisResult r = AnalyseBytes("panasonic.rw2", Rw2(), ExtendedView());
    const Rows rows = Listing(r);
    // The embedded JPEG gets its own section, and its Exif listing follows directly, starting with
    // its main section and the fixture's maker.
    const auto preview = std::find_if(rows.begin(), rows.end(), [](const Row3& row) { return std::get<1>(row) == "▼埋め込みJPEG"; });
    ASSERT_NE(preview, rows.end());
    EXPECT_EQ(std::get<1>(*(preview + 1)), "▼メイン情報");
    EXPECT_EQ(*(preview + 2), (Row3{0, "メーカー名", "Maker"}));
    EXPECT_GT(r.ThumbLength, 0);
    // The thumbnail must begin with the JPEG start marker FF D8.
    ASSERT_GE(r.ThumbJpeg.size(), 2u);
    EXPECT_EQ(r.ThumbJpeg[0], 0xFF);
    EXPECT_EQ(r.ThumbJpeg[1], 0xD8);
}

// A raw file whose main directory points to a sub-directory holding the
// preview JPEG (offset and length entries).
std::vector<uint8_t> RawWithPreview(const std::vector<uint8_t>& jpeg) {
    // The two pointers and the preview's position are known only after everything is laid out, so
    // zeros are written first and patched at the end.
    Bytes t(true);
    test::AppendTiffHeader(t);
    test::AppendDirectory(t, 0, {test::Ascii(0x010F, "Maker"), test::Pointer(0x014A, 0)});
    const uint32_t sub = static_cast<uint32_t>(t.Size());
    test::AppendDirectory(t, 0, {test::Longs(0x0201, {0}, true), test::Longs(0x0202, {0}, true)});
    const uint32_t at = static_cast<uint32_t>(t.Size());
    t.Append(jpeg);
    // The main directory's second entry starts at 8 + 2 + 12 = 22, and its value field is 8 bytes
    // further, at 30; the SubIFD offset goes there.
    t.PutU32(8 + 2 + 12 + 8, sub);
    // In the sub-directory, 0x0201 (JPEG offset) has its value at sub + 10 and 0x0202 (JPEG
    // length) at sub + 22.
    t.PutU32(sub + 2 + 8, at);
    t.PutU32(sub + 2 + 12 + 8, static_cast<uint32_t>(jpeg.size()));
    return t.Data();
}

TEST(PictureRoutes, RawPreviewFromASubDirectoryIsTheThumbnail) {
    const std::vector<uint8_t> jpeg = test::Jpeg({});
    const AnalysisResult on = AnalyseBytes("preview.arw", RawWithPreview(jpeg), ExtendedView());
    EXPECT_EQ(on.ThumbJpeg, jpeg);
    EXPECT_TRUE(on.SaveEnabled);
    EXPECT_TRUE(on.ZoomEnabled);
    const AnalysisResult off = AnalyseBytes("preview.arw", RawWithPreview(jpeg));
    // With the extended information off, the raw preview is not taken as the thumbnail.
    EXPECT_TRUE(off.ThumbJpeg.empty());
}

TEST(PictureRoutes, PicturesWithoutExifListThePictureBeforeTheErrorRow) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        Row3 Section;
    } cases[] = {
        {"plain.jpg", test::Jpeg({}), {3, "▼画像情報", ""}},
        {"plain.jpeg", test::Jpeg({}), {3, "▼画像情報", ""}},
        {"plain.png", PngWith("tEXt", std::string("Title\0Sea", 9)), {3, "▼PNG 情報", ""}},
        {"plain.webp", test::Webp({{"VP8L", std::string("\x2F\x00\x00\x00\x00", 5)}}), {3, "▼WebP 情報", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Rows rows = Listing(AnalyseBytes(c.Name, c.Bytes, ExtendedView()));
        // At least three rows: the picture's section, something under it, and the closing error
        // row.
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows.front(), c.Section);
        EXPECT_EQ(rows.back(), kNoExif);
    }
    SCOPED_TRACE("the frame of the JPEG");
    const Rows rows = Listing(AnalyseBytes("plain.jpg", test::Jpeg({}), ExtendedView()));
    EXPECT_TRUE(Has(rows, "フレームの種類", "ベースライン (SOF0)"));
    EXPECT_TRUE(Has(rows, "コンポーネント数", "1"));
    SCOPED_TRACE("a .raw file that holds no TIFF structure");
    // Even with the extended information on, a .raw file without a TIFF structure gives only the
    // error row.
    EXPECT_EQ(Listing(AnalyseBytes("other.raw", std::vector<uint8_t>(64, 'x'), ExtendedView())), Rows{kNoExif});
}

// The sample corpus's pictures and raw files; the values were checked by
// hand against another metadata reader.
TEST(PictureRoutes, CorpusSamples) {
    const std::string dir = test::CorpusDir();
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    struct Sample {
        const char* File;
        Rows Expected;  // rows that must be present
    } samples[] = {
        {"PNG.png", {{1, "画像の幅", "16"}, {1, "カラータイプ", "グレースケール"}, {1, "comment", "test comment"}}},
        {"RIFF.webp", {{1, "拡張フラグ", "アルファ, Exif, XMP"}, {2, "アーティスト", "me"}}},
        {"JXL.jxl", {{1, "画像の幅", "200"}, {1, "画像の高さ", "130"}}},
        {"JXL2.jxl", {{1, "画像の幅", "200"}, {1, "画像の高さ", "130"}, {2, "アーティスト", "me"}}},
        {"Panasonic.rw2",
         {{0, "メーカー名", "Panasonic"},
          {0, "機種", "DMC-LX3"},
          {2, "ISO感度", "80"},
          {1, "オリジナル撮影日時", "2008:08:06 15:21:56"},
          {1, "露出時間", "1/250秒"},
          {1, "レンズF値", "F4.0"}}},
        {"PhaseOne.iiq",
         {{0, "メーカー名", "Leaf"},
          {0, "機種", "Credo 40"},
          {1, "オリジナル撮影日時", "2013:06:19 15:44:21"},
          {1, "露出時間", "1/1250秒"},
          {1, "レンズF値", "F5.6"}}},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.File);
        AnalysisRequest request;
        request.FileText = (std::filesystem::path(dir) / sample.File).string();
        request.Options = ExtendedView();
        const Rows rows = Listing(Analyse(request));
        for (const Row3& row : sample.Expected)
            EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << ::testing::PrintToString(row);
    }
}

}  // namespace
}  // namespace varnel
