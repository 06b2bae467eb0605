// FLIR thermal cameras: a directory at the note's start, found by Make
// (read with the extended vocabulary).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

constexpr int32_t kFlir = 43;

TEST(Flir, Values) {
    for (bool intel : {true, false}) {
        ExpectNoteTexts(kFlir, intel,
                        {
                            {"maximum", Rationals(0x0001, {{308, 1}}, intel), "画像の最高温度", "308.0"},
                            {"negative minimum", Rationals(0x0002, {{0xFFFFFFF6u, 4}}, intel, true),
                             "画像の最低温度", "-2.5"},
                            {"emissivity", Rationals(0x0003, {{80, 100}}, intel), "放射率", "0.80"},
                            {"zero denominator", Rationals(0x0003, {{80, 0}}, intel), "放射率", ""},
                            {"undocumented", Rationals(0x0004, {{250, 1}}, intel), "Unknown (0004)5,1", "250/1"},
                            {"range maximum", Rationals(0x0005, {{523, 1}}, intel), "温度範囲の上限", "523.0"},
                        });
    }
}

// Only the Make names the maker: with the extended vocabulary on, any note
// of a FLIR camera is taken as a directory at its start.
TEST(Flir, RecognisedByMake) {
    for (const char* make : {"FLIR Systems", "FLIR Systems AB", "FLIR Systems  "}) {
        int32_t code = 0;
        {
            const ExtendedVocabularyScope on(true);
            MakerFromMake(make, code);
        }
        EXPECT_EQ(code, kFlir) << make;
        code = 0;
        MakerFromMake(make, code);
        EXPECT_EQ(code, 0) << make << ": not without the extended vocabulary";
    }
    int32_t code = 0;
    const ExtendedVocabularyScope on(true);
    MakerFromMake("FLIR", code);
    EXPECT_EQ(code, 0);

    const Recognised note = RecogniseNote("\x0a\x00\x01\x00"s, true, kFlir);
    EXPECT_EQ(note.Code, kFlir);
    EXPECT_EQ(note.Offset, 20);
    EXPECT_EQ(note.Text, "FLIR Format : 4Bytes (Offset:20)");
}

TEST(Flir, NoteInAPicture) {
    const std::vector<uint8_t> jpeg = JpegWithNote(true, "FLIR Systems", [](Bytes& t) {
        AppendDirectory(t, 0, {Rationals(0x0001, {{308, 1}}, true), Rationals(0x0003, {{80, 100}}, true)});
    });
    EXPECT_TRUE(NoteRows(AnalyseBytes("flir.jpg", jpeg, ExtendedView(false))).empty());
    EXPECT_EQ(NoteRows(AnalyseBytes("flir.jpg", jpeg, ExtendedView(true)), false),
              (std::vector<NamedText>{{"画像の最高温度", "308.0"}, {"放射率", "0.80"}}));
}

// An "FFF" structure (big-endian, version 100) with one camera-information
// record written in Intel order, as the cameras do.
std::string Fff() {
    Bytes b(false);
    b.Str("FFF"s + '\0').Zeros(16).U32(100).U32(0x40).U32(1);
    b.PadTo(0x40);
    b.U16(0x20).U16(1).U32(0x64).U32(1).U32(0x60).U32(0x470);
    b.PadTo(0x60 + 0x470);
    std::string fff = Text(b);
    auto put = [&fff](size_t at, std::string bytes) { fff.replace(0x60 + at, bytes.size(), bytes); };
    auto flt = [](float v) {
        std::string s(4, '\0');
        std::memcpy(s.data(), &v, 4);  // the host's order, Intel
        return s;
    };
    put(0x000, "\x02\x00"s);
    put(0x020, flt(0.95f));
    put(0x028, flt(293.15f));
    put(0x03C, flt(45.0f));  // a percentage rather than a ratio
    put(0x104, "470023842\0"s);
    put(0x170, "FOL7\0"s);
    put(0x338, "\x26\x31"s);
    return fff;
}

