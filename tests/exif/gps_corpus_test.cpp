// The GPS directory of a real sample, checked by hand against other readers.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/reader.h"
#include "core/text.h"
#include "exif/gps.h"
#include "support/bytes.h"

namespace varnel {
namespace {

// The GPS pointer (tag 0x8825) of the main directory, relative to the base.
uint32_t FindGpsOffset(Reader& f, bool intel, int64_t base) {
    // The four bytes after the base hold the byte-order mark and the TIFF magic number. The long
    // that follows is the first directory's offset, relative to the base.
    f.Seek(base + 4);
    const int64_t dir = base + ReadLong(f, intel);
    f.Seek(dir);
    const int n = ReadWord(f, intel);
    for (int i = 0; i < n; ++i) {
        // Entries start after the 2-byte count, and each takes 12 bytes: tag (2), type (2), count
        // (4) and the value or offset (4).
        f.Seek(dir + 2 + 12 * i);
        if (ReadWord(f, intel) != 0x8825) continue;
        // Skipping the 6 bytes of type and count reaches the value field, which for the GPS
        // pointer holds the directory's offset.
        f.Skip(6);
        return ReadLong(f, intel);
    }
    // With no GPS pointer in the first directory the result is 0, which DecodeSample flags with
    // EXPECT_NE.
    return 0;
}

// Decodes the GPS directory of a sample whose Exif block follows the start
// marker directly (TIFF header at 12).  False when the sample is absent.
bool DecodeSample(const char* name, TMakerResult& r) {
    const std::string corpus = test::CorpusDir();
    // An empty corpus directory counts as an absent sample, so the caller skips instead of
    // failing.
    if (corpus.empty()) return false;
    std::optional<Reader> file = Reader::Open(corpus + "/" + name);
    if (!file) return false;
    Reader& f = *file;
    constexpr int32_t kBase = 12;
    f.Seek(kBase);
    const std::string order = ReadRaw(f, 2);
    EXPECT_TRUE(order == "II" || order == "MM");
    const bool intel = order == "II";
    const uint32_t gps = FindGpsOffset(f, intel, kBase);
    EXPECT_NE(gps, 0u);
    // The GPS offset counts from the TIFF header, so the directory lies at kBase + gps. kBase is
    // also passed as the base for the entries' own offsets.
    DecodeGPSDirectory(f, intel, kBase, kBase + static_cast<int32_t>(gps), r);
    return true;
}

TEST(GpsCorpus, WgsSampleInDegreesAndDecimalMinutes) {
    TMakerResult r;
    if (!DecodeSample("GPS.jpg", r)) GTEST_SKIP() << "GPS.jpg absent";

    struct Expected {
        int Tag;
        const char* Name;
        const char* Info;
    };
    const Expected expected[] = {
        {0, "GPSタグバージョン", "2,0,0,0"},
        {1, "緯度(N/S)", "N"},
        {2, "緯度(数値)", "54ﾟ 59.38 [DM]   54ﾟ 59' 22.80\" [DMS]"},
        {3, "経度(E/W)", "W"},
        {4, "経度(数値)", "1ﾟ 54.85 [DM]   1ﾟ 54' 51.00\" [DMS]"},
        {7, "GPS時間(UTC)", "14:58:24"},
        {18, "測地系", "WGS84"},
        {0, "TOKYO測地系換算緯度", "54/59/04.670 [DMS]"},
        {0, "TOKYO測地系換算経度", "1/54/22.225 [DMS]"},
    };
    // The datum reads "WGS84", so two converted rows with tag 0 follow the seven directory
    // entries: 7 + 2 = 9 rows.
    ASSERT_EQ(r.Count, static_cast<int32_t>(std::size(expected)));
    for (int i = 0; i < r.Count; ++i) {
        const TIFDItem& item = r.Items[static_cast<size_t>(i)];
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(item.Tag, expected[i].Tag);
        EXPECT_EQ(Cp932ToUtf8(item.Name), expected[i].Name);
        EXPECT_EQ(Cp932ToUtf8(item.Info), expected[i].Info);
    }
    // After conversion the texts hold the Tokyo position. The seconds "04.670" match the converted
    // row, not the 22.80 read from the file, and the west reference leaves the map text 1756730
    // positive.
    const char* texts[] = {"N", "54", "59", "04.670", "W", "1", "54", "22.225", "1756730", "50673836"};
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(r.Texts[i], texts[i]) << i;
}

// Motorola order; the datum carries trailing blanks, so nothing is converted.
TEST(GpsCorpus, MotorolaSampleWithPaddedDatum) {
    TMakerResult r;
    if (!DecodeSample("Ricoh2.jpg", r)) GTEST_SKIP() << "Ricoh2.jpg absent";
    // The datum "WGS-84" followed by blanks does not match exactly, so no converted rows are
    // added: the 25 rows are all directory entries.
    ASSERT_EQ(r.Count, 25);
    struct Expected {
        int Index;
        int Tag;
        const char* Info;
    };
    const Expected expected[] = {
        {0, 0, "2,2,0,0"},
        {2, 2, "42ﾟ 204.47 [DMS]"},
        {4, 4, "0ﾟ 3027.01 [DMS]"},
        {5, 5, "海抜基準"},
        {6, 6, "117/1 メートル"},
        {7, 7, "10:47:24"},
        {11, 11, "260/100"},
        {14, 14, "真方位"},
        {15, 15, "20.00°"},
        {18, 18, "WGS-84                         "},
        {19, 23, ""},   // an empty reference text
        {20, 24, ""},   // 0/0: zero denominator
        {22, 26, "0/0"},
        {23, 29, "2006:05:26"},
        {24, 30, "0"},
    };
    // From index 19 on, the tags no longer equal the row index (index 19 holds tag 23), so each
    // case names both.
    for (const Expected& e : expected) {
        const TIFDItem& item = r.Items[static_cast<size_t>(e.Index)];
        EXPECT_EQ(item.Tag, e.Tag) << e.Index;
        EXPECT_EQ(Cp932ToUtf8(item.Info), e.Info) << e.Index;
    }
    // Without conversion the texts split what was read: minutes "2" and seconds "4.47", which the
    // info row shows run together as "204.47". The map text is Round((42 + 2/60 + 4.47/3600) *
    // 921600) = 38739064.
    const char* texts[] = {"N", "42", "2", "4.47", "W", "0", "30", "27.01", "467715", "38739064"};
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(r.Texts[i], texts[i]) << i;
}

}  // namespace
}  // namespace varnel
