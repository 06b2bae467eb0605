// The Kodak "KDK INFO" note: a big-endian record of fixed fields (read with
// the extended vocabulary).
#include <gtest/gtest.h>

#include <algorithm>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Items are keyed by this code shifted left 16 plus the field's offset in the record.
constexpr int32_t kKodakInfo = 42;

// A note whose record holds `bytes` at `offset` and zeros elsewhere.
std::string Note(size_t offset, const std::string& bytes, size_t recordSize = 0x6C) {
    // The record is at least recordSize bytes, and longer if the field reaches beyond that, so a
    // field is never cut. By default it is 0x6C bytes.
    std::string record(std::max(recordSize, offset + bytes.size()), '\0');
    record.replace(offset, bytes.size(), bytes);
    // The eight-byte "KDK INFO" header comes first; the field offsets count from the record start
    // after it.
    return "KDK INFO" + record;
}

Item Field(const std::string& note, int32_t offset) {
    TMakerResult r;
    DecodeKodakInfoNote(note, r);
    // Decoding the whole note and looking up the offset-based key picks out just the field under
    // test.
    return Find(r, (kKodakInfo << 16) + offset);
}

TEST(KodakInfo, Values) {
    struct Case {
        const char* label;
        int32_t offset;
        std::string bytes;
        std::string name;
        std::string text;
    };
    // Values are big-endian, so 09 90 is 2448. 02 a1 is 673, shown as F6.73. Exposure 464 shows as
    // 1/216秒 and 200000 as 2.0秒. Compensation is signed, so fd 44 is -700, shown as EV-0.7, and 01
    // f4 is 500, shown as EV+0.5. Zoom 140 shows as 1.40 倍, and sharpness ff is the signed byte
    // -1.
    const Case cases[] = {
        {"model", 0x00, "DX4900  ", "モデル名", "DX4900  "},
        {"quality", 0x09, "\x01"s, "画質", "ファイン"},
        {"quality unlisted", 0x09, "\x07"s, "画質", "Unknown (7)"},
        {"burst", 0x0A, "\x01"s, "連写モード", "オン"},
        {"width, big-endian", 0x0C, "\x09\x90"s, "画像の幅", "2448"},
        {"month and day", 0x12, "\x05\x01"s, "撮影月日", "05:01"},
        {"time", 0x14, "\x0a\x16\x1c\x3e"s, "撮影時刻", "10:22:28.62"},
        {"aperture priority", 0x1B, "\x08"s, "露出モード", "絞り優先"},
        {"spot", 0x1C, "\x02"s, "測光モード", "スポット測光"},
        {"f-number", 0x1E, "\x02\xa1"s, "絞り値", "F6.73"},
        {"short exposure", 0x20, "\x00\x00\x01\xd0"s, "露出時間", "1/216秒"},
        {"long exposure", 0x20, "\x00\x03\x0d\x40"s, "露出時間", "2.0秒"},
        {"negative compensation", 0x24, "\xfd\x44"s, "露出補正", "EV-0.7"},
        {"positive compensation", 0x24, "\x01\xf4"s, "露出補正", "EV+0.5"},
        {"macro", 0x38, "\x02"s, "フォーカスモード", "マクロ"},
        {"daylight", 0x40, "\x03"s, "ホワイトバランス", "晴天"},
        {"flash off, second coding", 0x5C, "\x20"s, "フラッシュモード", "発光禁止"},
        {"flash fired", 0x5D, "\x01"s, "フラッシュ発光", "はい"},
        {"ISO auto", 0x5E, "\x00\x00"s, "ISO感度設定", "オート"},
        {"ISO set", 0x5E, "\x00\xc8"s, "ISO感度設定", "200"},
        {"zoom", 0x62, "\x00\x8c"s, "ズーム倍率", "1.40 倍"},
        {"date stamp", 0x64, "\x00\x02"s, "日付写し込み", "モード 2"},
        {"sepia, third coding", 0x66, "\x40\x00"s, "カラーモード", "セピア"},
        {"sharpness negative", 0x6B, "\xff"s, "シャープネス", "-1"},
        {"sharpness normal", 0x6B, "\x00"s, "シャープネス", "標準"},
        {"distance field, shown as stored", 0x28, "\x00\x00\x33\x45"s, "距離1", "13125"},
    };
    for (const Case& c : cases) {
        const Item item = Field(Note(static_cast<size_t>(c.offset), c.bytes), c.offset);
        EXPECT_EQ(item.Name, c.name) << c.label;
        EXPECT_EQ(item.Info, c.text) << c.label;
    }
}

