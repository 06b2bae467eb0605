// Canon maker notes: the directory entries, and how the walk hands the
// settings arrays and custom functions to their decoders.
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Writes each word as a 16-bit value in the given byte order and returns the bytes, ready to be an
// entry's data.
std::vector<uint8_t> Words(bool intel, std::initializer_list<uint32_t> words) {
    Bytes b(intel);
    for (uint32_t w : words) b.U16(w);
    return b.Data();
}

TEST(Canon, EntryValues) {
    struct Case {
        const char* label;
        Entry entry;
        std::string name;
        std::string text;
    };
    // Every case is written in Motorola order, so multi-byte values are read high byte first.
    const bool mm = false;
    // Image type and firmware texts lose their blanks. The owner text is cut at its first NUL but
    // keeps inner blanks. "Unknown" names give the tag in four hex digits, then the type and
    // count.
    Case cases[] = {
        {"image type", Ascii(0x0006, "IMG:EOS D60 JPEG"), "イメージの種類 ", "IMG:EOSD60JPEG"},
        {"firmware without blanks", Ascii(0x0007, "Firmware Version 1.0"), "ファームウェア", "FirmwareVersion1.0"},
        {"owner up to the NUL", Typed(0x0009, 2, 8, {'A', ' ', 'B', 0, 'x', 'y', 0, 0}), "所有者名", "A B"},
        {"serial number", Typed(0x000C, 4, 1, {0x00, 0x12, 0x00, 0x05}), "シリアル番号", "0012-00005"},
        {"serial number high bits", Typed(0x000C, 4, 1, {0x00, 0xF1, 0x00, 0x07}), "シリアル番号", "00F1-00007"},
        {"file number", Typed(0x0008, 4, 1, {0x00, 0x1E, 0x84, 0x80}), "ファイル番号", "2000000"},
        {"colour temperature", Typed(0x00AE, 3, 1, Words(mm, {5200, 0})), "色温度", "5200K"},
        {"development", Typed(0x00B4, 3, 1, Words(mm, {2, 0})), "現像パラメーター", "AdobeRGB"},
        {"development unknown", Typed(0x00B4, 3, 1, Words(mm, {9, 0})), "現像パラメーター", "Unknown (9)"},
        {"words", Typed(0x00C0, 3, 2, Words(mm, {1, 0xA2})), "Unknown (00C0)3,2", "0001 00A2"},
        {"offset", Typed(0x0012, 3, 4, Words(mm, {1, 2, 3, 4})), "Unknown (0012)3,4", "Offset:26"},
        {"offset 0x4003", Typed(0x4003, 3, 3, Words(mm, {1, 2, 3})), "Unknown (4003)3,3", "Offset:26"},
        {"long SHORT list", Typed(0x0099, 3, 101, std::vector<uint8_t>(202, 0)), "Unknown (0099)3,101", "Offset:26"},
    };
    for (const Case& c : cases) {
        // A note with a single entry, walked as maker code 8 from offset 8.
        TMakerResult r = NoteFile(mm, {c.entry}).Walk(8);
        ASSERT_EQ(r.Count, 1) << c.label;
        // Entry keys are 0x80000 plus the tag.
        EXPECT_EQ(Items(r)[0], (Item{0x80000 + c.entry.Tag, c.name, c.text})) << c.label;
    }
    // A hundred values are still listed.
    TMakerResult hundred = NoteFile(mm, {Typed(0x0099, 3, 100, std::vector<uint8_t>(200, 0))}).Walk(8);
    EXPECT_EQ(Items(hundred)[0].Info.substr(0, 6), "0,0,0,");
}

