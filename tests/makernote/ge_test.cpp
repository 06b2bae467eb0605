// General Imaging notes: "GE\0\0" or "GENIC\0", a directory 18 bytes in
// whose offsets count from two bytes before the note (read with the
// extended vocabulary).
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

constexpr int32_t kGe = 50;

TEST(Ge, Values) {
    for (bool intel : {true, false}) {
        ExpectNoteTexts(kGe, intel,
                        {
                            {"macro on", Shorts(0x0202, {1}, intel), "マクロ", "オン"},
                            {"model", Ascii(0x0207, "E1035"), "モデル名", "E1035"},
                            {"make", Undefined(0x0300, "GE DIGITAL CAMERA\0\0\0"s), "メーカー名", "GE DIGITAL CAMERA"},
                            {"undocumented", Longs(0x0600, {0}, intel), "Unknown (0600)4,1", "0"},
                        });
    }
}

TEST(Ge, Header) {
    for (const std::string& header : {"GE\0\0"s, "GENIC\0"s}) {
        const std::string note = header + std::string(18 - header.size(), '\0');
        const Recognised on = RecogniseNote(note, true);
        EXPECT_EQ(on.Code, kGe) << header;
        EXPECT_EQ(on.Offset, 38) << header;
        EXPECT_EQ(RecogniseNote(note, false).Code, 0) << header;
        EXPECT_EQ(RecogniseNote(note.substr(0, 17), true).Code, 0) << header << ": shorter than the header";
    }
}

// Entries with the offset 0 that the cameras write do not move the other
// values (the note is not taken for one an editor moved).
TEST(Ge, OffsetsFromBeforeTheNote) {
    const std::vector<uint8_t> jpeg = JpegWithNote(false, "General Imaging Co.", [](Bytes& t) {
        t.Str("GE\0\0\0\0\x01\0\0\0MM\0*\0\0\0\x08"s);
        AppendDirectory(t, kNoteAt - 2,
                        {AtOffset(0x0200, 4, 3, 0), Shorts(0x0202, {0}, false), Ascii(0x0207, "E1035"),
                         Undefined(0x0300, "GE DIGITAL CAMERA\0"s)});
    });
    EXPECT_TRUE(NoteRows(AnalyseBytes("ge.jpg", jpeg, ExtendedView(false))).empty());
    // The unnamed entry 0x0200 is not listed: only named entries are.
    EXPECT_EQ(NoteRows(AnalyseBytes("ge.jpg", jpeg, ExtendedView(true)), false),
              (std::vector<NamedText>{{"マクロ", "オフ"}, {"モデル名", "E1035"}, {"メーカー名", "GE DIGITAL CAMERA"}}));
}

TEST(Ge, SampleFile) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/GE.jpg";
    EXPECT_TRUE(NoteRows(Analyse(request)).empty());
    request.Options.ShowExtended = true;
    const std::vector<NamedText> rows = NoteRows(Analyse(request), false);
    // Checked by hand against an independent metadata reader.
    // Of its 11 entries only the three named ones are listed.
    EXPECT_EQ(rows, (std::vector<NamedText>{{"マクロ", "オフ"}, {"モデル名", "E1035"}, {"メーカー名", "GE DIGITAL CAMERA"}}));
}

}  // namespace
}  // namespace varnel
