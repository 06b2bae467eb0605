// The TIFF structure walk through Analyse(): sections, kinds, the abridged
// view, the thumbnail and the FlashPix extension.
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
using test::Bytes;
using test::Rows;

// A name as FlashPix stores it: UTF-16 little-endian units and a NUL unit.
std::string Utf16Name(const std::string& ascii) {
    std::string s;
    for (char c : ascii) s += std::string{c, '\0'};
    return s + std::string(2, '\0');
}

TEST(Walk, FlashPixContentsListAndStreamData) {
    Bytes tiff(true);
    test::AppendTiffHeader(tiff);
    test::AppendDirectory(tiff, 0, {});
    std::string list("FPXR\0\1\1", 7);
    Bytes entries(false);
    entries.U16(3);
    std::vector<std::pair<std::string, uint32_t>> names{
        {"/Audio_bd0100609719a180/Audio Stream 1", 0x1A2B}, {"/Storage", 0xFFFFFFFF}, {"\x05Info", 7}};
    for (auto& [name, size] : names) {
        entries.U32(size).U8(0).Str(Utf16Name(name));
        if (size == 0xFFFFFFFF) entries.Zeros(16);
    }
    list.append(entries.Data().begin(), entries.Data().end());
    std::string stream("FPXR\0\1\2\0\0", 9);
    auto bytes = test::Jpeg({{0xFFE1, test::ExifBody(tiff)}, {0xFFE2, list}, {0xFFE2, stream}});
    Rows rows = Listing(AnalyseBytes("fpxr.jpg", bytes));
    Rows tail{{3, "▼FlashPix拡張情報", "コンテンツリスト"},
              {4, "/Audio_bd0100609719a180/Audio Stream 1", "00001A2B"},
              {4, "/Storage", "FFFFFFFF"},
              {4, "Info", "00000007"},
              {3, "▼FlashPix拡張情報", "/Audio_bd0100609719a180/Audio Stream 1"},
              {4, "DataType", "WAVE AUDIO"}};
    ASSERT_GE(rows.size(), tail.size());
    EXPECT_EQ(Rows(rows.end() - static_cast<long>(tail.size()), rows.end()), tail);
}

TEST(Walk, TruncatedFlashPixListEndsAtTheEndOfTheFile) {
    Bytes tiff(true);
    test::AppendTiffHeader(tiff);
    test::AppendDirectory(tiff, 0, {});
    std::string list("FPXR\0\1\1\xFF\xFF", 9);  // 65535 entries announced, none present
    std::vector<uint8_t> bytes = test::Jpeg({{0xFFE1, test::ExifBody(tiff)}, {0xFFE2, list}});
    bytes.resize(bytes.size() - 13);  // cut the frame and the end marker
    Rows rows = Listing(AnalyseBytes("fpxr-cut.jpg", bytes));
    EXPECT_LT(rows.size(), 10u);
}

TEST(Walk, FlashPixListStaysWithinItsSegment) {
    Bytes tiff(true);
    test::AppendTiffHeader(tiff);
    test::AppendDirectory(tiff, 0, {});
    // Three entries announced, one present; the comment after it is no entry.
    Bytes entries(false);
    entries.U16(3).U32(7).U8(0).Str(Utf16Name("A"));
    std::string list("FPXR\0\1\1", 7);
    list.append(entries.Data().begin(), entries.Data().end());
    auto bytes = test::Jpeg({{0xFFE1, test::ExifBody(tiff)}, {0xFFE2, list}, {0xFFFE, std::string(40, '\0')}});
    Rows rows = Listing(AnalyseBytes("fpxr-count.jpg", bytes));
    Rows tail{{3, "▼FlashPix拡張情報", "コンテンツリスト"}, {4, "A", "00000007"}};
    ASSERT_GE(rows.size(), tail.size());
    EXPECT_EQ(Rows(rows.end() - static_cast<long>(tail.size()), rows.end()), tail);
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

// A TIFF structure with a main directory (Make, Model, Software, Exif and GPS
// pointers), an Exif directory (exposure, a secondary tag, the interoperability
// pointer), an interoperability directory and a thumbnail directory with a
// JPEG thumbnail.
std::vector<uint8_t> ExifJpeg(bool withExifPointer = true) {
    Bytes t(true);
    test::AppendTiffHeader(t);
    // Fixed layout: main at 8, Exif at 200, GPS at 400, interop at 600, thumbnail at 700, JPEG at 800.
    std::vector<test::Entry> main{test::Ascii(0x010F, "Maker"), test::Ascii(0x0110, "Model X"),
                                  test::Ascii(0x0131, "Soft 1.0")};
    if (withExifPointer) main.push_back(test::Pointer(0x8769, 200));
    main.push_back(test::Pointer(0x8825, 400));
    test::AppendDirectory(t, 0, main, 700);
    t.PadTo(200);
    test::AppendDirectory(t, 0,
                          {test::Rationals(0x829A, {{1, 100}}, true), test::Shorts(0xA001, {1}, true),
                           test::Pointer(0xA005, 600)});
    t.PadTo(400);
    test::AppendDirectory(t, 0,
                          {test::Ascii(0x0001, "N"), test::Rationals(0x0002, {{35, 1}, {40, 1}, {0, 1}}, true),
                           test::Ascii(0x0003, "E"), test::Rationals(0x0004, {{139, 1}, {45, 1}, {0, 1}}, true),
                           test::Ascii(0x0012, "WGS-84")});
    t.PadTo(600);
    test::AppendDirectory(t, 0,
                          {test::Ascii(0x0001, "R98"), test::Undefined(0x0002, "0100"), test::Shorts(0x1234, {7}, true)});
    t.PadTo(700);
    test::AppendDirectory(t, 0, {test::Shorts(0x0103, {6}, true), test::Longs(0x0201, {800}, true),
                                 test::Longs(0x0202, {4}, true)});
    t.PadTo(800);
    t.Raw({0xFF, 0xD8, 0xFF, 0xD9});
    return test::Jpeg({{0xFFE1, test::ExifBody(t)}});
}

const std::tuple<int, std::string, std::string>* Find(const Rows& rows, const std::string& name) {
    for (const auto& row : rows)
        if (std::get<1>(row) == name) return &row;
    return nullptr;
}

TEST(Walk, SectionsKindsAndThumbnail) {
    AnalysisResult r = AnalyseBytes("walk.jpg", ExifJpeg());
    Rows rows = Listing(r);
    std::vector<std::string> sections;
    for (const auto& row : rows)
        if (std::get<0>(row) == 3) sections.push_back(std::get<1>(row));
    EXPECT_EQ(sections, (std::vector<std::string>{"▼メイン情報", "▼サブ情報", "▼GPS情報", "▼ExifR98情報",
                                                  "▼サムネイル情報"}));
    // Main: Make and Model are kind 0; the Exif pointer is kind 2.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(std::get<0>(rows[2]), 0);
    EXPECT_EQ(std::get<2>(rows[2]), "Maker");
    // Interoperability rows.
    const auto* id = Find(rows, "互換性識別子");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(std::get<2>(*id), std::string("R98\0", 4));  // the count bytes as stored
    const auto* unknown = Find(rows, "Unknown (4660)");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(std::get<2>(*unknown), "7");
    // The thumbnail is the JPEG of the thumbnail directory.
    EXPECT_EQ(r.ThumbOffset, 12 + 800 + 12 - 12);
    EXPECT_EQ(r.ThumbLength, 4);
    EXPECT_EQ(r.ThumbJpeg, (std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xD9}));
    EXPECT_TRUE(r.SaveEnabled);
    // The GPS position prepares the map.
    EXPECT_TRUE(r.MapEnabled);
    EXPECT_EQ(r.MapURL.rfind("http://www.mapion.co.jp/c/f?nl=", 0), 0u) << r.MapURL;
    EXPECT_NE(r.MapURL.find("&uc=1&grp=all&el="), std::string::npos);
}