TEST(Canon, SettingsArraysReplaceTheirEntry) {
    for (bool intel : {true, false}) {
        TMakerResult r = NoteFile(intel, {Typed(0x0001, 3, 4, Words(intel, {0, 0, 0, 3}))}).Walk(8);
        std::vector<Item> items = Items(r);
        // On failure, prints every row that was made.
        ASSERT_EQ(items.size(), 3u) << ::testing::PrintToString(items);
        EXPECT_EQ(items[0], (Item{0x80001, "Unknown (0001)", "0000 0000 0000 0003 "}));
        EXPECT_EQ(items[1], (Item{0x910002, "セルフタイマ", "オフ"}));
        EXPECT_EQ(items[2], (Item{0x910003, "圧縮率", "ファイン"}));
    }
    // The shot-information and processing arrays use their own tables.
    TMakerResult shot = NoteFile(true, {Typed(0x0004, 3, 8, Words(true, {0, 0, 0, 0, 0, 0, 0, 1}))}).Walk(8);
    // Shot-information index 7 value 1 is daylight white balance, at base 0x900000 plus 7.
    EXPECT_EQ(Find(shot, 0x900007), (Item{0x900007, "ホワイトバランス設定", "太陽光"}));
    // The shot array keeps its raw row, named after tag 0004.
    EXPECT_EQ(Find(shot, 0x80004).Name, "Unknown (0004)");
    // Processing index 3 value 5 decodes at 0x920003.
    TMakerResult processing = NoteFile(true, {Typed(0x00A0, 3, 4, Words(true, {0, 0, 0, 5}))}).Walk(8);
    EXPECT_EQ(Find(processing, 0x920003), (Item{0x920003, "シャープネスの対象", "細かい"}));
}

TEST(Canon, LensRangeFromTheCameraSettings) {
    std::vector<uint32_t> values(26, 0);
    values[23] = 550;
    values[24] = 180;
    values[25] = 10;
    Bytes b(true);
    for (uint32_t v : values) b.U16(v);
    // The same 550, 180 and 10 that the decoder test uses, now reached through the walk of tag
    // 0x0001.
    TMakerResult r = NoteFile(true, {Typed(0x0001, 3, 26, b.Data())}).Walk(8);
    EXPECT_EQ(Find(r, 0x910019).Info, "18-55(mm)");
    EXPECT_EQ(r.LensShortFocal, 18);
    EXPECT_EQ(r.LensLongFocal, 55);
}

TEST(Canon, CustomFunctionsFollowTheImageTypeAndPrecedeTheirEntry) {
    for (bool intel : {true, false}) {
        // The image-type entry comes first. Its text "EOS D60" selects the "EOS D30/60 Format"
        // title.
        std::vector<Entry> entries = {Ascii(0x0006, "EOS D60"),
                                      Typed(0x000F, 3, 4, Words(intel, {8, 0x0101, 0x0203, 0x0100}))};
        std::vector<Item> items = Items(NoteFile(intel, entries).Walk(8));
        // Five rows: image type, the function title, two functions, and the 0x000F entry last.
        ASSERT_EQ(items.size(), 5u) << intel;
        EXPECT_EQ(items[0], (Item{0x80006, "イメージの種類 ", "EOSD60"}));
        // The title sits at 0x90F000. Function n sits at 0x90F001 + n: Fn1 at 0x90F002, Fn2 at
        // 0x90F003, and Fn.5 below at 0x90F006.
        EXPECT_EQ(items[1], (Item{0x90F000, "▽カスタムファンクション", "EOS D30/60 Format"}));
        EXPECT_EQ(items[2], (Item{0x90F002, "Fn1.ノイズリダクション", "オン"}));
        EXPECT_EQ(items[3], (Item{0x90F003, "Fn2.シャッター/AEロックボタン", "AE+リリース/AE+AF"}));
        EXPECT_EQ(items[4], (Item{0x8000F, "Unknown (000F)3,4", "0008 0101 0203 0100"}));
        // The extended vocabulary names the entry and keeps the functions.
        std::vector<Item> extended = Items(NoteFile(intel, entries).Walk(8, true));
        ASSERT_EQ(extended.size(), 5u) << intel;
        EXPECT_EQ(extended[2], items[2]);
        EXPECT_EQ(extended[4], (Item{0x8000F, "カスタムファンクションの値", "0008 0101 0203 0100"}));
    }
    // Another camera: numbered functions and an empty title text.
    std::vector<Item> other =
        Items(NoteFile(true, {Ascii(0x0006, "PowerShot"), Typed(0x0090, 3, 2, Words(true, {4, 0x0502}))}).Walk(8));
    ASSERT_GE(other.size(), 3u);
    EXPECT_EQ(other[1], (Item{0x90F000, "▽カスタムファンクション", ""}));
    EXPECT_EQ(other[2], (Item{0x90F006, "Fn.5", "2"}));
}

