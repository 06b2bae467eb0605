// The TIFF structure walk through Analyse(): sections, kinds, the abridged
// view, the thumbnail and the FlashPix extension.
#include <gtest/gtest.h>

#include "core/analysis.h"
#include "core/text.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;
using Rows = std::vector<std::tuple<int, std::string, std::string>>;

// Builds small JPEG files in memory, writes each to a temporary file and runs the whole Analyse()
// pipeline on it, then compares the reported rows as (level, name, info) triples converted from
// CP932 to UTF-8. Both tests wrap an empty TIFF directory in an APP1 Exif segment and add APP2
// FlashPix segments. One checks the rows produced for a well-formed contents list followed by a
// stream segment; the other checks that a list announcing far more entries than the file holds
// stops at the end of the file.
Rows Listing(const AnalysisResult& r) {
    Rows rows;
    for (const Row& row : r.Rows) rows.emplace_back(row.Kind, Cp932ToUtf8(row.Name), Cp932ToUtf8(row.Info));
    return rows;
}

AnalysisResult AnalyseBytes(const std::string& name, const std::vector<uint8_t>& bytes, ViewOptions options = {}) {
    AnalysisRequest request;
    request.FileText = test::WriteTempFile(name, bytes);
    request.Options = options;
    return Analyse(request);
}

// A UTF-16 big-endian-free name as FlashPix stores it: little-endian units, NUL end.
std::string Utf16Name(const std::string& ascii) {
    std::string s;
    // Each ASCII byte becomes a two-byte unit whose second byte is zero, and two more zero bytes
    // end the name, so "ab" becomes a,0,b,0,0,0.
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
        // Each list entry is a 32-bit size, one zero byte and the name, written in the big-endian
        // order chosen for `entries`.
        entries.U32(size).U8(0).Str(Utf16Name(name));
        if (size == 0xFFFFFFFF) entries.Zeros(16);
    }
    list.append(entries.Data().begin(), entries.Data().end());
    std::string stream("FPXR\0\1\2\0\0", 9);
    auto bytes = test::Jpeg({{0xFFE1, test::ExifBody(tiff)}, {0xFFE2, list}, {0xFFE2, stream}});
    Rows rows = Listing(AnalyseBytes("fpxr.jpg", bytes));
    // Only these last six rows are compared, because the rows before them come from the TIFF walk.
    // The leading 0x05 of the third name does not appear in its row, and the stream segment is
    // reported under the first listed name.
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
    // Fewer than ten rows shows the walk stopped at the end of the file instead of emitting one
    // row for each of the 65535 announced entries.
    EXPECT_LT(rows.size(), 10u);
}

}  // namespace
}  // namespace varnel
