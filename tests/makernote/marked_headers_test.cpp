// The newer Pentax ("PENTAX \0") and OM SYSTEM ("OM SYSTEM\0\0\0") notes: a
// byte-order mark after the header, offsets counting from the note's start,
// read with the tables of the current Pentax and Olympus notes (extended
// vocabulary only).
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

constexpr int32_t kPentaxMarked = 48;
constexpr int32_t kOmSystem = 49;

TEST(MarkedHeaders, Recognition) {
    struct Case {
        const char* label;
        std::string note;
        int32_t code, offset;
        std::string noteText;
    } cases[] = {
        {"Pentax, Motorola", "PENTAX \0MM"s, kPentaxMarked, 30, "MM"},
        {"Pentax, Intel", "PENTAX \0II"s, kPentaxMarked, 30, "II"},
        {"Pentax without a mark", "PENTAX \0  "s, kPentaxMarked, 30, ""},
        {"Pentax cut short", "PENTAX \0M"s, 0, 28, ""},
        {"OM SYSTEM, Intel", "OM SYSTEM\0\0\0II\x03\0"s, kOmSystem, 36, "II"},
        {"OM SYSTEM, Motorola", "OM SYSTEM\0\0\0MM\0\x03"s, kOmSystem, 36, "MM"},
        {"OM SYSTEM cut short", "OM SYSTEM\0\0\0II"s, 0, 28, ""},
    };
    for (const Case& c : cases) {
        const Recognised on = RecogniseNote(c.note, true);
        EXPECT_EQ(on.Code, c.code) << c.label;
        EXPECT_EQ(on.Offset, c.offset) << c.label;
        EXPECT_EQ(on.NoteText, c.noteText) << c.label;
        const Recognised off = RecogniseNote(c.note, false);
        EXPECT_EQ(off.Code, 0) << c.label << ": not without the extended vocabulary";
    }
}

// An Intel-order note inside a Motorola-order file: the values out of their
// entries are found from the note's start.
TEST(MarkedHeaders, PentaxNoteInAPicture) {
    const std::vector<uint8_t> jpeg = JpegWithNote(false, "RICOH IMAGING COMPANY, LTD.", [](Bytes& t) {
        t.Str("PENTAX \0II"s);
        t.SetIntel(true);
        AppendDirectory(t, kNoteAt, {Shorts(0x0002, {640, 480, 1}, true), Shorts(0x0008, {2}, true)});
        t.SetIntel(false);
    });
    EXPECT_TRUE(NoteRows(AnalyseBytes("pentax.jpg", jpeg, ExtendedView(false))).empty());
    EXPECT_EQ(NoteRows(AnalyseBytes("pentax.jpg", jpeg, ExtendedView(true)), false),
              (std::vector<NamedText>{{"プレビュー画像サイズ", "640,480,1"}, {"画質モード", "ベスト"}}));
}

TEST(MarkedHeaders, OmSystemNoteInAPicture) {
    for (bool intel : {true, false}) {
        const std::vector<uint8_t> jpeg = JpegWithNote(!intel, "OM Digital Solutions", [intel](Bytes& t) {
            t.Str(intel ? "OM SYSTEM\0\0\0II\x03\0"s : "OM SYSTEM\0\0\0MM\0\x03"s);
            const bool file = t.Intel();
            t.SetIntel(intel);
            AppendDirectory(t, kNoteAt, {Ascii(0x0207, "OM-1 MarkII", false)});
            t.SetIntel(file);
        });
        EXPECT_TRUE(NoteRows(AnalyseBytes("om.jpg", jpeg, ExtendedView(false))).empty()) << intel;
        EXPECT_EQ(NoteRows(AnalyseBytes("om.jpg", jpeg, ExtendedView(true)), false),
                  (std::vector<NamedText>{{"ハードウェアタイプ", "OM-1 MarkII"}}))
            << intel;
    }
}

}  // namespace
}  // namespace varnel
