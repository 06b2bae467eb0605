// FLIR thermal cameras: a directory at the note's start, found by Make
// (read with the extended vocabulary).
#include <gtest/gtest.h>

#include <algorithm>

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

TEST(Flir, SampleFile) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/FLIR.jpg";
    EXPECT_TRUE(NoteRows(Analyse(request)).empty());
    request.Options.ShowExtended = true;
    const std::vector<NamedText> rows = NoteRows(Analyse(request), false);
    // Checked by hand against an independent metadata reader.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (NamedText{"画像の最高温度", "308.0"}));
    EXPECT_EQ(rows[1], (NamedText{"画像の最低温度", "281.0"}));
    EXPECT_EQ(rows[2], (NamedText{"放射率", "0.80"}));
}

}  // namespace
}  // namespace varnel
