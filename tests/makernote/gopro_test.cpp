// GoPro camera settings: the key-length-value records of the "GoPro" APP6
// segment (read with the extended vocabulary).
#include <gtest/gtest.h>

#include <algorithm>

#include "makernote/makernote.h"
#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Base of the item ids: 41 << 16 = 0x290000. In the nested example the first listed record gets
// kGoPro + 3.
constexpr int32_t kGoPro = 41 << 16;

// One record: key, type, element size, repeat count, data padded to four bytes.
std::string Record(std::string_view key, char type, uint8_t size, uint16_t repeat, std::string data) {
    // Header: four-byte key, one type character, one byte of element size, then the repeat count.
    std::string r(key);
    r += type;
    r += static_cast<char>(size);
    // The repeat count is written high byte first, which makes it big-endian.
    r += static_cast<char>(repeat >> 8);
    r += static_cast<char>(repeat & 0xFF);
    // Pads the data with zeros to a multiple of four, so 15 bytes become (15 + 3) / 4 * 4 = 16 and
    // the next record starts aligned.
    data.resize((data.size() + 3) / 4 * 4, '\0');
    return r + data;
}

std::string Nested(std::string_view key, const std::string& body) {
    // A container has type '\0', element size 1 and its body length as the repeat count; bodies
    // built from Record are already multiples of four.
    return Record(key, '\0', 1, static_cast<uint16_t>(body.size()), body);
}

// Puts the records at offset 0 of a reader and decodes their whole length, returning the items
// found.
std::vector<Item> Decode(const std::string& records) {
    Bytes b;
    b.Str(records);
    Reader f = b.MakeReader();
    TMakerResult r;
    DecodeGoProSettings(f, 0, static_cast<int64_t>(records.size()), r);
    return Items(r);
}

TEST(GoPro, Values) {
    struct Case {
        const char* label;
        std::string record;
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        {"serial text", Record("CASN", 'c', 1, 15, "C3221324657219\0"s), "カメラのシリアル番号", "C3221324657219"},
        {"text cut at NUL", Record("MINF", 'c', 1, 12, "HERO6 Black\0"s), "機種名", "HERO6 Black"},
        {"rotation up", Record("OREN", 'c', 1, 1, "U"), "自動回転", "上"},
        {"rotation unlisted", Record("OREN", 'c', 1, 1, "X"), "自動回転", "Unknown (88)"},
        {"zoom yes", Record("DZOM", 'c', 1, 1, "Y"), "デジタルズーム", "はい"},
        {"protune off", Record("PRTN", 'c', 1, 1, "N"), "Protune", "オフ"},
        {"unsigned long", Record("PIMX", 'L', 4, 1, "\0\0\x0c\x80"s), "自動ISO感度の上限", "3200"},
        {"media id words", Record("MUID", 'L', 4, 2, "\x49\x1b\x31\x3c\0\0\0\x01"s), "メディア固有ID",
         "491B313C00000001"},
        {"signed shorts", Record("TSMP", 's', 2, 2, "\xff\xfe\x00\x07"s), "サンプル総数", "-2 7"},
        {"fixed point", Record("TICK", 'q', 4, 1, "\x00\x01\x80\x00"s), "開始時刻(ミリ秒)", "1.5"},
        {"undocumented", Record("LINF", 'c', 1, 4, "LAJ7"), "Unknown (LINF)c,4", "LAJ7"},
        {"undocumented bytes", Record("CINF", 'B', 1, 3, "\x3c\x31\xff"s), "Unknown (CINF)B,3", "60 49 255"},
    };
    // Each single record must give one item: PIMX bytes 00 00 0C 80 are 0x0C80 = 3200, TICK 00 01
    // 80 00 as 16.16 fixed point is 1 + 0x8000/65536 = 1.5, and OREN "X" is unlisted, so it shows
    // its code 88.
    for (const Case& c : cases) {
        const std::vector<Item> items = Decode(c.record);
        ASSERT_EQ(items.size(), 1u) << c.label;
        EXPECT_EQ(items[0].Name, c.name) << c.label;
        EXPECT_EQ(items[0].Info, c.text) << c.label;
    }
}

