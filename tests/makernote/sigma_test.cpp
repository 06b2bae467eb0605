// Sigma maker notes: labelled entries with the generic texts, ASCII texts
// read without blanks.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/analysis_fixtures.h"
#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Maker code under which every test here walks the note; it is also the code RecogniseNote must
// report for the version 2 header.
constexpr int32_t kSigma = 33;

// Each entry is walked alone in a Motorola-order note. ASCII texts lose blanks and NULs: "24 to
// 70" becomes "24to70", and "A\0B C", kept whole by the s suffix, becomes "ABC". An unlabelled
// entry is named by tag, type and count, and an ASCII count includes the terminator, so "A B"
// gives 2,4.
TEST(Sigma, LabelsAndTexts) {
    struct Case {
        Entry entry;
        std::string name, text;
    } cases[] = {
        {Ascii(0x0002, "02000019"), "シリアル番号", "02000019"},
        {Ascii(0x0003, "SINGLE"), "ドライブモード", "SINGLE"},
        {Ascii(0x000A, "24 to 70"), "レンズ焦点範囲", "24to70"},
        {Ascii(0x0012, "Fill:+0.0"), "X3 Fill Light", "Fill:+0.0"},
        {Ascii(0x0017, "2.0.4.1642 Release"), "ファームウェア", "2.0.4.1642Release"},
        {Ascii(0x0018, "A\0B C"s, false), "ソフトウェア", "ABC"},
        {Ascii(0x0019, ""), "オートブラケット", ""},
        {Shorts(0x0016, {12, 3}, false), "画質", "12,3"},
        {Ascii(0x0013, "A B"), "Unknown (0013)2,4", "AB"},
        {Undefined(0x0001, "\x01\x02"s), "Unknown (0001)7,2", "Offset:18"},
    };
    for (const Case& c : cases) {
        TMakerResult r = NoteFile(false, {c.entry}).Walk(kSigma);
        ASSERT_EQ(r.Count, 1) << c.name;
        EXPECT_EQ(Items(r)[0].Name, c.name);
        EXPECT_EQ(Items(r)[0].Info, c.text) << c.name;
    }
}

// A note marked with version 1 is walked in Motorola order even inside an
// Intel-order file.
TEST(Sigma, MarkedNoteIsReadBigEndian) {
    // The note itself is Motorola order: "SIGMA", a zero byte and a big-endian 1, then its
    // directory.
    Bytes note(false);
    note.Str("SIGMA").U8(0).U32BE(1);
    // Values that fit in their entries, so no offset depends on the layout.
    AppendDirectory(note, 0, {Ascii(0x0004, "HI"), Shorts(0x0016, {12}, false)});
    // The outer TIFF is Intel order. IFD0 holds only the Exif pointer 0x8769 to offset 40, and the
    // padding makes the Exif directory start there. That directory holds the note bytes as the
    // UNDEFINED MakerNote entry 0x927C.
    Bytes t(true);
    AppendTiffHeader(t);
    AppendDirectory(t, 0, {Pointer(0x8769, 40)});
    t.PadTo(40);
    AppendDirectory(t, 0, {Undefined(0x927C, std::string(note.Data().begin(), note.Data().end()))});
    // The Exif body goes into an APP1 (0xFFE1) segment of a JPEG, and the analysis is flattened
    // into rows.
    Rows rows = Listing(AnalyseBytes("sigma.jpg", Jpeg({{0xFFE1, ExifBody(t)}})));
    auto section = std::find(rows.begin(), rows.end(), Row3{3, "▼メーカー独自情報", ""});
    // If the heading is missing, find returns end and the distance is 0, so this fails before
    // section[1] is read.
    ASSERT_GE(rows.end() - section, 3);
    EXPECT_EQ(section[1], (Row3{1, "解像度", "HI"}));
    EXPECT_EQ(section[2], (Row3{1, "画質", "12"}));
}

