// Motorola phone notes: a directory after "MOT\0" and four more bytes, its
// offsets counting from the note's start (read with the extended vocabulary).
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Maker code that RecogniseNote reports for this header, and the code the value rows and the note
// walks are checked under.
constexpr int32_t kMotorola = 47;

TEST(Motorola, Values) {
    // Each entry is written in the byte order being tested, so the same rows must come out for
    // both orders.
    for (bool intel : {true, false}) {
        ExpectNoteTexts(kMotorola, intel,
                        {
                            {"build", Ascii(0x5500, "LPH23.116-18"), "ビルド番号", "LPH23.116-18"},
                            {"serial", Ascii(0x5501, "NX0A3S0075"), "シリアル番号", "NX0A3S0075"},
                            {"drive", Ascii(0x64D0, "burst"), "ドライブモード", "burst"},
                            {"sensor", Ascii(0x665E, "BACK,IMX230"), "センサー", "BACK,IMX230"},
                            {"made", Ascii(0x6705, "03Jun2015"), "製造日", "03Jun2015"},
                            {"undocumented", Shorts(0x5502, {96}, intel), "Unknown (5502)3,1", "96"},
                        });
    }
}

TEST(Motorola, Header) {
    // With the Intel flag set, the eight header bytes are recognised. Offset is where the
    // recogniser reports the directory for this input.
    const Recognised on = RecogniseNote("MOT\0\x01\x01\x01\x01"s, true);
    EXPECT_EQ(on.Code, kMotorola);
    EXPECT_EQ(on.Offset, 28);
    // The same bytes with the flag cleared give code 0, so recognition depends on the byte order
    // passed in as well as on the bytes.
    EXPECT_EQ(RecogniseNote("MOT\0\x01\x01\x01\x01"s, false).Code, 0);
    // Five bytes cannot hold the eight-byte header, so recognition fails with code 0.
    EXPECT_EQ(RecogniseNote("MOT\0\x01"s, true).Code, 0) << "shorter than the header";
}

TEST(Motorola, OffsetsFromTheNote) {
    const std::vector<uint8_t> jpeg = JpegWithNote(false, "motorola", [](Bytes& t) {
        t.Str("MOT\0\x01\x01\x01\x01"s);
        // The directory's value offsets are written relative to kNoteAt, which is where the note
        // starts in the picture.
        AppendDirectory(t, kNoteAt, {Ascii(0x5500, "LPH23.116-18"), Ascii(0x5501, "NX0A3S0075")});
    });
    // Without the extended vocabulary, no note rows are produced at all; they do not show up as
    // Unknown rows.
    EXPECT_TRUE(NoteRows(AnalyseBytes("moto.jpg", jpeg, ExtendedView(false))).empty());
    EXPECT_EQ(NoteRows(AnalyseBytes("moto.jpg", jpeg, ExtendedView(true)), false),
              (std::vector<NamedText>{{"ビルド番号", "LPH23.116-18"}, {"シリアル番号", "NX0A3S0075"}}));
}

TEST(Motorola, SampleFile) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/Motorola.jpg";
    // The default options hide the note completely, just as in the synthetic picture above.
    EXPECT_TRUE(NoteRows(Analyse(request)).empty());
    request.Options.ShowExtended = true;
    const std::vector<NamedText> rows = NoteRows(Analyse(request), false);
    // Checked by hand against an independent metadata reader.
    // Of its 97 entries only the four named ones are listed.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (NamedText{"ビルド番号", "LPH23.116-18"}));
    EXPECT_EQ(rows[1], (NamedText{"シリアル番号", "NX0A3S0075"}));
    // The sensor and date rows are looked up rather than indexed, so only the first two rows have
    // a fixed position.
    EXPECT_NE(std::find(rows.begin(), rows.end(), NamedText{"センサー", "BACK,IMX230"}), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), NamedText{"製造日", "03Jun2015"}), rows.end());
}

}  // namespace
}  // namespace varnel
