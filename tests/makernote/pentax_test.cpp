// Pentax and Kyocera maker notes: labels and value tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// No label field here, so failure messages print the expected name and text instead.
struct Case {
    Entry entry;
    std::string name, text;
};

// Walks each case's entry alone in a Motorola-order note of the given code.
void ExpectTexts(int32_t code, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // Each note uses base 6 with its directory at 40, the same layout whose offset arithmetic
        // the PrintIM test below works through.
        TMakerResult r = NoteFile(false, {c.entry}, 6, 40).Walk(code);
        ASSERT_EQ(r.Count, 1) << c.name << " " << c.text;
        // The expected key is (code << 16) + tag; code 19 with tag 0x0002 gives 0x130002.
        EXPECT_EQ(Items(r)[0], (Item{(code << 16) + c.entry.Tag, c.name, c.text}));
    }
}

// Builds a one-value Motorola-order SHORT, matching the order ExpectTexts uses for its notes.
Entry Short(uint16_t tag, uint32_t v) { return Shorts(tag, {v}, false); }

TEST(Pentax, LabelsAndValues) {
    // Several rules show here: two flash codes, 5 and 6, share one text; a LONG zoom of 4 goes
    // through the table but a SHORT 4 stays raw; trailing NULs are dropped from the UNDEFINED
    // 0x1000 text but kept in the unlabelled ASCII row; and with two SHORT values the first, 1,
    // picks the text.
    ExpectTexts(19, {
        {Short(0x0001, 4), "撮影モード", "多重露出"},
        {Short(0x0001, 5), "撮影モード", "Unknown (5)"},
        {Short(0x0002, 2), "画質モード", "S.ファイン"},
        {Short(0x0002, 4), "画質モード", "CCDRAW"},
        {Short(0x0003, 0), "フォーカスモード", "遠景"},
        {Short(0x0003, 1), "フォーカスモード", "Unknown (1)"},
        {Short(0x0004, 5), "フラッシュモード", "赤目軽減"},
        {Short(0x0004, 6), "フラッシュモード", "赤目軽減"},
        {Short(0x0004, 0), "フラッシュモード", "Unknown (0)"},
        {Short(0x0007, 8), "ホワイトバランス", "蛍光灯(W)"},
        {Short(0x0007, 16), "ホワイトバランス", "グレー点"},
        {Short(0x0007, 11), "ホワイトバランス", "Unknown (11)"},
        {Longs(0x000A, {4}, false), "デジタルズーム", "1.50x"},
        {Longs(0x000A, {0}, false), "デジタルズーム", "オフ"},
        {Longs(0x000A, {9}, false), "デジタルズーム", "Unknown (9)"},
        {Short(0x000A, 4), "デジタルズーム", "4"},  // a SHORT zoom has no table
        {Short(0x000B, 1), "シャープネス", "Soft"},
        {Short(0x000C, 2), "コントラスト", "High"},
        {Short(0x000D, 0), "彩度", "標準"},
        {Short(0x0014, 10), "CCD感度", "10"},
        {Short(0x0017, 3), "カラーモード", "セピア"},
        {Short(0x0017, 0), "カラーモード", "Unknown (0)"},
        {Undefined(0x1000, "Tokyo\0\0\0"s), "タイムゾーン", "Tokyo"},
        {Undefined(0x1001, "Osaka\0\0\0"s), "Unknown (1001)7,8", "Osaka"},
        {Ascii(0x0005, "ABCDE"), "Unknown (0005)2,6", "ABCDE\0"s},
        // Values beyond the entry's own field.
        {Shorts(0x0001, {1, 0}, false), "撮影モード", "夜景"},
    });
}

TEST(Pentax, PrintIMOffsetCountsFromTheEndOfTheEntry) {
    // The directory at 40 with base 6: the entry ends at 54 and its value
    // follows the directory at 58, offset 52; (54 - 6) + 52 - 6 = 94.
    for (int32_t code : {19, 24}) {
        // Codes 19 and 24 both run this check, so the offset rule holds for both notes.
        TMakerResult r = NoteFile(false, {Undefined(0x0E00, std::string(8, '\0'))}, 6, 40).Walk(code);
        ASSERT_EQ(r.Count, 1) << code;
        EXPECT_EQ(Items(r)[0], (Item{(code << 16) + 0x0E00, "PrintIM IFD", "Offset:94 (8byte)"})) << code;
        EXPECT_EQ(r.PrintIMOffset, 94) << code;
    }
}