// Containers are entered, not listed; a record longer than what is left and
// a key that is not letters and digits end the reading.
TEST(GoPro, ContainersAndDamage) {
    const std::string inner = Record("DVNM", 'c', 1, 6, "Camera") + Record("PTWB", 'c', 1, 4, "AUTO");
    // DEVC holds STRM, which holds two records, and RATE sits at the top level; the containers
    // give no items, so three items result.
    std::vector<Item> items = Decode(Nested("DEVC", Nested("STRM", inner)) + Record("RATE", 'c', 1, 2, "4S"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], (Item{kGoPro + 3, "デバイス名", "Camera"}));
    EXPECT_EQ(items[1].Name, "ホワイトバランス");
    EXPECT_EQ(items[2].Info, "4S");

    // PTSH claims 200 one-byte elements, but only 4 bytes remain, so reading stops after PTWB.
    std::string cut = Record("PTWB", 'c', 1, 4, "AUTO") + Record("PTSH", 'c', 1, 200, "HIGH");
    items = Decode(cut);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Info, "AUTO");

    // The four zero bytes form a key that is not letters and digits, so PTSH is never reached.
    items = Decode(Record("PTWB", 'c', 1, 4, "AUTO") + "\0\0\0\0"s + Record("PTSH", 'c', 1, 4, "HIGH"));
    EXPECT_EQ(items.size(), 1u);
}

// The segment is listed as the maker's notes only with the extended view;
// the row of the segment itself never changes.
TEST(GoPro, SegmentInAPicture) {
    // The APP6 body is "GoPro\0" followed directly by the records.
    const std::string body = "GoPro\0"s + Nested("DEVC", Record("CASN", 'c', 1, 4, "C322"));
    const std::vector<uint8_t> jpeg = Jpeg({{0xFFE6, body}});
    const std::vector<NamedText> off = NoteRows(AnalyseBytes("gopro.jpg", jpeg, ExtendedView(false)));
    EXPECT_TRUE(off.empty());
    const AnalysisResult on = AnalyseBytes("gopro.jpg", jpeg, ExtendedView(true));
    EXPECT_EQ(NoteRows(on, false), (std::vector<NamedText>{{"カメラのシリアル番号", "C322"}}));
    const Rows rows = Listing(on);
    // The segment's own row stays "Unknown:FFE6" even with the extended view on.
    EXPECT_NE(std::find(rows.begin(), rows.end(), Row3{kSecondary, "JFIF_APPx", "Unknown:FFE6"}), rows.end());
}

TEST(GoPro, SampleFile) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/GoPro.jpg";
    EXPECT_TRUE(NoteRows(Analyse(request)).empty());
    request.Options.ShowExtended = true;
    const std::vector<NamedText> rows = NoteRows(Analyse(request), false);
    // Checked by hand against an independent metadata reader.
    const std::vector<NamedText> expected = {
        {"カメラのシリアル番号", "C3221324657219"}, {"機種名", "HERO6 Black"},
        {"ファームウェアのバージョン", "HD6.01.01.51.00"}, {"自動回転", "上"},
        {"デジタルズーム", "はい"},                 {"Protune", "オン"},
        {"ホワイトバランス", "AUTO"},               {"自動ISO感度の上限", "3200"},
        {"記録画素数", "12MP_W"},
        {"メディア固有ID", "491B313CA89D1416A556FCE1D0CC7E5A00000000000000000000000000000000"},
    };
    for (const NamedText& row : expected)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row.first;
    // The sample gives 30 rows; the list above checks only some of them by presence.
    EXPECT_EQ(rows.size(), 30u);
}

}  // namespace
}  // namespace varnel