// A record cut short lists the fields it holds whole; the header alone
// lists none.
TEST(KodakInfo, ShortRecord) {
    TMakerResult r;
    // The record here is 0x0F bytes. The width at 0x0C–0x0D fits, so it is the last row, and
    // fields past the end are left out.
    DecodeKodakInfoNote(Note(0x0C, "\x09\x90"s, 0x0F), r);
    const std::vector<Item> items = Items(r);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().Name, "画像の幅");
    // r is reused, so a count of zero requires this call to start the result afresh rather than
    // add to the earlier items.
    DecodeKodakInfoNote("KDK INFO", r);
    EXPECT_EQ(r.Count, 0);
}

TEST(KodakInfo, Header) {
    const std::string note = Note(0x09, "\x01"s);
    const Recognised on = RecogniseNote(note, true);
    EXPECT_EQ(on.Code, kKodakInfo);
    // The note is 8 + 0x6C = 116 bytes; the text reports that size and the offset.
    EXPECT_EQ(on.Text, "KDK INFO Format : " + std::to_string(note.size()) + "Bytes (Offset:28)");
    EXPECT_EQ(on.NoteText, note) << "the record is kept for its decoder";
    const Recognised off = RecogniseNote(note, false);
    EXPECT_EQ(off.Code, 0);
    // Without the extended vocabulary, the header falls back to the generic unknown text and
    // offset.
    EXPECT_EQ(off.Text, "Unknown Format : " + std::to_string(note.size()) + "Bytes (Offset:20)");
    EXPECT_EQ(RecogniseNote("KDK INF", true).Code, 0) << "shorter than the header";
    // The older nine-byte header keeps its own code, 13, even with the extended vocabulary on.
    EXPECT_EQ(RecogniseNote("KDK00INFO", true).Code, 13) << "the older Kodak header stays";

    // The DC4800, known by its model, writes the same record.
    const std::string dc4800 = "KDK INFODC4800  " + note.substr(16);
    // With the third argument 15 and the extended vocabulary, this header is read as the same
    // record.
    const Recognised model = RecogniseNote(dc4800, true, 15);
    EXPECT_EQ(model.Code, kKodakInfo);
    EXPECT_EQ(model.NoteText, dc4800);
    const Recognised classic = RecogniseNote(dc4800, false, 15);
    // Without the extended vocabulary, the code passed in is returned and the text names the
    // model.
    EXPECT_EQ(classic.Code, 15);
    EXPECT_EQ(classic.Text, "KDK INFODC4800 Format : " + std::to_string(dc4800.size()) + "Bytes (Offset:36)");
}

TEST(KodakInfo, SampleFile) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/Kodak.jpg";
    EXPECT_TRUE(NoteRows(Analyse(request)).empty());
    request.Options.ShowExtended = true;
    const std::vector<NamedText> rows = NoteRows(Analyse(request), false);
    // Checked by hand against an independent metadata reader.
    const std::vector<NamedText> expected = {
        {"画質", "ファイン"},       {"画像の幅", "2448"},       {"撮影時刻", "10:22:28.62"},
        {"絞り値", "F6.73"},        {"露出時間", "1/216秒"},    {"測光モード", "分割測光"},
        {"ISO感度", "108"},         {"ズーム倍率", "1.40 倍"},  {"カラーモード", "彩度強調"},
        {"フォーカスモード", "ノーマル"},
    };
    // Only a subset of the rows is checked by value; the size check after this loop pins the
    // total, so an extra or missing row still fails.
    for (const NamedText& row : expected)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row.first;
    EXPECT_EQ(rows.size(), 34u);
}

}  // namespace
}  // namespace varnel