// The newer tags are named only with the extended vocabulary; without it
// every row is the classic one, "Unknown" rows included.
TEST(Canon, ExtendedVocabulary) {
    struct Case {
        const char* label;
        Entry entry;
        std::string classic, name, text;
    };
    const bool mm = false;
    // Model 0x80000169 is named. The unknown 0x80000002 is printed as a signed 32-bit number,
    // -2147483646. Classic counts include the terminating NUL: the 23-character lens name gives
    // 2,24.
    const Case cases[] = {
        {"model name", Typed(0x0010, 4, 1, {0x80, 0x00, 0x01, 0x69}), "Unknown (0010)4,1", "機種ID",
         "EOS-1D Mark III"},
        {"model of the older numbering", Typed(0x0010, 4, 1, {0x01, 0x14, 0x00, 0x00}), "Unknown (0010)4,1",
         "機種ID", "EOS D30"},
        {"model unknown", Typed(0x0010, 4, 1, {0x80, 0x00, 0x00, 0x02}), "Unknown (0010)4,1", "機種ID",
         "Unknown (-2147483646)"},
        {"lens model keeps its blanks", Ascii(0x0095, "EF16-35mm f/2.8L II USM"), "Unknown (0095)2,24", "レンズ名",
         "EF16-35mm f/2.8L II USM"},
        {"internal serial", Ascii(0x0096, "G002669"), "Unknown (0096)2,8", "内部シリアル番号", "G002669"},
        {"custom white balance name", Ascii(0x4012, "Studio"), "Unknown (4012)2,7", "カスタムホワイトバランスの名前",
         "Studio"},
        {"serial number format", Typed(0x0015, 4, 1, {0xA0, 0x00, 0x00, 0x00}), "Unknown (0015)4,1",
         "シリアル番号の形式", "形式2"},
        {"super macro", Typed(0x001A, 3, 1, Words(mm, {2, 0})), "Unknown (001A)3,1", "スーパーマクロ", "オン (2)"},
        {"label only, generic text", Typed(0x0013, 3, 4, Words(mm, {0, 159, 7, 112})), "Unknown (0013)3,4",
         "サムネイル有効範囲", "0,159,7,112"},
        {"raw parameters block", Typed(0x4002, 3, 3, Words(mm, {1, 2, 3})), "Unknown (4002)3,3", "CRWパラメーター",
         "1,2,3"},
        {"classic row unchanged", Typed(0x00AE, 3, 1, Words(mm, {5200, 0})), "色温度", "色温度", "5200K"},
    };
    for (const Case& c : cases) {
        const NoteFile file(mm, {c.entry});
        TMakerResult classic = file.Walk(8);
        TMakerResult extended = file.Walk(8, true);
        // Both vocabularies make exactly one row; only the name may change.
        ASSERT_EQ(classic.Count, 1) << c.label;
        ASSERT_EQ(extended.Count, 1) << c.label;
        EXPECT_EQ(Items(classic)[0].Name, c.classic) << c.label;
        EXPECT_EQ(Items(extended)[0].Name, c.name) << c.label;
        EXPECT_EQ(Items(extended)[0].Info, c.text) << c.label;
    }
    // The settings arrays name their own row; their items stay as they are.
    const NoteFile arrays(true, {Typed(0x0001, 3, 4, Words(true, {0, 0, 0, 3}))});
    // The classic walk leaves the array's raw row as "Unknown".
    EXPECT_EQ(Items(arrays.Walk(8))[0].Name, "Unknown (0001)");
    std::vector<Item> named = Items(arrays.Walk(8, true));
    ASSERT_EQ(named.size(), 3u);
    // The extended walk names the raw row, while the named items such as compression at 0x910003
    // are unchanged.
    EXPECT_EQ(named[0].Name, "カメラ設定");
    EXPECT_EQ(named[2], (Item{0x910003, "圧縮率", "ファイン"}));
}

}  // namespace
}  // namespace varnel
