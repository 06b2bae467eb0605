// FUJIFILM maker notes: the labels and value tables of the usual note and of
// the DS-230HD note.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/analysis_fixtures.h"
#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Item ids come out as this value shifted 16 bits plus the tag: 12 << 16 = 0xC0000, so tag 0x1001
// becomes 0xC1001.
constexpr int32_t kBase = 12;
// Places the note 80 bytes into the buffer, so offsets counted from the note's header differ from
// file offsets.
constexpr size_t kNoteAt = 80;

// A FUJIFILM note at kNoteAt: its header, then the directory, whose value
// offsets count from the header.
TMakerResult WalkFujifilm(const std::vector<Entry>& entries) {
    Bytes b(true);
    b.PadTo(kNoteAt);
    // The 8-byte "FUJIFILM" and a 32-bit 12, which points the directory just past these 12 header
    // bytes.
    b.Str("FUJIFILM").U32(12);
    // With kNoteAt as the base, the value offsets written into the directory count from the
    // header, not from the buffer's start.
    AppendDirectory(b, kNoteAt, entries);
    TMakerResult r;
    Reader f = b.MakeReader();
    // The directory begins at 80 + 12 = 92.
    DecodeMakerNote(f, true, kBase, static_cast<int32_t>(kNoteAt + 12), 12, r);
    return r;
}

// A single SHORT in Intel order, the order these FUJIFILM notes are written in.
Entry Short(uint16_t tag, uint32_t v) { return Shorts(tag, {v}, true); }

TEST(Fujifilm, LabelsAndValues) {
    // Expected text may hold an embedded NUL, as in "NORMAL \0", so the strings are built with the
    // s suffix to keep it.
    struct Case {
        Entry entry;
        std::string name, text;
    } cases[] = {
        {Undefined(0x0000, "0130"), "バージョン", "0130"},
        {Ascii(0x1000, "NORMAL "), "画質モード", "NORMAL \0"s},
        {Short(0x1001, 3), "シャープネス", "NORMAL"},
        {Short(0x1001, 5), "シャープネス", "+"},
        {Short(0x1001, 0), "シャープネス", "Unknown (0)"},
        {Short(0x1002, 769), "ホワイトバランス", "昼白色蛍光灯"},
        {Short(0x1002, 3841), "ホワイトバランス", "マニュアル・補正"},
        {Short(0x1002, 771), "ホワイトバランス", "Unknown (771)"},
        {Short(0x1003, 768), "カラー", "BW"},
        {Short(0x1004, 256), "階調補正", "HARD"},
        {Short(0x1010, 4), "フラッシュモード", "外部フラッシュ"},
        {Rationals(0x1011, {{0, 100}}, true, true), "ストロボ明るさ", "0/100"},
        {Short(0x1020, 1), "マクロモード", "オン"},
        {Short(0x1021, 1), "フォーカスモード", "マニュアルフォーカス"},
        {Short(0x1022, 0), "センター固定AF", "オフ"},
        {Shorts(0x1023, {320, 240}, true), "フォーカスポイント", "320,240"},
        {Short(0x1030, 2), "スローシンクロ", "Unknown (2)"},
        {Short(0x1031, 3), "撮影モード", "スポーツ"},
        {Short(0x1031, 4), "撮影モード", "スポーツ"},
        {Short(0x1031, 512), "撮影モード", "シャッター速度優先AE"},
        {Short(0x1100, 2), "連写モード", "オン(MEGA連写)"},
        {Short(0x1101, 7), "連写連番", "7"},
        {Short(0x1210, 48), "FinePixカラー", "F-B&W"},
        {Short(0x1300, 1), "手ぶれ警告", "あり"},
        {Short(0x1301, 0), "フォーカス状態", "良好"},
        {Short(0x1302, 1), "露出状態", "不良"},
        {Longs(0x8002, {12}, true), "グループ番号", "12"},
        {Short(0x8003, 2), "コマ番号", "2"},
        // Values read from beyond the entry's own field.
        {Shorts(0x1001, {2, 4}, true), "シャープネス", "SOFT"},
        // The same tags with another type follow the generic rule.
        {Longs(0x1001, {3}, true), "シャープネス", "3"},
        {Ascii(0x0000, "0100"), "バージョン", "0100\0"s},
        {Short(0x1005, 1), "Unknown (1005)3,1", "1"},
    };
    // Each entry is decoded alone in its own note and must give exactly one item.
    for (const Case& c : cases) {
        TMakerResult r = WalkFujifilm({c.entry});
        ASSERT_EQ(r.Count, 1) << c.name << " " << c.text;
        // Lookups depend on the value: 0x1002 with 769 gives "昼白色蛍光灯", but the unlisted 771 falls
        // back to "Unknown (771)".
        EXPECT_EQ(Items(r)[0], (Item{0xC0000 + c.entry.Tag, c.name, c.text}));
    }
}