TEST(Flir, CameraInformation) {
    const std::string fff = Fff();
    TMakerResult r;
    DecodeFlirCameraInfo(fff, r);
    const auto field = [&r](int32_t offset) { return Find(r, (52 << 16) + offset); };
    EXPECT_EQ(field(0x020), (Item{(52 << 16) + 0x20, "放射率", "0.95"}));
    EXPECT_EQ(field(0x028).Info, "20.0°C");
    EXPECT_EQ(field(0x03C).Info, "45.0 %");
    EXPECT_EQ(field(0x104), (Item{(52 << 16) + 0x104, "カメラのシリアル番号", "470023842"}));
    EXPECT_EQ(field(0x170).Info, "FOL7");
    EXPECT_EQ(field(0x338), (Item{(52 << 16) + 0x338, "RAW値の中央値", "12582"}));
    EXPECT_EQ(r.Count, 43);

    // A record cut short keeps the fields it holds whole; a damaged
    // directory or header gives nothing.
    std::string cut = fff;
    cut.replace(0x40 + 0x10, 4, "\x00\x00\x00\x30"s);
    DecodeFlirCameraInfo(cut, r);
    EXPECT_EQ(r.Count, 4);
    std::string far = fff;
    far.replace(0x40 + 0x0C, 4, "\x00\x10\x00\x00"s);
    DecodeFlirCameraInfo(far, r);
    EXPECT_EQ(r.Count, 0);
    DecodeFlirCameraInfo("FFX"s + fff.substr(3), r);
    EXPECT_EQ(r.Count, 0);
}

// The structure may span several segments; their data is joined.
TEST(Flir, SegmentsInAPicture) {
    const std::string fff = Fff();
    const std::string head = "FLIR\0\x01"s;
    const std::vector<uint8_t> jpeg =
        Jpeg({{0xFFE1, head + '\0' + '\1' + fff.substr(0, 0x200)}, {0xFFE1, head + '\1' + '\1' + fff.substr(0x200)}});
    EXPECT_TRUE(NoteRows(AnalyseBytes("flir.jpg", jpeg, ExtendedView(false))).empty());
    const std::vector<NamedText> rows = NoteRows(AnalyseBytes("flir.jpg", jpeg, ExtendedView(true)), false);
    ASSERT_EQ(rows.size(), 43u);
    EXPECT_NE(std::find(rows.begin(), rows.end(), NamedText{"レンズ", "FOL7"}), rows.end());
}

TEST(Flir, SampleFile) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/FLIR.jpg";
    EXPECT_TRUE(NoteRows(Analyse(request)).empty());
    request.Options.ShowExtended = true;
    const std::vector<NamedText> rows = NoteRows(Analyse(request), false);
    // Checked by hand against an independent metadata reader.
    // The note's ten rows, then the 43 of the FLIR segment's camera information.
    ASSERT_EQ(rows.size(), 53u);
    EXPECT_EQ(rows[0], (NamedText{"画像の最高温度", "308.0"}));
    EXPECT_EQ(rows[1], (NamedText{"画像の最低温度", "281.0"}));
    EXPECT_EQ(rows[2], (NamedText{"放射率", "0.80"}));
    const std::vector<NamedText>& all = rows;
    const std::vector<NamedText> expected = {
        {"被写体までの距離", "1.00 m"}, {"大気温度", "20.0°C"},        {"相対湿度", "50.0 %"},
        {"プランク定数R1", "13799.269"}, {"下限飽和温度", "-60.0°C"},  {"カメラの機種", "FLIR_i7"},
        {"カメラのシリアル番号", "470023842"}, {"レンズ", "FOL7"},      {"視野角", "25.0°"},
        {"プランク定数O", "-6646"},      {"RAW値の範囲の上限", "61986"}, {"フレームレート", "9"},
    };
    for (const NamedText& row : expected)
        EXPECT_NE(std::find(all.begin(), all.end(), row), all.end()) << row.first;
}

}  // namespace
}  // namespace varnel