TEST(Walk, AbridgedViewKeepsKeyRowsAndTheThumbnail) {
    ViewOptions abridged;
    abridged.Abridged = true;
    AnalysisResult r = AnalyseBytes("walk-min.jpg", ExifJpeg(), abridged);
    Rows rows = Listing(r);
    // Segment rows stay; the directory sections lose their kind 2 rows.
    ASSERT_EQ(std::get<1>(rows[0]), "Exif");
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_NE(std::get<0>(rows[i]), 2) << std::get<1>(rows[i]);
    EXPECT_EQ(Find(rows, "▼ExifR98情報"), nullptr);
    EXPECT_EQ(Find(rows, "▼サムネイル情報"), nullptr);
    EXPECT_NE(Find(rows, "▼GPS情報"), nullptr);
    EXPECT_EQ(r.ThumbLength, 4);
    EXPECT_TRUE(r.MapEnabled);  // the position is set even where its row is hidden
}

TEST(Walk, NoExifPointerMeansNoExifDependants) {
    Rows rows = Listing(AnalyseBytes("noexif.jpg", ExifJpeg(false)));
    EXPECT_EQ(Find(rows, "▼サブ情報"), nullptr);
    EXPECT_EQ(Find(rows, "▼GPS情報"), nullptr);
    EXPECT_NE(Find(rows, "▼サムネイル情報"), nullptr);
}

TEST(Walk, DamagedInteroperabilityDirectory) {
    std::vector<uint8_t> bytes = ExifJpeg();
    // The interoperability entry count sits at TIFF base 12 + 600 + the JPEG prefix.
    size_t at = 12 + 600;
    bytes[at] = 100;
    bytes[at + 1] = 0;
    Rows rows = Listing(AnalyseBytes("interop.jpg", bytes));
    const auto* row = Find(rows, "▼ExifR98情報");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::get<2>(*row), "情報が破損");
}

TEST(Walk, InteroperabilityTextIsBoundedWhenItsCountIsDamaged) {
    std::vector<uint8_t> bytes = ExifJpeg();
    // The first interoperability entry (ASCII "R98") now claims 16 MiB from
    // the start of the TIFF structure; the file holds 200 KiB.
    size_t count = 12 + 600 + 2 + 4;
    bytes[count + 2] = 0x00;
    bytes[count + 3] = 0x01;  // 0x01000000 little-endian
    size_t offset = count + 4;
    for (int i = 0; i < 4; ++i) bytes[offset + static_cast<size_t>(i)] = 0;
    bytes.resize(200 * 1024, 'x');
    AnalysisResult r = AnalyseBytes("interop-count.jpg", bytes);
    auto id = std::find_if(r.Rows.begin(), r.Rows.end(), [](const Row& row) { return row.Name == Sj("互換性識別子"); });
    ASSERT_NE(id, r.Rows.end());
    EXPECT_EQ(id->Info.size(), 64u * 1024);
}

}  // namespace
}  // namespace varnel