// The DS-230HD note is read in the file's byte order, its offsets unchanged.
TEST(Fujifilm, Ds230hdNote) {
    // Written in Motorola order; the expected version "01 30" shows that the NUL inside "01\0 30"
    // is dropped from the text.
    NoteFile note(false, {Undefined(0x0000, "01\0 30"s), Ascii(0x1000, "FINE"), Shorts(0x1001, {3}, false)}, 4, 40);
    // Maker code 14 gives ids 14 << 16 = 0xE0000 plus the tag; in this note 0x1001 has no label,
    // so it is listed as "Unknown (1001)3,1".
    TMakerResult r = note.Walk(14);
    EXPECT_EQ(Items(r), (std::vector<Item>{{0xE0000, "バージョン", "01 30"},
                                           {0xE1000, "画質モード", "FINE\0"s},
                                           {0xE1001, "Unknown (1001)3,1", "3"}}));
}

// A Motorola-order Exif JPEG holding a FUJIFILM note: the note is still read
// in Intel order and listed with its labels.
TEST(Fujifilm, NoteOfAMotorolaFileIsReadInIntelOrder) {
    // Motorola TIFF: IFD0 holds Make "FUJIFILM" and an Exif pointer to 60, and the Exif IFD holds
    // MakerNote 0x927C (type 7, 64 bytes) at 100.
    Bytes t(false);
    AppendTiffHeader(t);
    AppendDirectory(t, 0, {Ascii(0x010F, "FUJIFILM"), Pointer(0x8769, 60)});
    t.PadTo(60);
    AppendDirectory(t, 0, {AtOffset(0x927C, 7, 64, 100)});
    t.PadTo(100);
    // The note itself is built in Intel order and padded to the 64 bytes its entry declares.
    Bytes n(true);
    n.Str("FUJIFILM").U32(12);
    AppendDirectory(n, 0, {Shorts(0x1001, {3}, true), Shorts(0x1002, {0x0300}, true)});
    n.PadTo(64);
    t.Append(n.Data());
    Rows rows = Listing(AnalyseBytes("fujifilm-mm.jpg", Jpeg({{0xFFE1, ExifBody(t)}})));
    // Every row after the maker-notes heading is taken as a note row.
    auto at = std::find_if(rows.begin(), rows.end(), [](const Row3& r) { return std::get<1>(r) == "▼メーカー独自情報"; });
    ASSERT_NE(at, rows.end());
    std::vector<std::pair<std::string, std::string>> listed;
    for (auto row = at + 1; row != rows.end(); ++row) listed.emplace_back(std::get<1>(*row), std::get<2>(*row));
    // 0x0300 reads as "昼光色蛍光灯", a different entry from 769 (0x0301) above.
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{{"シャープネス", "NORMAL"},
                                                                        {"ホワイトバランス", "昼光色蛍光灯"}}));
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

using namespace test;
using Rows2 = std::vector<std::pair<std::string, std::string>>;

// True when each wanted row appears somewhere in rows; order and extra rows are ignored, and an
// empty wanted list gives true.
bool Contains(const Rows2& rows, const Rows2& wanted) {
    for (const auto& row : wanted)
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) return false;
    return true;
}

// Values checked by hand against another metadata reader.
TEST(FujifilmCorpus, JpegAndRaf) {
    // Runs only when a sample corpus directory is configured.
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    Rows2 jpeg = SampleNoteSections("FujiFilm.jpg");
    EXPECT_TRUE(Contains(jpeg, {{"バージョン", "0130"},
                                {"画質モード", "NORMAL \0"s},
                                {"シャープネス", "NORMAL"},
                                {"ホワイトバランス", "オート"},
                                {"フラッシュモード", "赤目軽減"},
                                {"撮影モード", "オート"},
                                {"手ぶれ警告", "なし"}}));
    // The RAF sample is checked with the same labels and value tables as the JPEG.
    Rows2 raf = SampleNoteSections("FujiFilm.raf");
    EXPECT_TRUE(Contains(raf, {{"バージョン", "0130"},
                               {"フラッシュモード", "発光禁止"},
                               {"ストロボ明るさ", "0/100"},
                               {"センター固定AF", "オン"},
                               {"撮影モード", "マニュアル"},
                               {"連写モード", "オフ"},
                               {"連写連番", "0"}}));
}

}  // namespace
}  // namespace varnel
