// Minolta (code 18) and Konica (9) maker notes, the Minolta camera-settings
// array and the settings-array engine beneath it.
#include <gtest/gtest.h>

#include "makernote/minolta.h"
#include "makernote/settings_array.h"
#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;

constexpr int32_t kItem = 0x930000;

// Big-endian words, as the array always holds them.
std::string Words(std::vector<uint32_t> words, size_t size = 0) {
    Bytes b(false);
    for (uint32_t w : words) b.U32BE(w);
    if (size > b.Size()) b.PadTo(size);
    return std::string(b.Data().begin(), b.Data().end());
}

// A settings array of `size` bytes holding the given (index, word) pairs.
std::string Array(std::initializer_list<std::pair<size_t, uint32_t>> words, size_t size) {
    std::vector<uint32_t> all(size / 4, 0);
    for (auto [i, w] : words) all[i] = w;
    return Words(all, size);
}

TMakerResult Settings(const std::string& bytes, int32_t key = 0x120001) {
    Reader f(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TMakerResult r;
    DecodeMinoltaSettings(f, 0, r, static_cast<int32_t>(bytes.size()), key);
    return r;
}

// The array entry: its words after commas, listed after the named settings;
// big-endian in an Intel-order note too.
TEST(MinoltaSettings, EntryTextAndItems) {
    for (bool intel : {true, false}) {
        TMakerResult r = NoteFile(intel, {Undefined(0x0001, Words({0, 2}))}).Walk(18);
        EXPECT_EQ(Items(r), (std::vector<Item>{{kItem + 1, "露出モード", "S (シャッター速度優先モード)"},
                                               {0x120001, "Unknown (0001)7,8", ",00000000,00000002"}}))
            << intel;
    }
    // 0x0003 names the same settings; any other key names nothing.
    EXPECT_EQ(Find(Settings(Words({0, 3}), 0x120003), kItem + 1).Info, "M (マニュアルモード)");
    EXPECT_EQ(Settings(Words({0, 3}), 0x120002).Count, 0);
}

TEST(MinoltaSettings, Values) {
    struct Case {
        size_t index;
        uint32_t word;
        const char* name;
        const char* text;
    } cases[] = {
        {2, 8, "フラッシュモード", "赤目強制発光"},
        {3, 0x00000003, "ホワイトバランス", "白熱灯"},
        {3, 0x00000009, "ホワイトバランス", "Unknown (h00000009)"},
        {3, 0x01830000, "ホワイトバランス", "太陽+3"},
        {3, 0x027E0000, "ホワイトバランス", "曇天-2"},
        {3, 0x05800000, "ホワイトバランス", "蛍光灯"},
        {3, 0x09810000, "ホワイトバランス", "Unknown (h00000009)+1"},
        {4, 1, "画像サイズ", "1600x1200 (UXGA)"},
        {5, 99, "画質モード", "動画"},
        {5, 6, "画質モード", "Unknown (6)"},
        {7, 4, "測光モード", "シャドー測光"},
        {11, 1, "マクロモード", "オン"},
        {12, 0, "デジタルズーム", "オフ"},
        {13, 1, "露出補正(EV)", "-1 2/3"},
        {13, 6, "露出補正(EV)", "±0"},
        {33, 2, "シャープネス", "ソフト"},
        {34, 6, "シーンセレクタ", "風景"},
        {35, 4, "フラッシュ調光補正", "-0.7"},
        {41, 9, "フィルター効果", "+4"},
        {41, 3, "フィルター効果", "-2"},
        {41, 5, "フィルター効果", "±0"},
        {48, 1, "フォーカスモード", "MF"},
        {49, 0, "フォーカスエリア", "ワイド"},
        {52, 1, "手ぶれ補正", "オン"},
    };
    for (const Case& c : cases) {
        Item item = Find(Settings(Array({{c.index, c.word}}, 228)), kItem + static_cast<int32_t>(c.index));
        EXPECT_EQ(item.Name, c.name) << c.index << " " << c.word;
        EXPECT_EQ(item.Info, c.text) << c.index << " " << c.word;
    }
    // Unnamed indexes make no item.
    EXPECT_EQ(Find(Settings(Array({}, 228)), kItem + 0).Key, -999);
    EXPECT_EQ(Find(Settings(Array({}, 228)), kItem + 8).Key, -999);
}

TEST(MinoltaSettings, BracketRowsFollowTheDriveMode) {
    TMakerResult bracketing = Settings(Array({{6, 3}, {14, 1}, {15, 2}}, 64));
    EXPECT_EQ(Find(bracketing, kItem + 6).Info, "単写ブラケット");
    EXPECT_EQ(Find(bracketing, kItem + 14).Info, "タイプB (0.7EV)");
    EXPECT_EQ(Find(bracketing, kItem + 15).Info, "7");
    TMakerResult single = Settings(Array({{6, 0}, {14, 1}, {15, 2}}, 64));
    EXPECT_EQ(Find(single, kItem + 14).Key, -999);
    EXPECT_EQ(Find(single, kItem + 15).Key, -999);
}

// Arrays of 229 bytes and more belong to the later generation.
TEST(MinoltaSettings, GenerationBySize) {
    TMakerResult early = Settings(Array({{31, 5}, {32, 3}, {40, 1}}, 228));
    EXPECT_EQ(Find(early, kItem + 31).Info, "+2");
    EXPECT_EQ(Find(early, kItem + 32).Info, "標準");
    EXPECT_EQ(Find(early, kItem + 40).Info, "24bit");
    TMakerResult later = Settings(Array({{31, 5}, {32, 7}, {40, 1}}, 229));
    EXPECT_EQ(Find(later, kItem + 31).Info, "±0");
    EXPECT_EQ(Find(later, kItem + 32).Info, "+2");
    EXPECT_EQ(Find(later, kItem + 40).Info, "B&W");
}

// A count beyond the file ends with the file; an array shorter than an index
// makes no item for it.
TEST(MinoltaSettings, TruncatedArrays) {
    std::string bytes = Words({0, 1, 2});
    Reader f(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TMakerResult r;
    DecodeMinoltaSettings(f, 0, r, 0xFFFF, 0x120001);
    EXPECT_EQ(Items(r), (std::vector<Item>{{kItem + 1, "露出モード", "A (絞り優先モード)"},
                                           {kItem + 2, "フラッシュモード", "後幕シンクロ"}}));
    TMakerResult beyond;
    DecodeMinoltaSettings(f, 1000, beyond, 0xFFFF, 0x120001);
    EXPECT_EQ(beyond.Count, 0);
    TMakerResult negative;
    DecodeMinoltaSettings(f, 0, negative, -8, 0x120001);
    EXPECT_EQ(negative.Count, 0);
    // An entry whose count runs past the file lists the words the file holds.
    NoteFile note(false, {AtOffset(0x0003, 7, 4000, 30)});
    note.Data.PadTo(30);
    note.Data.U32BE(0).U32BE(2);
    TMakerResult walked = note.Walk(18);
    EXPECT_EQ(Find(walked, 0x120003).Info, ",00000000,00000002");
    EXPECT_EQ(Find(walked, kItem + 1).Info, "S (シャッター速度優先モード)");
}

TEST(Minolta, Values) {
    struct Case {
        const char* label;
        Entry entry;
        std::string name;
        std::string text;
    } cases[] = {
        {"camera", Undefined(0x0000, std::string("MLT0\0", 5)), "Unknown (0000)7,5", "MLT0"},
        {"colour", Longs(0x0101, {4}, true), "カラーモード", "カラー(AdobeRGB)"},
        {"quality", Longs(0x0102, {5}, true), "画質モード", "エクストラファイン"},
        {"size", Longs(0x0103, {7}, true), "画像サイズ", "2048×1536"},
        {"size unknown", Longs(0x0103, {4}, true), "画像サイズ", "Unknown (4)"},
        {"quality 2", Shorts(0x0201, {4}, true), "画質モード", "TIFF"},
        {"macro", Shorts(0x0202, {1}, true), "マクロモード", "オン"},
        {"zoom", Rationals(0x0204, {{3, 2}}, true), "デジタルズーム", "1.50 倍"},
        {"no zoom", Rationals(0x0204, {{0, 0}}, true), "デジタルズーム", "1.00 倍"},
        {"zoom /0", Rationals(0x0204, {{3, 0}}, true), "デジタルズーム", ""},
        {"manual WB", Shorts(0x021D, {0}, true), "マニュアルWB", "オフ"},
    };
    for (const Case& c : cases) {
        TMakerResult r = NoteFile(true, {c.entry}).Walk(18);
        ASSERT_EQ(r.Count, 1) << c.label;
        EXPECT_EQ(Items(r)[0].Name, c.name) << c.label;
        EXPECT_EQ(Items(r)[0].Info, c.text) << c.label;
    }
    NoteFile preview(true, {Undefined(0x0081, std::string(64, 'J'))}, 0, 8);
    TMakerResult r = preview.Walk(18);
    EXPECT_EQ(Find(r, 0x120081).Name, "サムネイル画像");
    EXPECT_EQ(Find(r, 0x120081).Info, "64Byte (Offset:" + std::to_string(r.PreviewPos) + ") JPEG形式");
    EXPECT_EQ(r.PreviewLength, 64);
}

// PrintIM entries: at the stored offset for Minolta; Konica names only its
// PrintIM entry, whose offset counts from the end of the entry.
TEST(Minolta, PrintIMEntries) {
    TMakerResult minolta = NoteFile(true, {AtOffset(0x0E00, 7, 40, 500)}, 12, 20).Walk(18);
    EXPECT_EQ(Find(minolta, 0x120E00).Name, "PrintIM IFD");
    EXPECT_EQ(Find(minolta, 0x120E00).Info, "Offset:500 (40byte)");
    EXPECT_EQ(minolta.PrintIMOffset, 500);
    // The entry ends at 20 + 2 + 12 = 34; (34 - 12) + 500 - 12 = 510.
    TMakerResult konica = NoteFile(true, {AtOffset(0x0E00, 7, 40, 500), Shorts(0x0001, {1}, true)}, 12, 20).Walk(9);
    EXPECT_EQ(Items(konica), (std::vector<Item>{{0x90E00, "PrintIM IFD", "Offset:510 (40byte)"},
                                                {0x90001, "Unknown (0001)3,1", "1"}}));
    EXPECT_EQ(konica.PrintIMOffset, 510);
}

// The engine itself: element width, byte order, the run cut at the end of
// the file, and rows beyond the elements.
TEST(SettingsArray, ReadsElementsInTheLayoutsOrder) {
    Reader f(std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05});
    EXPECT_EQ(ReadSettings(f, true, SettingsLayout{2, false, 0, {}}, 0, 10), (std::vector<uint32_t>{0x0201, 0x0403, 0x05}));
    EXPECT_EQ(ReadSettings(f, true, SettingsLayout{2, true, 0, {}}, 0, 2), (std::vector<uint32_t>{0x0102, 0x0304}));
    EXPECT_EQ(ReadSettings(f, false, SettingsLayout{4, false, 0, {}}, 1, 5), (std::vector<uint32_t>{0x02030405}));
    EXPECT_EQ(ReadSettings(f, true, SettingsLayout{4, false, 0, {}}, 0, 1), (std::vector<uint32_t>{0x04030201}));
    EXPECT_TRUE(ReadSettings(f, true, SettingsLayout{4, false, 0, {}}, 9, 5).empty());
    EXPECT_TRUE(ReadSettings(f, true, SettingsLayout{4, false, 0, {}}, 0, -1).empty());
}

constexpr ValueText kTable[] = {WithoutItem(0), {1, "オン"}, {2, ""}};
constexpr SettingsRow kRows[] = {
    {1, "表", SettingsTable, kTable},
    {2, "数", SettingsDecimal},
    {3, {}, SettingsRemember},
    {9, "遠", SettingsDecimal},
};

TEST(SettingsArray, ListsNamedIndexes) {
    TMakerResult r;
    SettingsState state{r, 0};
    const std::vector<uint32_t> values = {7, 1, 42, 5};
    ListSettings(SettingsLayout{2, false, 0x500, kRows}, values, state);
    EXPECT_EQ(Items(r), (std::vector<Item>{{0x501, "表", "オン"}, {0x502, "数", "42"}}));
    EXPECT_EQ(state.Remembered, 5u);
    // A "no item" text makes no item; an empty text is shown; a value not
    // listed is unknown.
    struct Case {
        uint32_t value;
        bool listed;
        const char* text;
    } cases[] = {{0, false, ""}, {2, true, ""}, {3, true, "Unknown (3)"}};
    for (const Case& c : cases) {
        TMakerResult t;
        SettingsState s{t, 0};
        const std::vector<uint32_t> one = {0, c.value};
        ListSettings(SettingsLayout{2, false, 0, kRows}, one, s);
        ASSERT_EQ(t.Count, c.listed ? 1 : 0) << c.value;
        if (c.listed) {
            EXPECT_EQ(Items(t)[0].Info, c.text) << c.value;
        }
    }
}

}  // namespace
}  // namespace varnel
