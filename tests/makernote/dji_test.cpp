// DJI drones: a directory at the note's start, found by Make (read with the
// extended vocabulary).
#include <gtest/gtest.h>

#include <cstring>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Maker code handed to ExpectNoteTexts, so every entry below is decoded with DJI's labels.
constexpr int32_t kDji = 44;

// Builds a one-value entry of TIFF type 11 (FLOAT) that holds the float's IEEE bit pattern,
// written in the requested byte order so that both Intel and Motorola notes are tested.
Entry Float(uint16_t tag, float value, bool intel) {
    uint32_t bits;
    // Copying the bytes reads the float's bits without breaking aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    Bytes b(intel);
    b.U32(bits);
    return Typed(tag, 11, 1, b.Data());
}

TEST(Dji, Values) {
    for (bool intel : {true, false}) {
        // Floats are shown with a sign and two decimals, so 1.5 becomes "+1.50" and 0.0 becomes
        // "+0.00"; the unnamed tag 0x0002 is labelled from its tag, type and count ("0002", 11, 1)
        // and has empty text.
        ExpectNoteTexts(kDji, intel,
                        {
                            {"make", Ascii(0x0001, "DJI"), "メーカー名", "DJI"},
                            {"speed x", Float(0x0003, 1.5f, intel), "速度X", "+1.50"},
                            {"speed z", Float(0x0005, -0.25f, intel), "速度Z", "-0.25"},
                            {"pitch", Float(0x0006, -12.3f, intel), "ピッチ", "-12.30"},
                            {"yaw", Float(0x0007, 170.0f, intel), "ヨー", "+170.00"},
                            {"roll", Float(0x0008, 0.0f, intel), "ロール", "+0.00"},
                            {"camera pitch", Float(0x0009, -90.0f, intel), "カメラのピッチ", "-90.00"},
                            {"camera yaw", Float(0x000A, 45.5f, intel), "カメラのヨー", "+45.50"},
                            {"camera roll", Float(0x000B, 0.5f, intel), "カメラのロール", "+0.50"},
                            {"undocumented", Float(0x0002, 1.0f, intel), "Unknown (0002)11,1", ""},
                        });
    }
}

TEST(Dji, NoteInAPicture) {
    for (bool intel : {true, false}) {
        const std::vector<uint8_t> jpeg = JpegWithNote(intel, "DJI", [intel](Bytes& t) {
            AppendDirectory(t, 0, {Ascii(0x0001, "DJI"), Float(0x0006, 2.0f, intel), Float(0x0009, -30.0f, intel)});
        });
        // With the extended vocabulary off, the note gives no rows even though Make is DJI.
        EXPECT_TRUE(NoteRows(AnalyseBytes("dji.jpg", jpeg, ExtendedView(false))).empty());
        // With it on, the three entries are listed in directory order, and 2.0 is shown as
        // "+2.00".
        EXPECT_EQ(NoteRows(AnalyseBytes("dji.jpg", jpeg, ExtendedView(true)), false),
                  (std::vector<NamedText>{{"メーカー名", "DJI"}, {"ピッチ", "+2.00"}, {"カメラのピッチ", "-30.00"}}))
            << intel;
    }
    // Another Make that merely begins the same is not DJI.
    const std::vector<uint8_t> other = JpegWithNote(true, "DJI Clone", [](Bytes& t) {
        // The directory is the same, so the empty result can only come from the Make being matched
        // whole rather than by prefix.
        AppendDirectory(t, 0, {Ascii(0x0001, "DJI")});
    });
    EXPECT_TRUE(NoteRows(AnalyseBytes("dji.jpg", other, ExtendedView(true))).empty());
}

}  // namespace
}  // namespace varnel
