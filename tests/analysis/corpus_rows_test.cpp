// Rows that real sample files must give, in this order (other rows may stand
// between them).  The positions and sizes were checked by hand against
// other metadata readers.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/analysis.h"
#include "core/text.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using Row3 = std::tuple<int, std::string, std::string>;

// One corpus file, named relative to the corpus directory, and rows it must yield, each as kind,
// name and info in UTF-8; the rows need only appear as an ordered subsequence of the result.
struct Sample {
    const char* file;
    std::vector<Row3> rows;
};

const Sample kSamples[] = {
    {"ExifTool.jpg",
     {{1, "JFIF_APP2", "ICC Profile (offset:9276 size:567bytes)"},
      {2, "JFIF_APP2", "FXPR (offset:9843 size:108bytes)"},
      {2, "JFIF_APP3", "Kodak Meta IFD"},
      {2, "JFIF_APP13", "Photoshop 3.0"},
      {2, "JFIF_APP13", "Unknown:FFED"},
      {3, "▼AdobeResource", ""},
      {3, "▼IPTC", ""},
      {3, "▼メイン情報", ""},
      {3, "▼サムネイル情報", ""},
      {3, "▼Kodak Meta IFD", ""},
      {3, "▼FlashPix拡張情報", "コンテンツリスト"},
      {4, "/Extension List", "0000019C"},
      {4, "/Screen Nail_bd0100609719a180", "00001739"},
      {3, "▼FlashPix拡張情報", "/Extension List"},
      {3, "▼FlashPix拡張情報", "/Screen Nail_bd0100609719a180"}}},
    {"Kodak.jpg",
     {{2, "JFIF_APP2", "FXPR (offset:1696 size:347bytes)"},
      {3, "▼FlashPix拡張情報", "コンテンツリスト"},
      {4, "/Audio_bd0100609719a180", "FFFFFFFF"},
      {4, "/Audio_bd0100609719a180/Audio Stream 000000", "0000002E"},
      {3, "▼FlashPix拡張情報", "/Audio_bd0100609719a180/Audio Stream 000000"},
      {4, "DataType", "WAVE AUDIO"}}},
    {"FujiFilm.raf",
     {{3, "▼FUJIFILM CCDRAW 情報", ""},
      {4, "機種", "FinePix S5Pro  "},
      {4, "JPEG Offset", "148"},
      {4, "RAW Size", "22"},
      {3, "▼メイン情報", ""},
      {0, "機種", "FinePix S5Pro"}}},
    {"Minolta.mrw",
     {{3, "▼Dimage CCDRAW 情報", ""},
      {4, "Image Data Offset", "0A0C"},
      {4, "Image Width", "2456"},
      {4, "Image Height", "3272"},
      {4, "Minolta Offset", "0884"},
      {3, "▼メイン情報", ""}}},
    {"ExifTool.tif", {{3, "▼メイン情報", ""}, {3, "▼IPTC", ""}, {2, "キーワード", "exiftool"}}},
    {"Photoshop.psd",
     {{3, "▼Photoshop PSD", ""}, {4, "モード", "RGB"}, {3, "▼AdobeResource", ""}, {2, "Exif", "390Byte"},
      {3, "▼メイン情報", ""}}},
    {"CasioQVCI.jpg", {{2, "JFIF_APP1", "QVCI"}, {3, "エラー", "Exif情報が見つかりません"}}},
};

// Skips rather than fails when no corpus directory is configured, so the suite runs without the
// sample files.
TEST(CorpusRows, SamplesGiveTheirRowsInOrder) {
    std::string dir = test::CorpusDir();
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    for (const Sample& sample : kSamples) {
        AnalysisRequest request;
        request.FileText = (std::filesystem::path(dir) / sample.file).string();
        AnalysisResult r = Analyse(request);
        size_t next = 0;
        // Greedy subsequence match: next advances only when a row equals the next expected one.
        // With expected A, B and rows A, C, B, next goes 0, 1, 1, 2 and the sample passes; rows B,
        // A reach only 1.
        for (const Row& row : r.Rows) {
            // Rows hold CP932 text, so name and info are converted before comparing with the UTF-8
            // literals; the kind is compared as is.
            if (next < sample.rows.size() &&
                Row3{row.Kind, Cp932ToUtf8(row.Name), Cp932ToUtf8(row.Info)} == sample.rows[next])
                ++next;
        }
        // The streamed message is built only when the check fails, when next is below the size, so
        // sample.rows[next] is in range and names the first expected row not found in order.
        EXPECT_EQ(next, sample.rows.size())
            << sample.file << ": missing or out of order from " << ::testing::PrintToString(sample.rows[next]);
    }
}

}  // namespace
}  // namespace varnel
