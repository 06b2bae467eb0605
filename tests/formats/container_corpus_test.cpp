// Movie, JPEG 2000 and AVI sample files list exactly these rows.  The dates,
// lengths, sizes and header values were checked by hand against other
// metadata readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Rows;

// One corpus file, named relative to the corpus directory, together with the complete listing it
// must produce.
struct Sample {
    const char* file;
    Rows rows;
};

// Builds a section row of kind 3 followed by kind-1 rows. Each row pairs, in order, a name of the
// thirteen main AVI header fields with the value given at the same position.
Rows AviRows(const char* section, std::initializer_list<const char*> values) {
    static const char* const kNames[] = {"dwMicroSecPerFrame", "dwMaxBytesPerSec", "dwReserved1", "dwFlags",
                                         "dwTotalFrames", "dwInitialFrames", "dwStreams", "dwSuggestedBufferSize",
                                         "dwWidth", "dwHeight", "dwScale", "dwRate", "dwStart"};
    Rows rows{{3, section, ""}};
    size_t i = 0;
    // The values are already the printed texts, so a field printed as a signed number is written
    // here as such.
    for (const char* v : values) rows.emplace_back(1, kNames[i++], v);
    return rows;
}

// The first list is taken by value, so the second is appended to the copy and returned.
Rows Concat(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The AVI texts end in spaces where the file pads the chunk with NUL bytes, since those NUL bytes
// are listed as spaces.
std::vector<Sample> Samples() {
    return {
        {"QuickTime.mov",
         {{3, "▼QuickTime Movie", ""},
          {1, "撮影日時", "2005/08/11 14:03:54"},
          {1, "更新日時", "2010/07/30 15:43:59"},
          {1, "長さ", "00:05.00(秒)"},  // 2980 at 600 a second
          {1, "動画形式", "Digital Camera"},
          {1, "コメント", "PENTAX DIGITAL CAMERA" + std::string(28, ' ')},
          {1, "メーカー名", "PENTAX DIGITAL CAMERA"},
          {1, "機種名", ""},
          {1, "シャッタースピード", "1/38秒"},
          {1, "レンズF値", "F4.0"},
          {1, "EV補正値", "±0"},
          {1, "XMP_", "Offset:2340  712bytes"},
          // The byte 0xA9 of these types is a half-width katakana in Shift-JIS.
          {1, "ｩalb", "Offset:3052  17bytes"},
          {1, "ｩART", "Offset:3069  18bytes"},
          {1, "ｩcmt", "Offset:3087  20bytes"},
          {1, "ｩcom", "Offset:3107  20bytes"},
          {1, "ｩgen", "Offset:3127  17bytes"},
          {1, "meta", "Offset:3144  719bytes"},
          {1, "mdat", "Offset:3863  8bytes"}}},
        {"Jpeg2000.jp2",
         {{3, "▼JPEG2000", ""},
          {1, "jP  ", "12"},
          {1, "ftyp", "20"},
          {1, "jp2h", "45"},
          {1, "uuid", "324"},
          {1, "jp2c", "218"},
          {1, "xml ", "385"},
          {1, "xml ", "910"},
          {1, "uuid", "114"}}},
        {"RIFF.avi",
         Concat(AviRows("▼AVI 情報",
                        {"66666", "206024", "0", "65552", "233", "0", "2", "13000", "320", "240", "0", "0", "0"}),
                {{1, "ビデオ形式", "Motion-JPEG"},
                 {1, "オーディオ形式", "PCM"},
                 {1, "撮影日時", "Mon Mar 10 15:04:43 2003\n "},
                 {1, "作成ソフトウェア", "CanonMVI01  "}})},
        {"Pentax.avi",
         Concat(AviRows("▼AVI 情報",
                        {"41666", "0", "0", "65552", "600", "0", "2", "211880", "1280", "720", "0", "0", "0"}),
                {{1, "ビデオ形式", "Motion-JPEG"},
                 {1, "オーディオ形式", "PCM"},
                 {1, "撮影日時", "2009/10/27 12:14:34 "},
                 {1, "作成ソフトウェア", "PENTAX K-x" + std::string(30, ' ')}})},
    };
}

// Runs the whole analysis on each sample and compares every row exactly, in order.
TEST(ContainerCorpus, SamplesListTheirItems) {
    const std::string dir = test::CorpusDir();
    // Without a corpus directory the test is skipped as a whole. A single missing file is passed
    // over silently by the continue below.
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    for (const Sample& sample : Samples()) {
        const std::filesystem::path path = std::filesystem::path(dir) / sample.file;
        if (!std::filesystem::exists(path)) continue;
        AnalysisRequest request;
        // The analysis is driven by the path alone, as when opening a file, so the format is
        // chosen by the analysis itself.
        request.FileText = path.string();
        AnalysisResult out = Analyse(request);
        EXPECT_EQ(test::Listing(out), sample.rows) << sample.file;
        // None of these samples holds a thumbnail.
        EXPECT_EQ(out.ThumbLength, 0) << sample.file;
        // With no thumbnail, the save action stays off.
        EXPECT_FALSE(out.SaveEnabled) << sample.file;
    }
}

}  // namespace
}  // namespace varnel
