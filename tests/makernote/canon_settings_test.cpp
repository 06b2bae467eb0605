// Canon settings arrays: raw item, named indexes, lens rule, remembered
// colour-temperature mode, byte order and hostile counts and positions.
#include "makernote/canon_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/text.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;

constexpr int32_t kCamera = 0x80001;
constexpr int32_t kShot = 0x80004;
constexpr int32_t kProcessing = 0x800A0;
// The six 0xEE bytes fill exactly kLead positions, so the array starts at offset 6. A decoder that
// ignored the position it is given would read filler instead of values.
constexpr size_t kLead = 6;  // bytes before the array, so positions are not 0

// Decodes `values` written in the given byte order after a few lead bytes.
TMakerResult Decode(bool intel, int32_t key, const std::vector<uint16_t>& values) {
    Bytes b(intel);
    b.Raw({0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    for (uint16_t v : values) b.U16(v);
    Reader f = b.MakeReader();
    TMakerResult r;
    // The count is a number of 16-bit values, not bytes. The result starts empty, so the raw row
    // is item 0.
    DecodeCanonSettings(f, intel, r, static_cast<int32_t>(values.size()), key, kLead);
    return r;
}

// Searches the first Count items in order and returns the first with that tag. It returns nullptr
// when none matches, which the tests use to assert that an index made no row.
const TIFDItem* Find(const TMakerResult& r, int32_t key) {
    for (int i = 0; i < r.Count; ++i)
        if (r.Items[static_cast<size_t>(i)].Tag == key) return &r.Items[static_cast<size_t>(i)];
    return nullptr;
}

// Names and texts are held in CP932, so Japanese expectations are compared after conversion. ASCII
// texts such as the raw dump are compared directly.
std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

class CanonSettingsOrder : public ::testing::TestWithParam<bool> {};
// Runs every parameterised test once per byte order, with the test names ending in Intel or
// Motorola.
INSTANTIATE_TEST_SUITE_P(Canon, CanonSettingsOrder, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Intel" : "Motorola"; });

TEST_P(CanonSettingsOrder, RawItemComesFirstThenNamedIndexes) {
    // Index 0 is the first value (the camera stores the array's byte length
    // there); macro mode 0 at index 1 makes no item.
    const TMakerResult r = Decode(GetParam(), kCamera, {0, 0, 0, 3});
    // The three rows are the raw array, self-timer (index 2, value 0) and compression (index 3,
    // value 3). The macro row is absent.
    ASSERT_EQ(r.Count, 3);
    EXPECT_EQ(r.Items[0].Tag, kCamera);
    EXPECT_EQ(r.Items[0].Name, "Unknown (0001)");
    // The raw row shows each value as four hex digits followed by a blank, the last value
    // included.
    EXPECT_EQ(r.Items[0].Info, "0000 0000 0000 0003 ");
    EXPECT_EQ(Find(r, 0x910001), nullptr);
    EXPECT_EQ(Utf8(r.Items[1].Name), "セルフタイマ");
    EXPECT_EQ(Utf8(r.Items[1].Info), "オフ");
    // 0x910003 is the camera-settings base 0x910000 plus index 3.
    EXPECT_EQ(r.Items[2].Tag, 0x910003);
    EXPECT_EQ(Utf8(r.Items[2].Name), "圧縮率");
    EXPECT_EQ(Utf8(r.Items[2].Info), "ファイン");
}

TEST_P(CanonSettingsOrder, NamedIndexValues) {
    // Each case places one value at one index. Signed fields read the 16 bits as two's complement,
    // so contrast 0xFFFE gives -2 and colour tone 0xFFFD gives -3. Shot index 9 reads 65535 as
    // unsigned.
    struct Case {
        int32_t key;
        uint16_t index;
        uint16_t value;
        const char* label;
        const char* text;  // null: no item
    } cases[] = {
        {kCamera, 1, 1, "マクロモード", "オン"},
        {kCamera, 1, 0, "マクロモード", nullptr},
        {kCamera, 2, 100, "セルフタイマ", "10秒"},
        {kCamera, 3, 9, "圧縮率", "Unknown (9)"},
        {kCamera, 4, 16, "フラッシュモード", "外部フラッシュ使用"},
        {kCamera, 5, 0, "ドライブモード", "１コマ撮影"},
        {kCamera, 7, 6, "フォーカスモード", "マニュアルフォーカス"},
        {kCamera, 10, 6, "画像サイズ", "MEDIUM2"},
        {kCamera, 10, 0xFFFF, "画像サイズ", nullptr},
        {kCamera, 11, 10, "イメージセレクトモード ", "マクロ/クローズアップ"},
        {kCamera, 12, 3, "デジタルズーム", "オン"},
        {kCamera, 12, 0xFFFF, "デジタルズーム", nullptr},
        {kCamera, 13, 0, "コントラスト", "標準"},
        {kCamera, 13, 1, "コントラスト", "+1"},
        {kCamera, 13, 0xFFFE, "コントラスト", "-2"},
        {kCamera, 13, 0x7FFF, "コントラスト", nullptr},
        {kCamera, 14, 2, "彩度", "+2"},
        {kCamera, 15, 0xFFFF, "シャープネス", "-1"},
        {kCamera, 16, 15, "CCD感度", "AUTO"},
        {kCamera, 16, 0, "CCD感度", nullptr},
        {kCamera, 16, 0x7FFF, "CCD感度", nullptr},
        {kCamera, 16, 3, "CCD感度", "Unknown (3)"},
        {kCamera, 17, 5, "測光方式", "中央部重点平均測光 "},
        {kCamera, 18, 2, "フォーカスタイプ", nullptr},
        {kCamera, 18, 7, "フォーカスタイプ", "遠景"},
        {kCamera, 19, 0x3004, "AFポイント選択", "左"},
        {kCamera, 19, 0, "AFポイント選択", nullptr},
        {kCamera, 20, 5, "露出制御モード", "自動深度優先(A-DEP)"},
        {kCamera, 20, 9, "露出制御モード", "バルブ撮影"},
        {kCamera, 28, 255, "フラッシュ状態", "オフ"},
        {kCamera, 33, 1, "長秒時設定", nullptr},
        {kCamera, 33, 4, "長秒時設定", "オン"},
        {kCamera, 40, 1, "色効果", "くっきりカラー"},
        {kCamera, 40, 0xFFFF, "色効果", nullptr},
        {kCamera, 42, 0xFFFD, "カラートーン", "-3"},
        {kShot, 7, 14, "ホワイトバランス設定", "蛍光灯 H"},
        {kShot, 7, 13, "ホワイトバランス設定", "Unknown (13)"},
        {kShot, 7, 0xFFFF, "ホワイトバランス設定", nullptr},
        {kShot, 9, 65535, "連続撮影時の連番", "65535"},
        {kShot, 14, 0x3007, "合焦AFフレーム(AiAF)", "左 中央 右"},
        {kShot, 14, 0, "合焦AFフレーム(AiAF)", nullptr},
        {kShot, 15, 0, "フラッシュ発光強度補正", "0 EV "},
        {kShot, 15, 0xFFF4, "フラッシュ発光強度補正", "-0.33 EV"},
        {kShot, 15, 0xFFFF, "フラッシュ発光強度補正", "Unknown (65535)"},
        {kProcessing, 2, 5, "シャープネスの強さ", "5"},
        {kProcessing, 2, 6, "シャープネスの強さ", "Unknown (6)"},
        {kProcessing, 3, 4, "シャープネスの対象", "やや細かい"},
        {kProcessing, 10, 4, "カラーマトリックス", "マトリックス4(AdobeRGB)"},
    };
    // The item bases are in the order camera settings, shot information, processing.
    const int32_t bases[] = {0x910000, 0x900000, 0x920000};
    for (const Case& c : cases) {
        // The array ends right after the tested index, so its value is the last one read. Each
        // earlier slot holds filler that matches no table and adds no row.
        std::vector<uint16_t> values(c.index + 1u, 0xAAAA);  // 0xAAAA is in no table
        values[c.index] = c.value;
        const TMakerResult r = Decode(GetParam(), c.key, values);
        // Any key other than kCamera or kShot falls to the processing base. For example, kShot
        // index 14 is looked for at 0x90000E.
        const int32_t base = bases[c.key == kCamera ? 0 : c.key == kShot ? 1 : 2];
        const TIFDItem* item = Find(r, base + c.index);
        // The message names key, index and value, so a failing case in the long table can be told
        // apart.
        const std::string where = Fmt("key %X index %u value %X", static_cast<unsigned>(c.key), c.index, c.value);
        // A null text means the value must make no row, as with contrast 0x7FFF or sensitivity 0.
        if (c.text == nullptr) {
            EXPECT_EQ(item, nullptr) << where;
            continue;
        }
        ASSERT_NE(item, nullptr) << where;
        EXPECT_EQ(Utf8(item->Name), c.label) << where;
        EXPECT_EQ(Utf8(item->Info), c.text) << where;
    }
}

TEST_P(CanonSettingsOrder, IndexesWithoutLabelMakeNoItem) {
    // Camera-settings indexes 0, 6, 8, 9 and 21 are not named; neither is
    // shot-information index 0 nor any index of another array key.
    TMakerResult r = Decode(GetParam(), kCamera, {5, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA, 7});
    // Index 0 holds 5 and index 6 holds 7, yet neither makes a row because neither has a label.
    EXPECT_EQ(Find(r, 0x910000), nullptr);
    EXPECT_EQ(Find(r, 0x910006), nullptr);
    // Key 0x80002 has no table, so its four values appear only in the raw row, named after tag
    // 0002.
    r = Decode(GetParam(), 0x80002, {1, 2, 3, 4});
    // Exactly one row: nothing beyond the raw dump.
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(r.Items[0].Name, "Unknown (0002)");
    EXPECT_EQ(r.Items[0].Tag, 0x80002);
    EXPECT_EQ(r.Items[0].Info, "0001 0002 0003 0004 ");
}

TEST_P(CanonSettingsOrder, LensRule) {
    struct Case {
        uint16_t longUnits, shortUnits, perMillimetre;
        const char* text;
        double shortFocal, longFocal;
    } cases[] = {
        {550, 180, 10, "18-55(mm)", 18, 55},
        {50, 50, 0, "50-50 Unit:0(mm)", 50, 50},
        {58, 58, 10, "5.8(mm)", 5.8, 5.8},
        {200, 70, 1, "70-200(mm)", 70, 200},
        {17, 7, 2, "3.5-8.5(mm)", 3.5, 8.5},
    };
    for (const Case& c : cases) {
        // With 26 values the unit count at index 25 is the last one read. Index 23 holds the long
        // end and index 24 the short end, both in units.
        std::vector<uint16_t> values(26, 0xAAAA);
        // 550 / 10 and 180 / 10 give "18-55". A unit of 0 leaves both undivided and marks
        // "Unit:0". Equal ends, 58 / 10, print one length, "5.8". 17 / 2 and 7 / 2 keep their
        // fractions, 8.5 and 3.5.
        values[23] = c.longUnits;
        values[24] = c.shortUnits;
        values[25] = c.perMillimetre;
        const TMakerResult r = Decode(GetParam(), kCamera, values);
        const TIFDItem* item = Find(r, 0x910019);
        ASSERT_NE(item, nullptr) << c.text;
        EXPECT_EQ(Utf8(item->Name), "レンズ焦点距離");
        EXPECT_EQ(item->Info, c.text);
        EXPECT_DOUBLE_EQ(r.LensShortFocal, c.shortFocal) << c.text;
        EXPECT_DOUBLE_EQ(r.LensLongFocal, c.longFocal) << c.text;
        // The lens row sits only at the unit index 25; indexes 23 and 24 make no rows of their
        // own.
        EXPECT_EQ(Find(r, 0x910017), nullptr);
        EXPECT_EQ(Find(r, 0x910018), nullptr);
    }
}

TEST_P(CanonSettingsOrder, LensLengthsWithoutUnitIndexStayUndivided) {
    // 25 values end at index 24, so the unit index is never read.
    std::vector<uint16_t> values(25, 0xAAAA);
    values[23] = 550;
    values[24] = 180;
    const TMakerResult r = Decode(GetParam(), kCamera, values);
    // No lens row is made, yet the focal fields keep the raw unit counts 180 and 550.
    EXPECT_EQ(Find(r, 0x910019), nullptr);
    EXPECT_DOUBLE_EQ(r.LensShortFocal, 180);
    EXPECT_DOUBLE_EQ(r.LensLongFocal, 550);
}

TEST_P(CanonSettingsOrder, ColourTemperatureOnlyInManualMode) {
    // Index 8 holds the mode, index 9 the colour temperature and index 10 the colour matrix. All
    // earlier slots are 0.
    std::vector<uint16_t> values(11, 0);
    // Mode 9 lets index 9 show as "5200K". The mode index itself is remembered but makes no row.
    values[8] = 9;
    values[9] = 5200;
    values[10] = 1;
    TMakerResult r = Decode(GetParam(), kProcessing, values);
    const TIFDItem* item = Find(r, 0x920009);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Utf8(item->Name), "指定色温度");
    EXPECT_EQ(item->Info, "5200K");
    EXPECT_EQ(Find(r, 0x920008), nullptr);

    // Any other mode, here 0x8000, hides the temperature.
    values[8] = 0x8000;
    r = Decode(GetParam(), kProcessing, values);
    EXPECT_EQ(Find(r, 0x920009), nullptr);
    ASSERT_NE(Find(r, 0x92000A), nullptr);  // later indexes still decoded
    EXPECT_EQ(Utf8(Find(r, 0x92000A)->Info), "マトリックス1(sRGB)");
}

TEST(CanonSettings, ByteOrderOfValues) {
    // The same two bytes read as 0x1234 in a Motorola note and 0x3412 in an
    // Intel note.
    const std::vector<uint8_t> bytes = {0x12, 0x34};
    for (bool intel : {false, true}) {
        // Only two bytes and no lead, so the single value is read at position 0.
        Reader f{std::vector<uint8_t>(bytes)};
        TMakerResult r;
        DecodeCanonSettings(f, intel, r, 1, kCamera, 0);
        ASSERT_EQ(r.Count, 1);
        EXPECT_EQ(r.Items[0].Info, intel ? "3412 " : "1234 ");
    }
}

TEST(CanonSettings, HostileCountsAndPositions) {
    // In Intel order the bytes are 5C 00 02 00 14 00 03, seven in all.
    Bytes b(true);
    b.U16(0x5C).U16(2).U16(20).U8(0x03);  // three values and half of a fourth
    struct Case {
        int32_t count;
        int32_t position;
        const char* raw;
        int items;
    } cases[] = {
        {0, 0, "", 1},
        {-5, 0, "", 1},
        {0x7FFFFFFF, 0, "005C 0002 0014 0003 ", 4},  // cut to what the file holds
        {2, 0, "005C 0002 ", 2},
        {3, -100, "", 1},
        {3, 0x7FFFFFFF, "", 1},
        {3, 6, "0003 ", 1},  // the lone last byte, its missing half read as 0
    };
    for (const Case& c : cases) {
        // A fresh reader for each case. The position is a byte offset from the start of these
        // seven bytes.
        Reader f = b.MakeReader();
        TMakerResult r;
        // Counts of zero or below, and positions before or past the data, yield only the raw row
        // with empty text. Count 2 yields the raw row plus one named row.
        DecodeCanonSettings(f, true, r, c.count, kCamera, c.position);
        // The raw row comes first in every case, however bad the count or position.
        ASSERT_GE(r.Count, 1) << c.count << "@" << c.position;
        EXPECT_EQ(r.Items[0].Name, "Unknown (0001)");
        EXPECT_EQ(r.Items[0].Info, c.raw) << c.count << "@" << c.position;
        EXPECT_EQ(r.Count, c.items) << c.count << "@" << c.position;
    }
}

TEST(CanonSettings, FullResultStillSetsLensFields) {
    std::vector<uint16_t> values(26, 0);
    values[23] = 300;
    values[24] = 100;
    values[25] = 1;
    TMakerResult r;
    // One slot is left, so the raw row takes it and the named rows have no room.
    r.Count = kMaxItems - 1;
    Bytes b(true);
    for (uint16_t v : values) b.U16(v);
    Reader f = b.MakeReader();
    DecodeCanonSettings(f, true, r, 26, kCamera, 0);
    // Count stops at kMaxItems rather than growing past the item array.
    EXPECT_EQ(r.Count, kMaxItems);
    EXPECT_EQ(r.Items[kMaxItems - 1].Name, "Unknown (0001)");
    // With one unit per millimetre, 100 and 300 pass through undivided. The focal fields are set
    // even though no lens row fits.
    EXPECT_DOUBLE_EQ(r.LensShortFocal, 100);
    EXPECT_DOUBLE_EQ(r.LensLongFocal, 300);
}

}  // namespace
}  // namespace varnel
