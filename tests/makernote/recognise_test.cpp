// Maker recognition: Make, Model and the MakerNote header.
#include <gtest/gtest.h>

#include "makernote/makernote.h"
#include "makernote/registry.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;
using namespace std::string_literals;

// Only the first matching name counts, so "RICOH CASIO" gives 4. The lowercase "canon" and the
// NIKON name leave the incoming code unchanged. An empty Make leaves 0.
TEST(MakerFromMake, FirstMatchingNameSetsTheCode) {
    struct Case {
        const char* make;
        int32_t before;
        int32_t expected;
    } cases[] = {
        {"RICOH", 0, 4},          {"CASIO COMPUTER CO.,LTD.", 0, 7}, {"Canon", 0, 8},
        {"TOSHIBA", 0, 10},       {"Eastman Kodak Company", 0, 11},  {"RICOH CASIO", 0, 4},
        {"canon", 5, 5},          {"NIKON CORPORATION", 3, 3},       {"", 0, 0},
    };
    for (const Case& c : cases) {
        int32_t code = c.before;
        MakerFromMake(c.make, code);
        EXPECT_EQ(code, c.expected) << c.make;
    }
}

// The expected values trace the groups in turn. "NIKON D100" first gets 6, then 27 from a later
// group. "Canon EOS D60" gets 13 from "EOS D", then 8 again, while "Canon EOS D2000" stays 13.
// Only the DiMAGE F100 and X20 models set the text.
TEST(MakerFromModel, GroupsRunInOrderAndLaterHitsOverride) {
    struct Case {
        const char* model;
        int32_t before;
        int32_t expected;
        const char* text;  // MakerNoteText afterwards
    } cases[] = {
        {"E990", 0, 6, ""},
        {"NIKON D70", 0, 6, ""},
        {"Mod NIKON D1X", 0, 6, ""},
        {"A NIKON D1", 0, 0, ""},            // must begin with the name
        {"NIKON D100", 0, 27, ""},           // 6 from the first group, then 27
        {"Dimage EX", 0, 11, ""},
        {"DiMAGE F100", 0, 18, "DiMAGE X"},
        {"DiMAGE X20", 0, 18, "DiMAGE X"},
        {"DiMAGE A1", 0, 18, ""},
        {"ALPHA-7 DIGITAL", 0, 18, ""},
        {"Canon EOS D60", 8, 8, ""},         // 13 from "EOS D", then 8
        {"Canon EOS D30", 8, 8, ""},
        {"Canon EOS D2000", 8, 13, ""},
        {"Canon EOS DIGITAL REBEL", 8, 8, ""},  // Canon's own models keep their note
        {"Canon EOS DIGITAL REBEL XT", 8, 8, ""},
        {"KODAK DC4800 ZOOM", 11, 15, ""},
        {"DS-230HD", 0, 14, ""},
        {"PENTAX Optio 430", 0, 19, ""},
        {"SP-1500", 0, 16, ""},
        {"Caplio RR30", 4, 20, ""},          // the Model overrides the Make
        {"RDC-7S", 4, 26, ""},
        {"RDC-i500", 4, 20, ""},
        {"PDR-3310", 10, 24, ""},
        {"PDRM81", 10, 29, ""},
        {"PDR-M25", 10, 30, ""},
        {"Canon PowerShot S40", 8, 8, ""},   // no hit keeps the code
    };
    for (const Case& c : cases) {
        int32_t code = c.before;
        // The text starts empty for each case, so a case expecting "" proves nothing was written.
        std::string text;
        MakerFromModel(c.model, code, text);
        EXPECT_EQ(code, c.expected) << c.model;
        EXPECT_EQ(text, c.text) << c.model;
    }
}

// The MakerNote value stands at Base + V = 10 + 20.
constexpr int32_t kBase = 10;
constexpr int32_t kV = 20;

