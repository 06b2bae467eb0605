// Panasonic and Leica maker notes.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Maker code for the walks below; item keys carry it above the tag, so 25 << 16 plus 0x0E00 gives
// the 0x190E00 key checked in the PrintIM test.
constexpr int32_t kPanasonic = 25;

// Each case walks its entry alone in an Intel-order note and checks the single row's label and
// text; the quality cases show that only a SHORT goes through the table (a LONG 2 stays "2") and
// that a second SHORT value is ignored.
TEST(Panasonic, Values) {
    // The label is used only to tag failure messages.
    struct Case {
        const char* label;
        Entry entry;
        std::string name, text;
    } cases[] = {
        {"quality fine", Shorts(0x0001, {2}, true), "画質モード", "ファイン"},
        {"quality standard", Shorts(0x0001, {3}, true), "画質モード", "スタンダード"},
        {"quality super fine", Shorts(0x0001, {6}, true), "画質モード", "スーパーファイン"},
        {"quality unknown", Shorts(0x0001, {4}, true), "画質モード", "Unknown (4)"},
        {"quality of two values", Shorts(0x0001, {3, 2}, true), "画質モード", "スタンダード"},
        {"quality as LONG", Longs(0x0001, {2}, true), "画質モード", "2"},
        {"version", Undefined(0x0002, "\x00\x01\x00\x08"s), "バージョン", "00010008"},
        {"long version", Undefined(0x0002, "0100AB"s), "バージョン", "303130304142"},
        {"white balance", Shorts(0x0003, {1}, true), "ホワイトバランス", "オート"},
        {"white balance manual", Shorts(0x0003, {5}, true), "ホワイトバランス", "マニュアル"},
        {"white balance unknown", Shorts(0x0003, {0}, true), "ホワイトバランス", "Unknown (0)"},
        {"macro on", Shorts(0x001C, {1}, true), "マクロモード", "オン"},
        {"macro off", Shorts(0x001C, {2}, true), "マクロモード", "オフ"},
        {"mode normal", Shorts(0x001F, {1}, true), "撮影モード", "通常撮影"},
        {"mode burst", Shorts(0x001F, {4}, true), "撮影モード", "高速連写"},
        {"mode aperture", Shorts(0x001F, {7}, true), "撮影モード", "絞り優先AE"},
        {"mode panning", Shorts(0x001F, {13}, true), "撮影モード", "流し撮り撮影"},
        {"mode unknown", Shorts(0x001F, {3}, true), "撮影モード", "Unknown (3)"},
        {"unlabelled", Shorts(0x0020, {2}, true), "Unknown (0020)3,1", "2"},
    };
    // ASSERT on Count stops a case before Items(r)[0] is read from an empty result.
    for (const Case& c : cases) {
        TMakerResult r = NoteFile(true, {c.entry}).Walk(kPanasonic);
        ASSERT_EQ(r.Count, 1) << c.label;
        EXPECT_EQ(Items(r)[0].Name, c.name) << c.label;
        EXPECT_EQ(Items(r)[0].Info, c.text) << c.label;
    }
    // A Motorola-order note takes the first 16 bits of the value field.
    TMakerResult r = NoteFile(false, {Shorts(0x0001, {6}, false)}).Walk(kPanasonic);
    // The same code 6 must map to the same text whichever order the note uses.
    EXPECT_EQ(Items(r)[0].Info, "スーパーファイン");
}

// With the extended vocabulary the flash entry of the 0x8000 range is named;
// without it the row stays "Unknown".
TEST(Panasonic, ExtendedVocabulary) {
    // The same 0x8007 entries as in the loop below, each expected to be labelled only when the
    // vocabulary is on.
    struct Case {
        const char* label;
        Entry entry;
        std::string text;
    } cases[] = {
        {"flash not fired", Shorts(0x8007, {1}, true), "発光せず"},
        {"flash fired", Shorts(0x8007, {2}, true), "発光"},
        {"flash value unknown", Shorts(0x8007, {0}, true), "Unknown (0)"},
    };
    // Each file is walked twice: the plain walk must give a row whose name contains "Unknown", and
    // passing true as Walk's second argument must give exactly one named row.
    for (const Case& c : cases) {
        const NoteFile file(true, {c.entry});
        EXPECT_NE(Items(file.Walk(kPanasonic))[0].Name.find("Unknown"), std::string::npos) << c.label;
        std::vector<Item> items = Items(file.Walk(kPanasonic, true));
        ASSERT_EQ(items.size(), 1u) << c.label;
        EXPECT_EQ(items[0].Name, "フラッシュの発光") << c.label;
        EXPECT_EQ(items[0].Info, c.text) << c.label;
    }
}

// A six-byte UNDEFINED block at 0x0E00 is not shown as data; the row reports its offset and
// length, and PrintIMOffset holds the same 26.
TEST(Panasonic, PrintIMBlock) {
    TMakerResult r = NoteFile(true, {Typed(0x0E00, 7, 6, std::vector<uint8_t>(6, 0))}).Walk(kPanasonic);
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(Items(r)[0], (Item{0x190E00, "PrintIM IFD", "Offset:26 (6byte)"}));
    EXPECT_EQ(r.PrintIMOffset, 26);
}

// When CorpusDir() is empty the test is skipped, so its expectations run only with the sample
// corpus present.
TEST(Panasonic, SampleFile) {
    std::vector<NamedText> rows = SampleNoteRows("Panasonic.jpg");
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    // Checked by hand against another metadata reader (quality 2, firmware
    // 0.1.0.8, white balance auto, macro off, program mode).
    std::vector<NamedText> expected = {
        {"画質モード", "ファイン"}, {"バージョン", "00010008"},   {"ホワイトバランス", "オート"},
        {"マクロモード", "オフ"},   {"撮影モード", "プログラムAE"}, {"Unknown (0020)3,1", "2"},
    };
    // Order is not checked: each expected pair only has to appear somewhere among the rows.
    for (const NamedText& row : expected)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row.first << " " << row.second;
    // The total of 24 rows makes an added or lost row fail even when every expected pair is found.
    EXPECT_EQ(rows.size(), 24u);
}

}  // namespace
}  // namespace varnel
