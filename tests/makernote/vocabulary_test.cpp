// The extended vocabulary across the makers whose classic tables it
// extends: each case an entry walked alone, once without it (the classic
// row) and once with it.
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// One vocabulary case: code is the maker code walked, intel the byte order of the one-entry note,
// classic the item name without the vocabulary, and name and text the item with it.
struct VocabularyCase {
    const char* label;
    int32_t code;
    bool intel;
    Entry entry;
    std::string classic;  // the classic item's name
    std::string name, text;
};

TEST(ExtendedVocabulary, NamesTheNewerTagsOnlyWhenOn) {
    // ASCII counts include the terminator: "Landscape" gives 10, and the 28-character Panasonic
    // lens name gives 29. Panasonic 0x0001 and Olympus 0x0201 are already labelled in the classic
    // table, so the vocabulary changes only their text; Sony 0x2000 stays generic either way. In
    // the Olympus AF area, the bytes 79 79 85 85 give the corners (121,121)-(133,133), and
    // 0x01020304 gives (1,2)-(3,4). An unlisted Olympus lens shows its six bytes in spaced hex.
    const VocabularyCase cases[] = {
        // Sony (17)
        {"Sony quality", 17, true, Longs(0x0102, {5}, true), "Unknown (0102)4,1", "画質モード", "エクストラファイン"},
        {"Sony stabilisation none", 17, true, Longs(0xB026, {0xFFFFFFFFu}, true), "Unknown (B026)4,1", "手ぶれ補正",
         "なし"},
        {"Sony focus mode byte", 17, true, Typed(0x201B, 1, 1, {3}), "Unknown (201B)1,1", "フォーカスモード", "AF-C"},
        {"Sony model", 17, true, Shorts(0xB001, {297}, true), "Unknown (B001)3,1", "機種ID", "DSC-RX100"},
        {"Sony A-mount lens", 17, true, Longs(0xB027, {1}, true), "Unknown (B027)4,1", "レンズ",
         "Minolta AF 80-200mm F2.8 HS-APO G"},
        {"Sony creative style", 17, true, Ascii(0xB020, "Landscape"), "Unknown (B020)2,10", "クリエイティブスタイル",
         "Landscape"},
        {"Sony classic byte dump kept", 17, true, Undefined(0x2000, "\x01\x02"s), "Unknown (2000)7,2",
         "Unknown (2000)7,2", "0102"},
        {"Sony lens summary", 17, true, Typed(0xB02A, 7, 8, {0x01, 0x00, 0x18, 0x00, 0x55, 0x35, 0x56, 0x02}),
         "Unknown (B02A)7,8", "レンズの仕様", "DT 18-55mm F3.5-5.6 SAM"},
        {"Sony lens summary, two prefixes", 17, true,
         Typed(0xB02A, 7, 8, {0xC2, 0x00, 0x28, 0x01, 0x35, 0x40, 0x40, 0x08}), "Unknown (B02A)7,8", "レンズの仕様",
         "FE PZ 28-135mm F4 G OSS"},
        {"Sony lens summary, prime", 17, true, Typed(0xB02A, 7, 8, {0x00, 0x05, 0x00, 0x00, 0x00, 0xB0, 0, 0x40}),
         "Unknown (B02A)7,8", "レンズの仕様", "500mm F11 Reflex"},
        {"Sony lens summary, none", 17, true, Typed(0xB02A, 7, 8, {0, 0, 0, 0, 0, 0, 0, 0}), "Unknown (B02A)7,8",
         "レンズの仕様", "Unknown (0000000000000000)"},
        // FUJIFILM (12), always Intel order
        {"film simulation", 12, true, Shorts(0x1401, {0x800}, true), "Unknown (1401)3,1", "フィルムシミュレーション",
         "クラシックネガ"},
        {"dynamic range setting", 12, true, Shorts(0x1402, {0x201}, true), "Unknown (1402)3,1",
         "ダイナミックレンジ設定", "ワイド2 (400%)"},
        {"shadow tone harder", 12, true, Typed(0x1040, 9, 1, {0xE0, 0xFF, 0xFF, 0xFF}), "Unknown (1040)9,1",
         "シャドウトーン", "+2"},
        {"grain effect", 12, true, Typed(0x1047, 9, 1, {64, 0, 0, 0}), "Unknown (1047)9,1", "グレイン・エフェクト",
         "強"},
        {"FUJIFILM serial", 12, true, Ascii(0x0010, "FPX"), "Unknown (0010)2,4", "内部シリアル番号", "FPX"},
        // Panasonic (25)
        {"Panasonic stabilisation", 25, true, Shorts(0x001A, {6}, true), "Unknown (001A)3,1", "手ぶれ補正",
         "オン (ボディ内)"},
        {"Panasonic RAW quality", 25, true, Shorts(0x0001, {7}, true), "画質モード", "画質モード", "RAW"},
        {"Panasonic photo style", 25, true, Shorts(0x0089, {8}, true), "Unknown (0089)3,1", "フォトスタイル",
         "シネライクD"},
        {"Panasonic lens", 25, true, Ascii(0x0051, "LUMIX G VARIO 12-60/F3.5-5.6"), "Unknown (0051)2,29", "レンズ",
         "LUMIX G VARIO 12-60/F3.5-5.6"},
        // Olympus (1)
        {"Olympus black and white", 1, false, Shorts(0x0203, {1}, false), "Unknown (0203)3,1", "白黒モード", "オン"},
        // Nikon (6)
        {"Nikon data dump", 6, false, Undefined(0x0010, "\x01\x02\x03\x04\x05"s), "Unknown (0010)7,5",
         "データダンプ", "Offset:26"},
        // Olympus equipment (37): the lens named by its maker, model and sub-model bytes
        {"Olympus lens", 37, false, Typed(0x0201, 1, 6, {0, 0, 5, 0, 0, 0}), "レンズタイプ", "レンズタイプ",
         "Olympus Zuiko Digital 14-54mm F2.8-3.5"},
        {"Panasonic lens in an Olympus body", 37, false, Typed(0x0201, 1, 6, {2, 0, 0x01, 0x10, 0, 0}),
         "レンズタイプ", "レンズタイプ", "Lumix G Vario 14-45mm F3.5-5.6 Asph. Mega OIS"},
        {"Olympus lens not listed", 37, false, Typed(0x0201, 1, 6, {0, 0, 0x7F, 0x7F, 0, 0}), "レンズタイプ",
         "レンズタイプ", "00 00 7F 7F 00 00"},
        // Olympus camera settings (38)
        {"Olympus centre AF area", 38, false, Longs(0x0304, {0, 0x79798585u, 0x01020304u}, false),
         "Unknown (0304)4,3", "AFエリア", "中央 (121,121)-(133,133), (1,2)-(3,4)"},
        {"Olympus no AF area", 38, false, Longs(0x0304, {0, 0}, false), "Unknown (0304)4,2", "AFエリア", "なし"},
        // SANYO (3)
        {"SANYO scene", 3, false, Shorts(0x021F, {3}, false), "Unknown (021F)3,1", "シーンセレクト", "夜景"},
    };
    // Both walks read the same file, so the vocabulary flag is the only difference between them.
    for (const VocabularyCase& c : cases) {
        const NoteFile file(c.intel, {c.entry});
        const std::vector<Item> classic = Items(file.Walk(c.code));
        const std::vector<Item> extended = Items(file.Walk(c.code, true));
        // Both sizes are asserted before element 0 is read; an assertion ends the whole test at
        // the first failing case.
        ASSERT_EQ(classic.size(), 1u) << c.label;
        ASSERT_EQ(extended.size(), 1u) << c.label;
        EXPECT_EQ(classic[0].Name, c.classic) << c.label;
        EXPECT_EQ(extended[0].Name, c.name) << c.label;
        EXPECT_EQ(extended[0].Info, c.text) << c.label;
        // The vocabulary may change an item's name and text but must not change its key, so the
        // item keeps the same identity whichever table named it.
        EXPECT_EQ(extended[0].Key, classic[0].Key) << c.label;
    }
}

}  // namespace
}  // namespace varnel