// When the corpus is present, each of the twelve pairs below must appear somewhere among the rows,
// in any order. The total of 23 pins the eleven rows that are not checked by text.
TEST(Sigma, SampleFile) {
    std::vector<NamedText> rows = SampleNoteRows("Sigma.jpg");
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    // Checked by hand against another metadata reader.
    std::vector<NamedText> expected = {
        {"シリアル番号", "02000019"},  {"ドライブモード", "SINGLE"},     {"解像度", "HI"},
        {"AFモード", "AF-S"},          {"フォーカスモード", "AF"},       {"ホワイトバランス", "Sunlight"},
        {"カラースペース", "sRGB"},    {"露出", "Expo:+0.8"},            {"彩度", "Satu:+0.4"},
        {"シャープネス", "Shar:+1.0"}, {"ファームウェア", "2.0.4.1642Release"},
        {"ソフトウェア", "SIGMAPhotoPro2.0.0.1586"},
    };
    for (const NamedText& row : expected)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row.first << " " << row.second;
    EXPECT_EQ(rows.size(), 23u);
}

// The later notes, version 2 ("SIGMA\0\0\0\0\x02"), are read with the
// extended vocabulary only, and their later tags are named there.
TEST(Sigma, LaterNotes) {
    // The s suffix keeps the four NULs, so the header is ten bytes ending in 0x02. It is
    // recognised as Sigma only when the second argument is true, and gets code 0 otherwise.
    const std::string header = "SIGMA\0\0\0\0\x02"s;
    EXPECT_EQ(RecogniseNote(header, true).Code, kSigma);
    EXPECT_EQ(RecogniseNote(header, false).Code, 0);

    // One tag can take different labels by type: 0x001A as a LONG is the preview position, and as
    // ASCII it is the noise reduction. Worked values: "2000000" shows 2.0秒, 28/10 shows F2.8, 3/0
    // gives an empty text, 42 shows Unknown (42), and 0x0026 keeps its generic name either way.
    struct Case {
        const char* label;
        Entry entry;
        std::string classic, name, text;
    } cases[] = {
        {"preview position", Longs(0x001A, {2388}, false), "Unknown (001A)4,1", "プレビュー画像の位置", "2388"},
        {"noise reduction written by the converter", Ascii(0x001A, "Chro:+0.0"), "Unknown (001A)2,10",
         "色ノイズ低減", "Chro:+0.0"},
        {"preview length", Longs(0x001B, {26}, false), "Unknown (001B)4,1", "プレビュー画像の長さ", "26"},
        {"note version", Undefined(0x001D, "0100"), "Unknown (001D)7,4", "メーカーノートのバージョン", "0100"},
        {"colour mode", Longs(0x002C, {3}, false), "Unknown (002C)4,1", "カラーモード", "スタンダード"},
        {"colour mode not listed", Longs(0x002C, {42}, false), "Unknown (002C)4,1", "カラーモード", "Unknown (42)"},
        {"file format", Ascii(0x0022, "X3F-S"), "Unknown (0022)2,6", "ファイル形式", "X3F-S"},
        {"aperture", Rationals(0x0031, {{28, 10}}, false), "Unknown (0031)5,1", "F値", "F2.8"},
        {"exposure time", Rationals(0x0032, {{1, 250}}, false), "Unknown (0032)5,1", "露出時間", "1/250秒"},
        {"exposure time in microseconds", Ascii(0x0033, "2000000"), "Unknown (0033)2,8", "露出時間2", "2.0秒"},
        {"exposure time not a number", Ascii(0x0033, "n/a"), "Unknown (0033)2,4", "露出時間2", "n/a"},
        {"compensation", Rationals(0x0035, {{3, 10}}, false, true), "Unknown (0035)10,1", "露出補正", "+0.3"},
        {"compensation, zero denominator", Rationals(0x0035, {{3, 0}}, false, true), "Unknown (0035)10,1", "露出補正",
         ""},
        {"sensor temperature", Ascii(0x0039, "20"), "Unknown (0039)2,3", "センサーの温度", "20°C"},
        {"undocumented", Longs(0x0026, {0}, false), "Unknown (0026)4,1", "Unknown (0026)4,1", "0"},
    };
    for (const Case& c : cases) {
        // One file is walked twice, so any difference comes only from the vocabulary flag.
        const NoteFile file(false, {c.entry});
        TMakerResult classic = file.Walk(kSigma);
        TMakerResult extended = file.Walk(kSigma, true);
        ASSERT_EQ(extended.Count, 1) << c.label;
        EXPECT_EQ(Items(classic)[0].Name, c.classic) << c.label;
        EXPECT_EQ(Items(extended)[0].Name, c.name) << c.label;
        EXPECT_EQ(Items(extended)[0].Info, c.text) << c.label;
    }
}

}  // namespace
}  // namespace varnel
