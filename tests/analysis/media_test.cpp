// HEIF pictures, Canon CR3 raw files and movies through the analysis: the
// container's section, then the TIFF sections as a JPEG of the same camera
// lists them, the thumbnail and the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::AnalyseBytes;
using test::Bytes;
using test::IsoBox;
using test::IsoFullBox;
using test::ExtendedView;
using test::Listing;
using test::Rows;
using test::Text;

// A little-endian TIFF structure: Make and Model, an Exif directory with an
// exposure time, a GPS directory with a position.
Bytes CameraTiff() {
    Bytes b(true);
    test::AppendTiffHeader(b);
    // The main directory starts at 8, right after the eight-byte TIFF header, and the offsets
    // below count from the start of the header.
    const uint32_t main = 8;
    // Directory sizes: main 4 entries, Exif 1 entry, GPS 5 entries.
    const uint32_t exifPos = main + 2 + 4 * 12 + 4 + 32;
    // The Exif directory sits at 8 + 2 + 4 × 12 + 4 + 32 = 94: a count, four entries, the
    // next-directory offset, and 32 bytes for the Make and Model strings, which at 6 and 13 bytes
    // are too long for an entry's value field. The GPS directory follows at 94 + 2 + 12 + 4 + 8 =
    // 120, leaving eight bytes for the 1/250 rational.
    const uint32_t gpsPos = exifPos + 2 + 12 + 4 + 8;
    // 0x8769 and 0x8825 are the standard Exif and GPS directory pointers, so the walk reaches the
    // other two directories only through these entries.
    test::AppendDirectory(b, 0,
                          {test::Ascii(0x010F, "Canon"), test::Ascii(0x0110, "Canon EOS R6"),
                           test::Pointer(0x8769, exifPos), test::Pointer(0x8825, gpsPos)});
    // Padding to exifPos puts the directory exactly where the 0x8769 pointer says it is.
    b.PadTo(exifPos);
    test::AppendDirectory(b, 0, {test::Rationals(0x829A, {{1, 250}}, true)});
    b.PadTo(gpsPos);
    // The position is 35°40'52" N, 139°46'1" E, and 18 is the map datum tag. The tests compare the
    // map URL with the JPEG's rather than with a fixed text.
    test::AppendDirectory(b, 0,
                          {test::Ascii(1, "N"), test::Rationals(2, {{35, 1}, {40, 1}, {52, 1}}, true),
                           test::Ascii(3, "E"), test::Rationals(4, {{139, 1}, {46, 1}, {1, 1}}, true),
                           test::Ascii(18, "WGS-84")});
    return b;
}

// This is an item info entry of version 2: a 16-bit item id, a zero protection index, the
// four-character item type and an empty, zero-terminated item name.
std::string Infe(uint32_t id, std::string_view type) {
    Bytes b(false);
    b.U16(id).U16(0).Str(type).U8(0);
    return IsoFullBox("infe", 2, 0, Text(b));
}

// A HEIC file: one coded picture and an Exif item holding `tiff`.
std::vector<uint8_t> Heic(const Bytes& tiff) {
    // A HEIF Exif item begins with a four-byte offset to the TIFF header. Here it is zero, so the
    // TIFF structure follows at once.
    const std::string exif = std::string("\0\0\0\0", 4) + Text(tiff);
    // The iloc entry must hold the absolute file offset of the Exif data, which depends on the
    // size of everything written before mdat, so the boxes are built by a function of that offset.
    auto build = [&](uint32_t dataPos) {
        Bytes pitm(false), iinf(false), iloc(false);
        pitm.U16(1);
        iinf.U16(2);
        // 0x4400 gives four-byte extent offsets and lengths and no base offset. Then come one item
        // (item 2, the Exif item), data reference 0, one extent at dataPos, and the extent's
        // length.
        iloc.U16(0x4400).U16(1).U16(2).U16(0).U16(1).U32(dataPos).U32(static_cast<uint32_t>(exif.size()));
        const std::string meta = IsoFullBox("pitm", 0, 0, Text(pitm)) +
                                 IsoFullBox("iinf", 0, 0, Text(iinf) + Infe(1, "hvc1") + Infe(2, "Exif")) +
                                 IsoFullBox("iloc", 0, 0, Text(iloc));
        // The brand box holds major brand heic, minor version 0, and compatible brands mif1 and
        // heic.
        return IsoBox("ftyp", std::string("heic\0\0\0\0mif1heic", 16)) + IsoFullBox("meta", 0, 0, meta);
    };
    // Every field is fixed width, so the first build with offset 0 has the final size. The 8 skips
    // mdat's own size and type, which puts the offset on the first byte of the Exif payload.
    const std::string file = build(static_cast<uint32_t>(build(0).size() + 8)) + IsoBox("mdat", exif);
    return test::ToBytes(file);
}

// Returns the rows from the first row named `section` to the end. If no row has that name, it
// returns an empty list.
Rows From(const Rows& rows, const std::string& section) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return std::get<1>(r) == section; });
    return Rows(it, rows.end());
}

