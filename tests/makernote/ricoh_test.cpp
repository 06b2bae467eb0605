// Ricoh maker notes: the Caplio directory, its camera-information directory
// and the RDC directory.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/analysis_fixtures.h"
#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

TEST(Ricoh, CaplioLabels) {
    // The note is Motorola order with base 0 and its directory at 20, walked as code 20. Item
    // codes are 0x14 << 16 plus the tag.
    NoteFile note(false,
                  {Ascii(0x0001, "Rev0113"), Ascii(0x0002, "Rv1.13"), Undefined(0x0E00, std::string(8, '\0')),
                   Undefined(0x1001, "\x01\xAB\x00"s), Undefined(0x2001, "not camera info"),
                   Shorts(0x1003, {2}, false)},
                  0, 20);
    TMakerResult r = note.Walk(20);
    std::vector<Item> items = Items(r);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0], (Item{0x140001, "データ形式", "Rev0113\0"s}));
    EXPECT_EQ(items[1], (Item{0x140002, "ファームウェア", "Rv1.13\0"s}));
    EXPECT_EQ(items[2].Name, "PrintIM IFD");
    EXPECT_EQ(items[2].Info, "Offset:" + std::to_string(r.PrintIMOffset) + " (8byte)");
    EXPECT_NE(r.PrintIMOffset, 0);
    // An unnamed tag's name carries its type and count (7,3 here), and its value is a hex dump
    // without spaces.
    EXPECT_EQ(items[3], (Item{0x141001, "Unknown (1001)7,3", "01AB00"}));
    // A block without the camera-information header leads nowhere.
    EXPECT_EQ(items[4], (Item{0x142001, "Ricoh Camera Info IFD", "not camera info"}));
    EXPECT_EQ(r.SubOffset, 0);
    EXPECT_EQ(items[5], (Item{0x141003, "Unknown (1003)3,1", "2"}));
}

TEST(Ricoh, CameraInformationAtOffset1000OpensTheDirectoryAfterItsHeader) {
    // The entry points 40 bytes at offset 1000. The header plus its NUL takes 20 bytes, so the
    // nested directory (code 21, origin 0) starts at 1020.
    NoteFile note(true, {AtOffset(0x2001, 7, 40, 1000)}, 0, 20);
    note.Data.PadTo(1000);
    note.Data.Str("[Ricoh Camera Info]"s + '\0').Zeros(20);
    TMakerResult r = note.Walk(20);
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(Items(r)[0], (Item{0x142001, "Ricoh Camera Info IFD", "Offset:1000 (40byte)"}));
    ASSERT_EQ(r.NestedCount, 1);
    EXPECT_EQ(r.Nested[0].Code, 21);
    EXPECT_EQ(r.Nested[0].Origin, 0);
    EXPECT_EQ(r.Nested[0].DirPos, 1020);
}

TEST(Ricoh, CameraInformationAndRdcEntriesAreUnnamed) {
    for (int32_t code : {21, 26}) {
        // Codes 21 and 26 name no tags. Each entry gets (code << 16) plus the tag and its type and
        // count.
        TMakerResult r = NoteFile(true, {Shorts(0x0001, {7}, true), Ascii(0x0002, "AB")}).Walk(code);
        EXPECT_EQ(Items(r), (std::vector<Item>{{(code << 16) + 1, "Unknown (0001)3,1", "7"},
                                               {(code << 16) + 2, "Unknown (0002)2,3", "AB\0"s}}))
            << code;
    }
}

