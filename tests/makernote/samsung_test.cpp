// Samsung notes: a directory at the note's start whose first entry is the
// version "0100", found by Make (read with the extended vocabulary).
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// This is the maker code the Samsung reading uses throughout.
constexpr int32_t kSamsung = 45;

TEST(Samsung, Values) {
    for (bool intel : {true, false}) {
        // Each case runs in both byte orders. The model ID 0x5001038 has no name and is shown in
        // decimal: 83886080 + 4152 = 83890232.
        ExpectNoteTexts(kSamsung, intel,
                        {
                            {"version", Undefined(0x0001, "0100"), "メーカーノートのバージョン", "0100"},
                            {"phone", Longs(0x0002, {0x12000}, intel), "デバイスの種類", "携帯電話"},
                            {"model", Longs(0x0003, {0x100101C}, intel), "機種ID", "NX10"},
                            {"shared model ID", Longs(0x0003, {0x5001038}, intel), "機種ID", "Unknown (83890232)"},
                            {"firmware", Ascii(0xA001, "GH-NX10"), "ファームウェア名", "GH-NX10"},
                            {"serial", Ascii(0xA002, "A1B2C3D4"), "シリアル番号", "A1B2C3D4"},
                            {"lens", Shorts(0xA003, {2}, intel), "レンズの種類", "Samsung NX 18-55mm F3.5-5.6 OIS"},
                            {"built-in lens", Shorts(0xA003, {0}, intel), "レンズの種類", "内蔵またはマニュアルレンズ"},
                            {"undocumented", Longs(0x0004, {7}, intel), "Unknown (0004)4,1", "7"},
                        });
    }
}

TEST(Samsung, Recognition) {
    for (const char* make : {"SAMSUNG", "samsung", "Samsung "}) {
        int32_t code = 0;
        // The scope is inside the loop, so each Make is tried with the extended vocabulary on.
        // Case and a trailing blank do not matter.
        const ExtendedVocabularyScope on(true);
        MakerFromMake(make, code);
        EXPECT_EQ(code, kSamsung) << make;
    }
    struct Case {
        const char* label;
        std::string note;
        int32_t code;
        std::string noteText;
    } cases[] = {
        {"Motorola order", "\0\x05\0\x01\0\x07\0\0\0\x04" "0100"s, kSamsung, "MM"},
        {"Intel order", "\x05\0\x01\0\x07\0\x04\0\0\0" "0100"s, kSamsung, "II"},
        {"another version", "\0\x05\0\x01\0\x07\0\0\0\x04" "0200"s, 0, ""},
        {"too short", "\0\x05\0\x01\0\x07\0\0\0\x04" "01"s, 0, ""},
    };
    for (const Case& c : cases) {
        const Recognised r = RecogniseNote(c.note, true, kSamsung);
        EXPECT_EQ(r.Code, c.code) << c.label;
        EXPECT_EQ(r.NoteText, c.noteText) << c.label;
        // The check passes only when the text starts with "Unknown Format".
        if (c.code == 0) {
            EXPECT_EQ(r.Text.rfind("Unknown Format", 0), 0u) << c.label;
        }
    }
}

// A note in Intel order inside a Motorola-order file is read in its own order.
TEST(Samsung, NoteInAPicture) {
    // The picture is Motorola order. SetIntel switches the note's directory to Intel order and
    // then back, so the note reads in its own order.
    const std::vector<uint8_t> jpeg = JpegWithNote(false, "SAMSUNG", [](Bytes& t) {
        t.SetIntel(true);
        AppendDirectory(t, 0, {Undefined(0x0001, "0100"), Ascii(0xA002, "SN0012345678"), Shorts(0xA003, {5}, true)});
        t.SetIntel(false);
    });
    // Without the extended view the Samsung note gives no rows at all.
    EXPECT_TRUE(NoteRows(AnalyseBytes("samsung.jpg", jpeg, ExtendedView(false))).empty());
    EXPECT_EQ(NoteRows(AnalyseBytes("samsung.jpg", jpeg, ExtendedView(true)), false),
              (std::vector<NamedText>{{"メーカーノートのバージョン", "0100"},
                                      {"シリアル番号", "SN0012345678"},
                                      {"レンズの種類", "Samsung NX 20mm F2.8 Pancake"}}));
}

}  // namespace
}  // namespace varnel