// Rows of kind 3 carry section titles; the single error row has kind 3 too, so it shows up here as
// "エラー".
std::vector<std::string> Sections(const Rows& rows) {
    std::vector<std::string> out;
    for (const auto& [kind, name, info] : rows)
        if (kind == 3) out.push_back(name);
    return out;
}

TEST(Media, HeicExifReadsAsTheSameCamerasJpeg) {
    const Bytes tiff = CameraTiff();
    // The JPEG carries the same TIFF in an APP1 segment and is the reference listing.
    const AnalysisResult jpeg = AnalyseBytes("camera.jpg", test::Jpeg({{0xFFE1, test::ExifBody(tiff)}}), ExtendedView(true));
    // The HEIF bytes must be read as HEIF even when named .jpg or in capitals, so the route cannot
    // rest on the extension alone.
    for (const char* name : {"camera.heic", "camera.jpg", "CAMERA.HEIF"}) {
        const AnalysisResult heic = AnalyseBytes(name, Heic(tiff), ExtendedView(true));
        const Rows rows = Listing(heic);
        ASSERT_FALSE(rows.empty()) << name;
        EXPECT_EQ(std::get<1>(rows.front()), "▼HEIF 情報") << name;
        // Everything from the main section onward must match the JPEG's listing; only the leading
        // HEIF section may differ.
        EXPECT_EQ(From(rows, "▼メイン情報"), From(Listing(jpeg), "▼メイン情報")) << name;
        EXPECT_TRUE(heic.MapEnabled) << name;
        EXPECT_EQ(heic.MapURL, jpeg.MapURL) << name;
    }
    // Without the extended information: the classic error row.
    const Rows classic = Listing(AnalyseBytes("camera.heic", Heic(tiff), ExtendedView(false)));
    // With the extended information off, the whole listing is the one error row.
    EXPECT_EQ(Sections(classic), std::vector<std::string>{"エラー"});
}

// A CR3 file: the Canon box with CMT1 to CMT4 (each a TIFF structure of its
// own) and a thumbnail; a preview box.
std::vector<uint8_t> Cr3(const std::string& thumbnail) {
    // Each CMT box is a complete TIFF with its own header, so the offsets inside it count from
    // that box's payload, not from the file.
    auto structure = [](const std::vector<test::Entry>& entries) {
        Bytes b(true);
        test::AppendTiffHeader(b);
        test::AppendDirectory(b, 0, entries);
        return Text(b);
    };
    Bytes thmb(false);
    // The thumbnail's byte length is written ahead of the JPEG bytes; the test expects exactly
    // those bytes back as ThumbJpeg.
    thmb.U32(0).U16(160).U16(120).U32(static_cast<uint32_t>(thumbnail.size())).U32(0x00010000).Str(thumbnail);
    const std::array<uint8_t, 16> canon{0x85, 0xC0, 0xB6, 0x87, 0x82, 0x0F, 0x11, 0xE0,
                                        0x81, 0x11, 0xF4, 0xCE, 0x46, 0x2B, 0x6A, 0x48};
    // The 16 bytes open the uuid box's payload as its extended type, and the Canon boxes follow
    // them.
    const std::string canonBox =
        std::string(canon.begin(), canon.end()) + IsoBox("CNCV", "CanonCR3_001/00.10.00/00.00.00") +
        IsoBox("CMT1", structure({test::Ascii(0x010F, "Canon"), test::Ascii(0x0110, "Canon EOS R6")})) +
        IsoBox("CMT2", structure({test::Rationals(0x829A, {{1, 250}}, true)})) +
        IsoBox("CMT3", structure({test::Ascii(0x0006, "Canon EOS R6 RAW")})) +
        IsoBox("CMT4", structure({test::Ascii(1, "N"), test::Rationals(2, {{35, 1}, {40, 1}, {52, 1}}, true),
                                  test::Ascii(3, "E"), test::Rationals(4, {{139, 1}, {46, 1}, {1, 1}}, true)})) +
        IsoBox("THMB", Text(thmb));
    // The brand box holds major brand "crx ", minor version 1 and compatible brands crx and isom.
    // The uuid box sits inside moov.
    return test::ToBytes(IsoBox("ftyp", std::string("crx \0\0\0\x01crx isom", 16)) +
                         IsoBox("moov", IsoBox("uuid", canonBox)));
}