// The current note ("AOC\0"), code 39.
TEST(PentaxAoc, Values) {
    // Motorola order, named so that the Longs calls in the table build values in the note's own
    // order.
    const bool mm = false;
    // Scales traced from the cases: exposure 1000 gives 1/100 s and 250000 gives 2.5 s, so one
    // unit is 10 µs; F 130 is F13.0 in tenths; compensation 43 gives EV-0.7, that is (43 - 50) /
    // 10; the year bytes 0x07 0xD8 read as 2008; firmware bytes FE E1 FF ED, each inverted, give
    // 01 1E 00 12, shown as 1.30.00.18.
    ExpectNoteTexts(39, mm,
                    {
                        {"quality", Short(0x0008, 1), "画質モード", "ベター"},
                        {"focus mode", Short(0x000D, 273), "フォーカスモード", "AF-C (レリーズ優先)"},
                        {"white balance", Short(0x0019, 17), "ホワイトバランス", "色温度指定"},
                        {"exposure time", Longs(0x0012, {1000}, mm), "露出時間", "1/100秒"},
                        {"long exposure", Longs(0x0012, {250000}, mm), "露出時間", "2.5秒"},
                        {"F number", Short(0x0013, 130), "F値", "F13.0"},
                        {"compensation", Short(0x0016, 43), "露出補正", "EV-0.7"},
                        {"no compensation", Short(0x0016, 50), "露出補正", "EV0.0"},
                        {"temperature below zero", Typed(0x0047, 6, 1, {0xFB}), "カメラの温度", "-5 ℃"},
                        {"model", Longs(0x0005, {0x12DB8}, mm), "機種ID", "K-7"},
                        {"lens of one candidate", Typed(0x003F, 1, 4, {3, 17, 0, 0}), "レンズ",
                         "smc PENTAX-FA SOFT 85mm F2.8"},
                        {"lens unknown", Typed(0x003F, 1, 4, {250, 250, 0, 0}), "レンズ", "Unknown (250 250)"},
                        {"serial", Ascii(0x0229, "1234567"), "シリアル番号", "1234567"},
                        {"date, year first", Typed(0x0006, 7, 4, {0x07, 0xD8, 3, 2}), "日付", "2008:03:02"},
                        {"time", Typed(0x0007, 7, 3, {12, 1, 23}), "時刻", "12:01:23"},
                        {"time of four bytes", Typed(0x0007, 7, 4, {9, 5, 0, 0}), "時刻", "09:05:00"},
                        {"firmware, bits inverted", Typed(0x0027, 7, 4, {0xFE, 0xE1, 0xFF, 0xED}),
                         "DSPファームウェアのバージョン", "1.30.00.18"},
                        {"monochrome filter", Short(0x0073, 8), "モノクロのフィルター効果", "赤外"},
                        {"no monochrome toning", Short(0x0074, 65535), "モノクロの調色", "なし"},
                        {"monochrome toning", Short(0x0074, 2), "モノクロの調色", "-2"},
                        {"cross process", Typed(0x007B, 1, 1, {34}), "クロスプロセス", "お気に入り2"},
                        {"movie firmware", Ascii(0x0230, "K-x Ver 1.00"), "ファームウェアのバージョン",
                         "K-x Ver 1.00"},
                    });
}