// The code and offset are passed in and read back, text holds the return value, and noteText holds
// the note text from the extra output parameter.
struct Outcome {
    int32_t code;
    int32_t offset;
    std::string text;
    std::string noteText;
};

Outcome Recognise(int32_t code, bool intel, const std::string& note, int32_t count = -1) {
    Bytes b(intel);
    // Sixteen zero bytes follow the note, so header reads past a short note stay inside the
    // buffer.
    b.Zeros(kBase + kV).Str(note).Zeros(16);
    Reader f = b.MakeReader();
    f.Seek(kBase + kV);
    // The offset starts at -5, so cases expecting -5 show that RecogniseMakerNote never wrote it.
    Outcome out{code, -5, {}, {}};
    // A negative count means the note's own length. Tests pass a count explicitly when it must
    // differ.
    out.text = RecogniseMakerNote(f, intel, kBase, kV, count < 0 ? static_cast<int32_t>(note.size()) : count,
                                  out.code, out.offset, out.noteText);
    return out;
}

// Builds a string from raw byte values, so embedded zeros and the byte order stay explicit.
std::string S(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(RecogniseMakerNote, HeaderTestWithoutAKnownMaker) {
    struct Case {
        const char* label;
        bool intel;
        std::string note;
        int32_t code, offset;
        std::string text;
        std::string noteText;
    } cases[] = {
        {"Olympus", true, "OLYMP\0\1\0"s + std::string(8, '\0'), 1, kV + 8, "Olympus Format : 16Bytes (Offset:30)", ""},
        {"Olympus marked II", false, "OLYMPUS\0II\3\0"s, 36, kV + 12, "Olympus Format : 12Bytes (Offset:30)", "II"},
        {"Olympus marked MM", true, "OLYMPUS\0MM\0\3"s, 36, kV + 12, "Olympus Format : 12Bytes (Offset:30)", "MM"},
        {"OLYMPUS without a mark", true, "OLYMPUS\0XX\3\0"s, 1, kV + 8, "Olympus Format : 12Bytes (Offset:30)", ""},
        {"OLYMPUS mark past the note", true, "OLYMPUS\0II"s, 1, kV + 8, "Olympus Format : 10Bytes (Offset:30)", ""},
        {"AGFA", true, "AGFA \0\1\0"s, 1, kV + 8, "AGFA Format : 8Bytes (Offset:30)", ""},
        {"EPSON", false, "EPSON\0\1\0"s, 2, kV + 8, "EPSON Format : 8Bytes (Offset:30)", ""},
        {"SANYO", true, "SANYO\0\1\0"s, 3, kV + 8, "SANYO Format : 8Bytes (Offset:30)", ""},
        {"Nikon 2, Motorola", false, "Nikon\0"s + S({0, 0, 0, 2}), 27, kV + 18,
         "Nikon D100 Format : 10Bytes (Offset:38)", ""},
        {"Nikon 2 bytes, Intel", true, "Nikon\0"s + S({0, 0, 0, 2}), 5, kV + 8,
         "Nikon COOLPIX Format : 10Bytes (Offset:28)", ""},
        {"Nikon 2, Intel", true, "Nikon\0"s + S({2, 0, 0, 0}), 27, kV + 18, "Nikon D100 Format : 10Bytes (Offset:38)",
         ""},
        {"SONY", true, "SONY DSC \0\0\0"s, 17, kV + 12, "SONY Format : 12Bytes (Offset:32)", ""},
        {"FUJIFILM", false, "FUJIFILM" + S({12, 0, 0, 0}), 12, kV + 12, "FUJIFILM Format : 12Bytes (Offset:28)", ""},
        {"FUJIFILM offset 40", false, "FUJIFILM" + S({40, 0, 0, 0}), 0, kV + 8,
         "Unknown Format : 12Bytes (Offset:30)", ""},
        {"KDK", true, "KDK00INFO", 13, kV + 17, "KDK Format : 9Bytes (Offset:37)", ""},
        {"Kyocera", true, "KYOCERA", 24, kV + 22, "KYOCERA Format : 7Bytes (Offset:42)", ""},
        {"Panasonic", true, "Panasonic\0\0\0"s, 25, kV + 12, "Panasonic Format : 12Bytes (Offset:32)", ""},
        {"Leica", true, "LEICA\0\0\0"s, 25, kV + 8, "LEICA Format : 8Bytes (Offset:28)", ""},
        {"Konica", true, "KONICA", 9, kV + 22, "KONICA Format : 6Bytes (Offset:42)", ""},
        {"Sigma 0x100", true, "SIGMA\0"s + S({0, 0, 1, 0}), 33, kV + 10, "SIGMA Format : 10Bytes (Offset:30)", ""},
        {"Sigma 1", true, "SIGMA\0"s + S({0, 0, 0, 1}), 33, kV + 10, "SIGMA Format : 10Bytes (Offset:30)", "MM"},
        {"Sigma 2", true, "SIGMA\0"s + S({0, 0, 0, 2}), 0, kV + 8, "Unknown Format : 10Bytes (Offset:30)", ""},
        {"KDDI", true, "KDDI\0\0\0\0"s, 35, kV + 8, "KDDI Format : 8Bytes (Offset:28)", ""},
        {"AOC", true, "AOC\0\0\0"s, 31, kV + 6, "CASIO2 Format : 6Bytes (Offset:26)", ""},
        {"unknown header", true, "ABCDEFGH", 0, kV + 8, "Unknown Format : 8Bytes (Offset:30)", ""},
        {"shorter than a header", true, "OLYM", 0, kV + 8, "Unknown Format : 4Bytes (Offset:30)", ""},
    };
    // Each case starts from code 0, so only the header decides. The three Nikon cases show that
    // the four bytes after "Nikon\0" are read in the file's order. Motorola 00 00 00 02 and Intel
    // 02 00 00 00 both select D100 (27, kV + 18), while Intel 00 00 00 02 gives COOLPIX (5, kV +
    // 8).
    for (const Case& c : cases) {
        Outcome out = Recognise(0, c.intel, c.note);
        EXPECT_EQ(out.code, c.code) << c.label;
        EXPECT_EQ(out.offset, c.offset) << c.label;
        EXPECT_EQ(out.text, c.text) << c.label;
        EXPECT_EQ(out.noteText, c.noteText) << c.label;
    }
}

// The headers of the extended vocabulary come first while it is on; without
// it the same notes are recognised as before (see the test above).
TEST(RecogniseMakerNote, ExtendedHeaders) {
    struct Case {
        const char* label;
        std::string note;
        int32_t code, offset;
        std::string text;
        std::string noteText;
    } cases[] = {
        {"Pentax AOC, Motorola", "AOC\0MM"s, 39, kV + 6, "PENTAX Format : 6Bytes (Offset:26)", "MM"},
        {"Pentax AOC, Intel", "AOC\0II"s, 39, kV + 6, "PENTAX Format : 6Bytes (Offset:26)", "II"},
        {"Pentax AOC without a mark", "AOC\0  "s, 39, kV + 6, "PENTAX Format : 6Bytes (Offset:26)", ""},
        {"Apple", "Apple iOS\0\0\1MM"s, 40, kV + 14, "Apple iOS Format : 14Bytes (Offset:34)", "MM"},
        {"Apple cut short", "Apple iOS\0\0\1"s, 0, kV + 8, "Unknown Format : 12Bytes (Offset:30)", ""},
        {"classic header still read", "SONY DSC \0\0\0"s, 17, kV + 12, "SONY Format : 12Bytes (Offset:32)", ""},
    };
    // It is declared before the loop, so the extended vocabulary is on for every case. Pentax's
    // "AOC" then gives 39 instead of 31, and an Apple header cut to 12 bytes falls back to
    // Unknown.
    const ExtendedVocabularyScope on(true);
    for (const Case& c : cases) {
        // Every case runs in Motorola order. The "MM" or "II" in the expected noteText comes from
        // the note itself.
        Outcome out = Recognise(0, false, c.note);
        EXPECT_EQ(out.code, c.code) << c.label;
        EXPECT_EQ(out.offset, c.offset) << c.label;
        EXPECT_EQ(out.text, c.text) << c.label;
        EXPECT_EQ(out.noteText, c.noteText) << c.label;
    }
}

TEST(RecogniseMakerNote, KnownMakerDecidesTheStart) {
    struct Case {
        const char* label;
        int32_t code;
        std::string note;
        int32_t count;
        int32_t expectedCode, offset;
        std::string text;
    } cases[] = {
        {"Canon", 8, "\1\0"s, 2, 8, kV, "Canon Format : 2Bytes (Offset:20)"},
        {"Konica", 9, "KONICA", 6, 9, kV + 8, "KONICA Format : 6Bytes (Offset:28)"},
        {"Kodak", 11, "xx", 2, 11, kV, "Kodak Format : 2Bytes (Offset:20)"},
        {"Kyocera", 24, "KYOCERA", 7, 24, kV + 22, "KYOCERA Format : 7Bytes (Offset:42)"},
        {"Ricoh RDC", 26, "xx", 2, 26, kV, "RIOCH RDC Format : 2Bytes (Offset:20)"},
        {"Nikon D100 whatever the header", 27, "xxxxxx", 6, 27, kV + 18, "Nikon D100 Format : 6Bytes (Offset:38)"},
        {"Casio QVC", 7, "QVC\0\0\0"s, 6, 31, kV + 6, "CASIO2 Format : 6Bytes (Offset:26)"},
        {"Casio", 7, "\0\1"s, 2, 7, kV, "CASIO Format : 2Bytes (Offset:20)"},
        {"FUJIFILM 230HD", 14, "FUJIFILM", 8, 14, kV + 12, "FUJIFILM 230HD Format : 8Bytes (Offset:32)"},
        {"230HD without header", 14, "ABCDE", 5, 0, -5, "ABCDE"},
        {"DC4800", 15, "KDK INFODC4800", 14, 15, kV + 16, "KDK INFODC4800 Format : 14Bytes (Offset:36)"},
        {"DC4800 without header", 15, "KDK INFODC4900", 14, 0, -5, "KDK INFODC4900"},
        {"DiMAGE holding a FUJIFILM note", 18, "FUJIFILM", 8, 12, kV + 12, "FUJIFILM Format : 8Bytes (Offset:32)"},
        {"Minolta", 18, "MLT0", 4, 18, kV, "Minolta Format : 4Bytes (Offset:20)"},
        {"Pentax", 19, "AOC\0\0"s, 5, 19, kV, "PENTAX Format : 5Bytes (Offset:20)"},
        {"Ricoh Caplio", 20, "Ricoh", 5, 20, kV + 8, "RIOCH Caplio Format : 5Bytes (Offset:28)"},
        {"RICOH Caplio", 20, "RICOH", 5, 20, kV + 8, "RIOCH Caplio Format : 5Bytes (Offset:28)"},
        {"Caplio note too short", 20, "Ric", 3, 0, -5, ""},
        {"Toshiba", 29, "TOSHIBA", 7, 29, kV + 22, "TOSHIBA2 Format : 7Bytes (Offset:42)"},
        {"Toshiba PDR-M25", 30, "TOSHIBA", 7, 29, kV + 10, "TOSHIBA3 Format : 7Bytes (Offset:30)"},
        {"Toshiba without header", 29, "TOSHx", 5, 0, -5, "TOSHx"},
        {"headerless Nikon", 6, "\0\x0a\0\1\0\7\0\0\0\4"s, 10, 6, kV, "Nikon D1 Format : 10Bytes (Offset:20)"},
        {"headerless Nikon, 0x1002", 6, "Nikon\0"s + S({2, 0x10, 0, 0}), 10, 27, kV + 18,
         "Nikon D100 Format : 10Bytes (Offset:38)"},
        {"Kodak KDK", 13, "KDK00", 5, 13, kV + 17, "KDK Format : 5Bytes (Offset:37)"},
        {"KDK header missing keeps the code", 13, "Other", 5, 13, kV + 8, "Other"},
    };
    for (const Case& c : cases) {
        // Here the preset code steers the reading. A missing FUJIFILM 230HD, DC4800 or Toshiba
        // header resets the code to 0, leaves the offset at -5 and returns the note's text. A
        // missing KDK header keeps code 13 with offset kV + 8.
        Outcome out = Recognise(c.code, false, c.note, c.count);
        EXPECT_EQ(out.code, c.expectedCode) << c.label;
        EXPECT_EQ(out.offset, c.offset) << c.label;
        EXPECT_EQ(out.text, c.text) << c.label;
    }
}

TEST(RecogniseMakerNote, TextNotesKeepTheirContent) {
    // This Ricoh text note leaves the offset at -5 and drops the NUL from its text. The result
    // reads as count 9, then kV 20, then the content.
    Outcome ricoh = Recognise(4, true, "Rv0103\0Rg"s);
    EXPECT_EQ(ricoh.code, 4);
    EXPECT_EQ(ricoh.offset, -5);
    EXPECT_EQ(ricoh.noteText, "Rv0103Rg");
    EXPECT_EQ(ricoh.text, "RIOCH Format : 9,20,Rv0103Rg");

    // The three bytes become the hex string "001FA0", the form of dump that DecodeToshibaNote
    // reads.
    Outcome toshiba = Recognise(10, true, S({0x00, 0x1F, 0xA0}));
    EXPECT_EQ(toshiba.noteText, "001FA0");
    EXPECT_EQ(toshiba.text, "TOSHIBA Format : 001FA0 (3Byte)");

    Outcome fdi = Recognise(16, true, "FDI 1");
    EXPECT_EQ(fdi.offset, kV + 9);
    EXPECT_EQ(fdi.noteText, "FDI 1");
    EXPECT_EQ(fdi.text, "FUJIFILM FDI Format : FDI 1");
}

TEST(RecogniseMakerNote, HeadlessNikonOfCountOneTakesTheNextNumber) {
    // Count 1: no header is read; the byte after the skipped one and the
    // following number are taken, then the next little-endian number.
    Bytes b(true);
    // The layout is one zero byte, then 7, then 1234, all little-endian. The offset comes out as
    // 1234, the second number, and is not derived from kV.
    b.Zeros(kBase + kV).U8(0).U32(7).U32(1234);
    Reader f = b.MakeReader();
    f.Seek(kBase + kV);
    int32_t code = 6, offset = 0;
    std::string noteText;
    std::string text = RecogniseMakerNote(f, true, kBase, kV, 1, code, offset, noteText);
    EXPECT_EQ(code, 6);
    EXPECT_EQ(offset, 1234);
    EXPECT_EQ(text, "Nikon D1 Format : 1Bytes (Offset:1234)");
}

TEST(RecogniseMakerNote, NoteAtTheEndOfTheFileReadsNothingBeyond) {
    Bytes b(true);
    b.Zeros(kBase + kV).Str("SONY");
    Reader f = b.MakeReader();
    f.Seek(kBase + kV);
    int32_t code = 0, offset = 0;
    std::string noteText;
    // The count 100000 runs far past the file's end, where only "SONY" was written. No header
    // matches, code stays 0, and the text repeats the count as given.
    std::string text = RecogniseMakerNote(f, true, kBase, kV, 100000, code, offset, noteText);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, "Unknown Format : 100000Bytes (Offset:30)");
}

}  // namespace
}  // namespace varnel
