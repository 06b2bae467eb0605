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

constexpr int32_t kSigma = 33;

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
    Bytes note(false);
    note.Str("SIGMA").U8(0).U32BE(1);
    // Values that fit in their entries, so no offset depends on the layout.
    AppendDirectory(note, 0, {Ascii(0x0004, "HI"), Shorts(0x0016, {12}, false)});
    Bytes t(true);
    AppendTiffHeader(t);
    AppendDirectory(t, 0, {Pointer(0x8769, 40)});
    t.PadTo(40);
    AppendDirectory(t, 0, {Undefined(0x927C, std::string(note.Data().begin(), note.Data().end()))});
    Rows rows = Listing(AnalyseBytes("sigma.jpg", Jpeg({{0xFFE1, ExifBody(t)}})));
    auto section = std::find(rows.begin(), rows.end(), Row3{3, "▼メーカー独自情報", ""});
    ASSERT_GE(rows.end() - section, 3);
    EXPECT_EQ(section[1], (Row3{1, "解像度", "HI"}));
    EXPECT_EQ(section[2], (Row3{1, "画質", "12"}));
}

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

}  // namespace
}  // namespace varnel
