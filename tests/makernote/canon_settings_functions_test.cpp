// Canon custom functions, and the tables behind every Canon settings text.
#include <gtest/gtest.h>

#include <vector>

#include "core/text.h"
#include "makernote/canon_settings.h"
#include "makernote/canon_settings_tables.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;

// Tests DecodeCanonCustomFunctions and the Canon settings tables. Each word in a custom-function
// array holds a function number in its high byte and a setting in its low byte. The decoder first
// emits a title item under kTitleKey, then one item per word, keyed 0x90F001 plus the number. It
// names D30/D60 functions from their table and other models as "Fn.N", and it stops when a number
// drops below the previous one. Hostile counts and positions, the item limit, and the exact CP932
// round trip of every table text are checked too.
constexpr int32_t kTitleKey = 0x90F000;

// A custom-function array: the length word, then `words`, then `after`
// (bytes past the array, which the loop reads one word into).
TMakerResult Decode(bool intel, const std::string& model, const std::vector<uint16_t>& words,
                    std::initializer_list<uint16_t> after = {}, int32_t count = -1) {
    // Layout: two filler bytes, then at offset 2 the length word 2 * (words + 1), for example 10
    // bytes for four words, then the words, then `after`.
    Bytes b(intel);
    b.Raw({0xEE, 0xEE});
    b.U16(static_cast<uint32_t>(2 * (words.size() + 1)));
    for (uint16_t w : words) b.U16(w);
    for (uint16_t w : after) b.U16(w);
    Reader f = b.MakeReader();
    TMakerResult r;
    // Position 2 skips the filler; the default count covers the length word plus each word.
    DecodeCanonCustomFunctions(f, intel, model, r, count < 0 ? static_cast<int32_t>(words.size() + 1) : count, 2);
    return r;
}

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// Runs each test in both byte orders; true is Intel.
class CanonFunctionsOrder : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(CanonFunctions, CanonFunctionsOrder, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Intel" : "Motorola"; });

// Functions 1 then 2 give items, and the third word goes back to function 1, so the loop stops
// with the title plus two items.
TEST_P(CanonFunctionsOrder, D60FunctionsStopWhenTheNumberDecreases) {
    const TMakerResult r = Decode(GetParam(), "EOSD60", {0x0101, 0x0203, 0x0100, 0x0301});
    ASSERT_EQ(r.Count, 3);
    EXPECT_EQ(r.Items[0].Tag, kTitleKey);
    EXPECT_EQ(Utf8(r.Items[0].Name), "▽カスタムファンクション");
    EXPECT_EQ(r.Items[0].Info, "EOS D30/60 Format");
    EXPECT_EQ(r.Items[1].Tag, 0x90F002);
    EXPECT_EQ(Utf8(r.Items[1].Name), "Fn1.ノイズリダクション");
    EXPECT_EQ(Utf8(r.Items[1].Info), "オン");
    EXPECT_EQ(r.Items[2].Tag, 0x90F003);
    EXPECT_EQ(Utf8(r.Items[2].Name), "Fn2.シャッター/AEロックボタン");
    EXPECT_EQ(Utf8(r.Items[2].Info), "AE+リリース/AE+AF");
}

TEST_P(CanonFunctionsOrder, EveryD30Function) {
    struct Case {
        uint8_t number, setting;
        const char* label;
        const char* text;
    } cases[] = {
        {1, 0, "Fn1.ノイズリダクション", "オフ"},
        {2, 0, "Fn2.シャッター/AEロックボタン", "AF/AE ロック"},
        {3, 1, "Fn3.ミラーアップ撮影 ", "可能"},
        {4, 1, "Fn4.シャッター・絞り露出設定ステップ", "1/3EV"},
        {5, 0, "Fn5.AF補助光の投光", "オン(自動)"},
        {6, 1, "Fn6.Avモードでのシャッター速度", "1/200秒固定"},
        {7, 2, "Fn7.AEB撮影順序他", "-,0,+,有効"},
        {8, 1, "Fn8.シンクロタイミング", "後幕シンクロ"},
        {9, 2, "Fn9.レンズ・AFストップボタンの機能変更", "AEロックとタイマー開始"},
        {10, 0, "Fn10.自動フラッシュ充電量制限", "オン"},
        {11, 1, "Fn11.メニューボタン復帰位置", "前メニュー(揮発性)"},
        {12, 3, "Fn12.撮影時のSETボタン機能", "パラメータ選択"},
        {13, 1, "Fn13.センサークリーニング", "オン"},
        {14, 1, "Fn14.スーパーインポーズの表示", "オフ"},
        {15, 1, "Fn15.CFカード未装着時のレリーズ", "不可能"},
        {15, 7, "Fn15.CFカード未装着時のレリーズ", "Unknown (7)"},
        {3, 200, "Fn3.ミラーアップ撮影 ", "Unknown (200)"},
    };
    for (const Case& c : cases) {
        // A "CRW:" prefix on the model still picks the D30 table; an unknown setting shows as
        // "Unknown (n)".
        const TMakerResult r = Decode(GetParam(), "CRW:EOSD30", {static_cast<uint16_t>(c.number << 8 | c.setting)});
        ASSERT_EQ(r.Count, 2) << c.label;
        EXPECT_EQ(r.Items[1].Tag, 0x90F001 + c.number);
        EXPECT_EQ(Utf8(r.Items[1].Name), c.label);
        EXPECT_EQ(Utf8(r.Items[1].Info), c.text) << c.label;
    }
}

TEST_P(CanonFunctionsOrder, D30NumbersOutsideTheTableMakeNoItem) {
    // Function 0 and 16 have no row; the loop goes on past them.
    const TMakerResult r = Decode(GetParam(), "EOSD30", {0x0001, 0x0E01, 0x1000}, {0x1100});
    ASSERT_EQ(r.Count, 2);
    EXPECT_EQ(Utf8(r.Items[1].Name), "Fn14.スーパーインポーズの表示");
}

// For other models the title's text is empty, the setting is shown in decimal, and the key is
// 0x90F001 + 5 for function 5.
TEST_P(CanonFunctionsOrder, OtherModelsNumberTheirFunctions) {
    const TMakerResult r = Decode(GetParam(), "EOS10D", {0x0502, 0x0502, 0x11FF});
    ASSERT_EQ(r.Count, 4);
    EXPECT_EQ(r.Items[0].Info, "");
    EXPECT_EQ(r.Items[1].Name, "Fn.5");
    EXPECT_EQ(r.Items[1].Info, "2");
    EXPECT_EQ(r.Items[1].Tag, 0x90F006);
    EXPECT_EQ(r.Items[2].Name, "Fn.5");  // an equal number does not end the loop
    EXPECT_EQ(r.Items[3].Name, "Fn.17");
    EXPECT_EQ(r.Items[3].Info, "255");
}

TEST_P(CanonFunctionsOrder, LoopReadsOneWordPastTheArray) {
    // Count words are read after the length word, so the word just past the
    // array is listed when its number does not decrease.
    TMakerResult r = Decode(GetParam(), "EOS10D", {0x0100, 0x0200}, {0x0300});
    ASSERT_EQ(r.Count, 4);
    EXPECT_EQ(r.Items[3].Name, "Fn.3");
    // Here the word past the array goes back from 2 to 1, so it ends the loop and only the title
    // and two items remain.
    r = Decode(GetParam(), "EOS10D", {0x0100, 0x0200}, {0x0100});
    EXPECT_EQ(r.Count, 3);
}

TEST(CanonFunctions, HostileCountsAndPositions) {
    struct Case {
        int32_t count;
        int32_t position;
        int items;
    } cases[] = {
        {0, 2, 1},               // title only
        {-3, 2, 1},              // a negative count reads nothing
        {0x7FFFFFFF, 2, 3},      // stops at the end of the file
        {5, 0x7FFFFFFF, 1},      // position beyond the file
        {5, -10, 1},
    };
    // Length 6 covers the length word and two function words, so at most the title and two items
    // can come out.
    Bytes b(true);
    b.Raw({0xEE, 0xEE}).U16(6).U16(0x0100).U16(0x0200);
    for (const Case& c : cases) {
        Reader f = b.MakeReader();
        TMakerResult r;
        DecodeCanonCustomFunctions(f, true, "EOS10D", r, c.count, c.position);
        EXPECT_EQ(r.Count, c.items) << c.count << "@" << c.position;
        EXPECT_EQ(r.Items[0].Tag, kTitleKey);
    }
}

// The word at position 0 counts as the length word; 300 equal numbers never end the loop, so only
// kMaxItems caps it.
TEST(CanonFunctions, ManyEqualWordsStopAtTheItemLimit) {
    Bytes b(true);
    b.U16(0);
    for (int i = 0; i < 300; ++i) b.U16(0x0101);
    Reader f = b.MakeReader();
    TMakerResult r;
    DecodeCanonCustomFunctions(f, true, "EOSD60", r, 300, 0);
    EXPECT_EQ(r.Count, kMaxItems);
}

// Every label and text must survive the conversion to CP932 exactly, and
// every row that makes an item must have a label.
TEST(CanonTables, TextsConvertExactly) {
    using namespace canon_settings;
    // Sj converts to CP932; converting back must give the same UTF-8 text exactly.
    auto exact = [](std::string_view utf8) {
        EXPECT_EQ(Cp932ToUtf8(Sj(utf8)), utf8) << utf8;
    };
    auto values = [&](std::span<const ValueText> table) {
        for (const ValueText& v : table)
            if (!v.NoItem) exact(v.Text);
    };
    for (int32_t key : {kCameraSettingsKey, kShotInfoKey, kProcessingKey}) {
        ASSERT_FALSE(RowsFor(key).empty());
        for (const SettingsRow& row : RowsFor(key)) {
            // Rows with the focal-length or remember rules make no item of their own and must have
            // no label, while every other row needs one.
            const bool silent =
                row.Rule == &CanonLongFocal || row.Rule == &CanonShortFocal || row.Rule == &SettingsRemember;
            EXPECT_EQ(row.Label.empty(), silent) << row.Index;
            exact(row.Label);
            values(row.Values);
            // Only SettingsTable rows have value texts, and all of them do.
            EXPECT_EQ(row.Rule == &SettingsTable, !row.Values.empty()) << row.Index;
        }
    }
    EXPECT_TRUE(RowsFor(0x80002).empty());
    ASSERT_EQ(D30Functions().size(), 15u);
    for (const FunctionRow& fn : D30Functions()) {
        // FindFunction must return the table row itself for each of the 15 numbers.
        EXPECT_EQ(FindFunction(fn.Number), &fn);
        exact(fn.Label);
        values(fn.Settings);
    }
}

}  // namespace
}  // namespace varnel