// The extended vocabulary names the documented tags; where a tag's meaning
// depends on its type, the other types stay unlabelled.
TEST(Ricoh, ExtendedCaplioTags) {
    struct Case {
        const char* label;
        Entry entry;
        std::string name, text;
    } cases[] = {
        {"serial as text", Ascii(0x0005, "AB12345678"), "シリアル番号", "AB12345678"},
        {"serial as bytes", Undefined(0x0005, "\x00\x01\x22\x07\xFF"s), "内部シリアル番号", "00012207FF"},
        {"recording format", Shorts(0x1000, {3}, false), "記録形式", "DNG"},
        {"image information with date",
         Undefined(0x1001, "\x08\x00\x06\x00\x00\x01\x20\x06\x05\x26\x11\x48\x48\x00"s), "画像情報",
         "2048×1536 2006:05:26 11:48:48"},
        {"image information, size only", Undefined(0x1001, "\x08\xE0\x06\xA8\x00\x00"s), "画像情報",
         "2272×1704"},
        {"exposure program", Shorts(0x1001, {3}, false), "露出プログラム", "絞り優先AE"},
        {"drive mode", Shorts(0x1002, {8}, false), "ドライブモード", "AF優先連続撮影"},
        {"0x1002 as LONG is not the drive mode", Longs(0x1002, {932}, false), "Unknown (1002)4,1", "932"},
        {"sharpness (SLONG)", Typed(0x1003, 9, 1, {0, 0, 0, 2}), "シャープネス", "ソフト"},
        {"white balance (SHORT)", Shorts(0x1003, {12}, false), "ホワイトバランス", "日陰"},
        {"white balance out of table", Shorts(0x1003, {40}, false), "ホワイトバランス", "Unknown (40)"},
        {"fine tune", Shorts(0x1004, {0xFFFE, 3}, false), "ホワイトバランスの微調整", "-2,3"},
        {"0x1004 as LONG stays unlabelled", Longs(0x1004, {0}, false), "Unknown (1004)4,1", "0"},
        {"focus mode", Shorts(0x1006, {9}, false), "フォーカスモード", "ピンポイントAF"},
        {"image effect", Shorts(0x1010, {12}, false), "画像効果", "ブリーチバイパス"},
        {"flash compensation", Rationals(0x100B, {{0xFFFFFFF9u, 10}}, false, true), "フラッシュ露出補正", "-0.7"},
        {"no flash compensation", Rationals(0x100B, {{0, 10}}, false, true), "フラッシュ露出補正", "0"},
        {"contrast MAX", Typed(0x1012, 9, 1, {0x7F, 0xFF, 0xFF, 0xFF}), "コントラスト", "MAX"},
        {"contrast lowered", Typed(0x1012, 9, 1, {0xFF, 0xFF, 0xFF, 0xFE}), "コントラスト", "-2"},
        {"crop", Shorts(0x1018, {2}, false), "クロップ", "オン (47mm)"},
        {"colour temperature", Longs(0x1307, {5300}, false), "色温度", "5300K"},
        {"focal length", Rationals(0x1500, {{183, 10}}, false), "焦点距離", "18.3 mm"},
    };
    // The second argument to Walk turns on the extended vocabulary. In the image information, 08
    // 00 and 06 00 give 2048×1536. The later bytes 20 06 05 26 11 48 48 print as their hex digits,
    // which gives 2006:05:26 11:48:48. The size-only case reads 08 E0 and 06 A8 as 2272×1704. The
    // signed values follow the same rule: 0xFFFE is -2, 0xFFFFFFF9/10 is -0.7, and 0x7FFFFFFF
    // shows as MAX.
    for (const Case& c : cases) {
        TMakerResult r = NoteFile(false, {c.entry}).Walk(20, true);
        ASSERT_EQ(r.Count, 1) << c.label;
        EXPECT_EQ(Items(r)[0].Name, c.name) << c.label;
        EXPECT_EQ(Items(r)[0].Info, c.text) << c.label;
    }
    // Without the extended vocabulary the classic rows stay.
    EXPECT_EQ(Items(NoteFile(false, {cases[3].entry}).Walk(20))[0].Name, "Unknown (1001)7,14");
    EXPECT_EQ(Items(NoteFile(false, {cases[0].entry}).Walk(20))[0].Name, "Unknown (0005)2,11");
}

TEST(Ricoh, ExtendedCameraInformationTags) {
    // This is the camera-information directory (code 21) with the extended vocabulary. Only tag
    // 0x0006 stays unnamed.
    TMakerResult r = NoteFile(false, {Ascii(0x0004, "2001:10:23 00:00:00"), Ascii(0x0005, "0000:00:00 00:00:00"),
                                      Longs(0x002A, {2}, false), Shorts(0x0006, {12, 0}, false)})
                         .Walk(21, true);
    EXPECT_EQ(Items(r), (std::vector<Item>{{0x150004, "製造日 1", "2001:10:23 00:00:00\0"s},
                                           {0x150005, "製造日 2", "0000:00:00 00:00:00\0"s},
                                           {0x15002A, "ノイズリダクション", "強"},
                                           {0x150006, "Unknown (0006)3,2", "12,0"}}));
}

// Some notes count the camera-information values from the block's header
// instead of the note's origin: the extended vocabulary walks the directory
// from where its first outside value lies within the block.
TEST(Ricoh, CameraInformationOffsetsFromItsHeader) {
    for (bool fromHeader : {false, true}) {
        NoteFile note(false, {AtOffset(0x2001, 7, 80, 1000)}, 0, 20);
        note.Data.PadTo(1000);
        note.Data.Str("[Ricoh Camera Info]"s + '\0');
        // AppendDirectory's second argument sets what the value offsets count from: 1000, the
        // block's header, or 0, the note's origin.
        AppendDirectory(note.Data, fromHeader ? 1000 : 0, {Ascii(0x0004, "2001:10:23")});
        // The padding covers the 80 bytes declared at 1000.
        note.Data.PadTo(1080);
        for (bool extended : {false, true}) {
            TMakerResult r = note.Walk(20, extended);
            ASSERT_EQ(r.NestedCount, 1);
            EXPECT_EQ(r.Nested[0].DirPos, 1020);
            // The directory is always at 1020. Only values counted from the header, read with the
            // extended vocabulary, move the origin to 1000.
            EXPECT_EQ(r.Nested[0].Origin, fromHeader && extended ? 1000 : 0) << fromHeader << extended;
        }
    }
}

