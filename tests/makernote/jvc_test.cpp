// JVC notes: a directory after "JVC " (read with the extended vocabulary).
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Items from this note carry keys built from this code.
constexpr int32_t kJvc = 46;

TEST(Jvc, Values) {
    for (bool intel : {true, false}) {
        // Each case is checked in both byte orders. The version text is written as "\0" "0" so the
        // digit is not read into an octal escape. Its NUL-separated pieces are joined with ", ",
        // the trailing space of "CPU2 0496 " is trimmed and the empty pieces at the end are
        // dropped. An unlabelled tag is named by its hex tag, its type (3, SHORT) and its count.
        ExpectNoteTexts(kJvc, intel,
                        {
                            {"versions", Undefined(0x0002, "CPU1 2.00\0" "0\0CPU2 0496 \0" "0\0\0"s),
                             "CPUのバージョン", "CPU1 2.00, 0, CPU2 0496, 0"},
                            {"quality", Shorts(0x0003, {2}, intel), "画質", "ファイン"},
                            {"quality unlisted", Shorts(0x0003, {9}, intel), "画質", "Unknown (9)"},
                            {"undocumented", Shorts(0x0001, {2}, intel), "Unknown (0001)3,1", "2"},
                        });
    }
}

TEST(Jvc, Header) {
    // Six bytes make the header: "JVC " and two more. RecogniseNote reports offset 24 and puts the
    // header size in its text.
    const Recognised on = RecogniseNote("JVC \x01\x00"s, true);
    EXPECT_EQ(on.Code, kJvc);
    EXPECT_EQ(on.Offset, 24);
    EXPECT_EQ(on.Text, "JVC Format : 6Bytes (Offset:24)");
    EXPECT_EQ(RecogniseNote("JVC \x01\x00"s, false).Code, 0);
    // Three bytes cannot hold the four-byte mark.
    EXPECT_EQ(RecogniseNote("JVC"s, true).Code, 0) << "shorter than the header";
    // The fourth byte must be a space.
    EXPECT_EQ(RecogniseNote("JVCX\x01\x00"s, true).Code, 0);
}

TEST(Jvc, SampleFile) {
    // The test needs the sample corpus; without it the test is skipped rather than failed.
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/JVC.jpg";
    // Without ShowExtended the file lists no note rows. With it, exactly these three rows appear,
    // in this order.
    EXPECT_TRUE(NoteRows(Analyse(request)).empty());
    request.Options.ShowExtended = true;
    // Checked by hand against an independent metadata reader.
    EXPECT_EQ(NoteRows(Analyse(request), false),
              (std::vector<NamedText>{{"Unknown (0001)3,1", "2"},
                                      {"CPUのバージョン", "CPU1 2.00, 0, CPU2 0496, 0"},
                                      {"画質", "ノーマル"}}));
}

}  // namespace
}  // namespace varnel