TEST(Media, Cr3StructuresEachAtTheirOwnBase) {
    // The nine bytes begin with the JPEG start marker FF D8 and end with the end marker FF D9.
    const std::string thumbnail("\xFF\xD8thumb\xFF\xD9", 9);
    const AnalysisResult r = AnalyseBytes("IMG_0001.CR3", Cr3(thumbnail), ExtendedView(true));
    const Rows rows = Listing(r);
    // CMT3 is written before CMT4, yet its maker-note section is expected last, after the GPS
    // section.
    EXPECT_EQ(Sections(rows), (std::vector<std::string>{"▼Canon CR3 情報", "▼メイン情報", "▼サブ情報", "▼GPS情報",
                                                        "▼メーカー独自情報"}));
    auto has = [&](const std::string& name, const std::string& info) {
        return std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
                   return std::get<1>(row) == name && std::get<2>(row) == info;
               }) != rows.end();
    };
    EXPECT_TRUE(has("圧縮形式バージョン", "CanonCR3_001/00.10.00/00.00.00"));
    EXPECT_TRUE(has("機種", "Canon EOS R6"));
    EXPECT_TRUE(has("露出時間", "1/250秒"));
    EXPECT_TRUE(has("緯度(N/S)", "N"));
    // The Canon note's offsets count from its own header: its text is found.
    EXPECT_TRUE(has("イメージの種類 ", "CanonEOSR6RAW"));
    EXPECT_EQ(std::string(r.ThumbJpeg.begin(), r.ThumbJpeg.end()), thumbnail);
    EXPECT_TRUE(r.MapEnabled);
    // With the extended information off, a CR3 file also gives only the error row.
    EXPECT_EQ(Sections(Listing(AnalyseBytes("IMG_0001.CR3", Cr3(thumbnail), ExtendedView(false)))),
              std::vector<std::string>{"エラー"});
}

TEST(Media, MoviePositionIsTheGpsSectionAndTheMap) {
    Bytes mvhd(false), xyz(false);
    // This is a version-0 mvhd payload: creation and modification times 0, time scale 600 and
    // duration 6000, which is 10 seconds. The 80 zero bytes fill the rate, volume, reserved,
    // matrix, pre-defined and next-track fields.
    mvhd.U32(0).U32(0).U32(600).U32(6000).Zeros(80);
    const std::string location = "+35.6812+139.7671+012.500/";
    // The length prefix counts only the text, 26 bytes, and is followed by a 16-bit language code.
    xyz.U16(static_cast<uint32_t>(location.size())).U16(0x15C7).Str(location);
    const std::string file = IsoBox("ftyp", std::string("mp42\0\0\0\0isom", 12)) +
                             IsoBox("moov", IsoFullBox("mvhd", 0, 0, Text(mvhd)) + IsoBox("udta", IsoBox("\xA9xyz", Text(xyz))));
    for (const char* name : {"clip.mp4", "clip.MOV", "clip.3gp"}) {
        const AnalysisResult r = AnalyseBytes(name, test::ToBytes(file), ExtendedView(true));
        const Rows rows = Listing(r);
        EXPECT_EQ(Sections(rows), (std::vector<std::string>{"▼QuickTime Movie", "▼GPS情報"})) << name;
        EXPECT_TRUE(r.MapEnabled) << name;
        // 35.6812° is 35° plus 0.6812 × 60 = 40.87', so the URL must contain "nl=35/40/".
        EXPECT_NE(r.MapURL.find("nl=35/40/"), std::string::npos) << r.MapURL;
    }
}

// The sample corpus's HEIC and CR3 files, with values checked by hand.
TEST(Media, CorpusFiles) {
    const std::string dir = test::CorpusDir();
    // Without the sample corpus the test is skipped, not failed.
    if (dir.empty()) GTEST_SKIP() << "no sample corpus";
    struct Case {
        const char* file;
        std::vector<std::pair<std::string, std::string>> rows;
    } cases[] = {
        {"QuickTime.heic",
         {{"主画像", "20002 (hvc1)"}, {"画像サイズ", "1596 x 1064"}, {"サムネイル", "20003 (hvc1) 320 x 240"}}},
        {"CanonRaw.cr3",
         {{"メーカー名", "Canon"},
          {"機種", "Canon EOS M50"},
          {"オリジナル撮影日時", "2018:02:21 12:08:56"},
          {"露出時間", "1/80秒"},
          {"レンズF値", "F3.5"},
          {"ISO感度", "12800"},
          {"レンズの焦点距離", "15.00(mm)"},
          {"GPSタグバージョン", "2,3,0,0"},
          {"イメージの種類 ", "CanonEOSM50"},
          {"ファームウェア", "FirmwareVersion1.0.0"}}},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = std::filesystem::path(dir) / c.file;
        // A sample missing from the corpus is passed over, so the check covers only the files
        // present.
        if (!std::filesystem::exists(path)) continue;
        AnalysisRequest request;
        request.FileText = path.string();
        request.Options = ExtendedView(true);
        // The request names a path on disk, so Analyse reads the file itself instead of taking
        // bytes.
        const Rows rows = Listing(Analyse(request));
        for (const auto& [name, info] : c.rows) {
            const bool found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
                                   return std::get<1>(row) == name && std::get<2>(row) == info;
                               }) != rows.end();
            EXPECT_TRUE(found) << c.file << ": " << name << " = " << info;
        }
    }
}

}  // namespace
}  // namespace varnel