// A Caplio picture: the note's entries are listed with their labels, then
// the camera-information directory under its own caption.
TEST(Ricoh, CaplioPictureListsBothDirectories) {
    Bytes t(false);
    AppendTiffHeader(t);
    // IFD0 gives Make RICOH, Model Caplio RR30 and an Exif pointer to 80. The Exif directory holds
    // a 200-byte MakerNote at 120.
    AppendDirectory(t, 0, {Ascii(0x010F, "RICOH"), Ascii(0x0110, "Caplio RR30"), Pointer(0x8769, 80)});
    t.PadTo(80);
    AppendDirectory(t, 0, {AtOffset(0x927C, 7, 200, 120)});
    t.PadTo(120);
    // The "Ricoh" name plus three zeros makes an eight-byte header, and the note's directory
    // follows directly. Its camera-information entry points 60 bytes at 220.
    t.Str("Ricoh").Zeros(3);
    AppendDirectory(t, 0, {Ascii(0x0001, "Rev0113"), AtOffset(0x2001, 7, 60, 220)});
    t.PadTo(220);
    t.Str("[Ricoh Camera Info]"s + '\0');
    AppendDirectory(t, 0, {Shorts(0x0004, {3}, false)});
    // The padding keeps the 200-byte note and the camera-information block inside the data.
    t.PadTo(340);
    Rows rows = Listing(AnalyseBytes("caplio.jpg", Jpeg({{0xFFE1, ExifBody(t)}})));
    auto note1 = std::find(rows.begin(), rows.end(), Row3{kSection, "▼メーカー独自情報", ""});
    ASSERT_NE(note1, rows.end());
    // The note's rows come first, then the nested directory under its own caption. That makes four
    // rows after the section heading.
    Rows listed(note1 + 1, rows.end());
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(std::get<1>(listed[0]), "データ形式");
    EXPECT_EQ(std::get<1>(listed[1]), "Ricoh Camera Info IFD");
    EXPECT_EQ(std::get<2>(listed[1]), "Offset:220 (60byte)");
    EXPECT_EQ(listed[2], (Row3{kSection, "▼メーカー独自情報", "(Ricoh Camera Info IFD)"}));
    EXPECT_EQ(std::get<1>(listed[3]), "Unknown (0004)3,1");
    EXPECT_EQ(std::get<2>(listed[3]), "3");
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;
using Rows2 = std::vector<std::pair<std::string, std::string>>;

// The first rows of each sample's note, checked by hand against another
// metadata reader; the camera-information directory follows the note.
TEST(RicohCorpus, CaplioNotes) {
    // The test is skipped when no corpus directory is configured.
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    struct Sample {
        const char* name;
        Rows2 first;
        std::pair<std::string, std::string> cameraInfo;
    } samples[] = {
        {"Ricoh.jpg",
         {{"▼メーカー独自情報", ""}, {"データ形式", "RDC\0"s}, {"ファームウェア", "Rev0104\0"s}},
         {"Ricoh Camera Info IFD", "Offset:1004 (222byte)"}},
        {"Ricoh2.jpg",
         {{"▼メーカー独自情報", ""}, {"データ形式", "Rdc\0"s}, {"ファームウェア", "Rev2219\0"s}},
         {"Ricoh Camera Info IFD", "Offset:1232 (334byte)"}},
    };
    for (const Sample& s : samples) {
        Rows2 rows = SampleNoteSections(s.name);
        ASSERT_GT(rows.size(), 3u) << s.name;
        // The first three rows are the section heading, the data format and the firmware, all
        // compared as a whole.
        EXPECT_EQ(Rows2(rows.begin(), rows.begin() + 3), s.first) << s.name;
        auto info = std::find(rows.begin(), rows.end(), s.cameraInfo);
        ASSERT_NE(info, rows.end()) << s.name;
        // The camera-information row must not be last. The next row is the caption of the nested
        // directory.
        ASSERT_NE(info + 1, rows.end()) << s.name;
        EXPECT_EQ(*(info + 1), (std::pair<std::string, std::string>{"▼メーカー独自情報", "(Ricoh Camera Info IFD)"}))
            << s.name;
    }
}

// With the extended view, rows checked by hand against another metadata
// reader: the RR1's camera-information values are read from its header.
TEST(RicohCorpus, ExtendedRows) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    const std::pair<const char*, Rows2> samples[] = {
        {"Ricoh.jpg",
         {{"画像情報", "2272×1704"}, {"シャープネス", "シャープ"}, {"製造日 1", "2001:10:23 00:00:00\0"s},
          {"Unknown (000A)5,1", "64/855"}}},
        {"Ricoh2.jpg",
         {{"内部シリアル番号", "00000000000000012207000003100957"},
          {"画像情報", "2048×1536 2006:05:26 11:48:48"},
          {"製造日 2", "2003:08:19          "}}},
    };
    for (const auto& [name, expected] : samples) {
        AnalysisRequest request;
        request.FileText = CorpusDir() + "/" + name;
        request.Options = ExtendedView();
        const Rows2 rows = NoteRows(Analyse(request));
        // Each expected row only has to appear somewhere among the note's rows. Neither order nor
        // count is checked.
        for (const auto& row : expected)
            EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << name << ": " << row.first;
    }
}

}  // namespace
}  // namespace varnel