// The shutter count is stored combined with the date and time entries of
// the same note; without them it stays unread.
TEST(PentaxAoc, ShutterCountReadWithTheDateAndTime) {
    const Entry date = Typed(0x0006, 7, 4, {0x07, 0xD8, 3, 2});
    const Entry time = Typed(0x0007, 7, 3, {12, 1, 23});
    const Entry count = Typed(0x005D, 7, 4, {0xF4, 0x26, 0xED, 0x8D});  // 1648 on 2008:03:02 12:01:23
    // The count must decode to 1648 in both byte orders.
    for (bool intel : {false, true}) {
        const std::vector<Item> rows = Items(NoteFile(intel, {date, time, count}).Walk(39));
        ASSERT_EQ(rows.size(), 3u) << intel;
        EXPECT_EQ(rows[2].Name, std::string("シャッター回数")) << intel;
        EXPECT_EQ(rows[2].Info, "1648") << intel;
    }
    // Without the date entry the count row takes a marked label and shows an offset; rfind with
    // position 0 tests that Info starts with "Offset:".
    const std::vector<Item> alone = Items(NoteFile(false, {time, count}).Walk(39));
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_EQ(alone[1].Name, std::string("シャッター回数 (符号化)"));
    EXPECT_EQ(alone[1].Info.rfind("Offset:", 0), 0u) << alone[1].Info;
}

// One lens type stands for several lenses: the focal length of the shot
// (an earlier entry) picks those that reach it.
TEST(PentaxAoc, LensChosenByFocalLength) {
    const bool mm = false;
    const Entry lens = Typed(0x003F, 1, 4, {3, 44, 0, 0});
    // The focal length entry 1000 shows as 10(mm), so it counts hundredths of a millimetre.
    const std::vector<Item> at10 = Items(NoteFile(mm, {Longs(0x001D, {1000}, mm), lens}).Walk(39));
    ASSERT_EQ(at10.size(), 2u);
    EXPECT_EQ(at10[0].Info, "10(mm)");
    // find returning 0 means Info begins with the Sigma name; the 17-70mm candidate must be
    // absent, as it does not reach 10 mm.
    EXPECT_EQ(at10[1].Info.find("Sigma AF 10-20mm F4-5.6 EX DC"), 0u) << at10[1].Info;
    EXPECT_EQ(at10[1].Info.find("17-70mm"), std::string::npos) << at10[1].Info;
    // Without a focal length every candidate is possible: the first and a count.
    const std::vector<Item> unknown = Items(NoteFile(mm, {lens}).Walk(39));
    // The lens row comes first here, since no focal length entry precedes it.
    EXPECT_NE(unknown[0].Info.find("本の候補"), std::string::npos) << unknown[0].Info;
}

TEST(PentaxAoc, SampleFile) {
    // The skip comes first, so Analyse never runs without the corpus.
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/Pentax.jpg";
    request.Options.ShowExtended = true;
    const std::vector<NamedText> rows = NoteRows(Analyse(request), false);
    // Checked by hand against an independent metadata reader.
    const std::vector<NamedText> expected = {
        {"機種ID", "K10D"},          {"画質モード", "ベター"}, {"フォーカスモード", "AF-S (フォーカス優先)"},
        {"露出時間", "1/100秒"},     {"F値", "F13.0"},         {"露出補正", "EV+0.7"},
        {"焦点距離", "10(mm)"},      {"実効LV", "14.8"},       {"カメラの温度", "12 ℃"},
        {"カスタムイメージ", "ナチュラル"},
        {"レンズ", "Sigma AF 10-20mm F4-5.6 EX DC"},
        {"日付", "2008:03:02"},      {"時刻", "12:01:23"},     {"シャッター回数", "1648"},
        {"DSPファームウェアのバージョン", "1.30.00.18"},
    };
    // Only presence is checked; unlike the Panasonic sample, no row total is fixed.
    for (const NamedText& row : expected)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row.first << " " << row.second;
}

TEST(Kyocera, LabelsAndValues) {
    // Tag 0x0001 depends on its type: an UNDEFINED block shows an offset, while a LONG is shown as
    // its number.
    ExpectTexts(24, {
        {Undefined(0x0001, "\xFF\xD8\xFF\xDB"s), "サムネイル画像", "Offset:44"},
        {Longs(0x0001, {1200}, false), "サムネイル画像", "1200"},
        {Short(0x0002, 1), "Unknown (0002)3,1", "1"},
    });
}

}  // namespace
}  // namespace varnel
