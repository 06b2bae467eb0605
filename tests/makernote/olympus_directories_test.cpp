// The equipment (code 37) and camera-settings (code 38) directories an
// Olympus note points to, walked on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "makernote/maker_codes.h"
#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;

// Checks how the Olympus equipment and camera-settings directories turn entries into labels and
// texts. Table rows of helper-built entries each run through ExpectNoteTexts in both Intel and
// Motorola byte order. Further tests cover values that lie beyond the file, item keys that combine
// the directory code with the tag, and directories read out of sample JPEGs. Every key is formed
// as the code shifted left 16 bits plus the tag. The sample tests skip rather than fail when
// CorpusDir is empty.
constexpr int32_t kEquipment = maker::OlympusEquipment;
constexpr int32_t kSettings = maker::OlympusCameraSettings;

// Builds a TIFF type 8 (SSHORT) entry in the given byte order with a count equal to the number of
// values. Each value is cut to 16 bits, so -1 is stored as 0xFFFF and only the type code marks it
// as signed.
Entry SShorts(uint16_t tag, std::initializer_list<int32_t> values, bool intel) {
    Bytes b(intel);
    for (int32_t v : values) b.U16(static_cast<uint16_t>(v));
    return Typed(tag, 8, static_cast<uint32_t>(values.size()), b.Data());
}

// Builds a TIFF type 9 (SLONG) entry. Each value is stored as its 32-bit pattern, so -30 becomes
// 0xFFFFFFE2.
Entry SLongs(uint16_t tag, std::initializer_list<int32_t> values, bool intel) {
    Bytes b(intel);
    for (int32_t v : values) b.U32(static_cast<uint32_t>(v));
    return Typed(tag, 9, static_cast<uint32_t>(values.size()), b.Data());
}

// Builds a type 1 (BYTE) entry of any length, with the count taken from the vector. Single bytes
// have no byte order, so no intel flag is needed; the "short extender" row passes just two bytes.
Entry Bytes6(uint16_t tag, std::vector<uint8_t> bytes) {
    const auto n = static_cast<uint32_t>(bytes.size());
    return Typed(tag, 1, n, std::move(bytes));
}

// Each row gives a case name, the entry, the expected label and the expected text.
TEST(OlympusEquipment, Values) {
    // Every row runs once per byte order, so a decoder that ignores the note's order fails in one
    // of the two passes.
    for (bool intel : {true, false}) {
        // Tags any failure with the byte order of the current pass.
        SCOPED_TRACE(intel ? "Intel" : "Motorola");
        // Firmware LONGs print as hex digits with a dot before the last three: 0x1300 gives
        // "1.300", 0x100 gives "0.100" and 0x1A00B gives "1A.00B", but 0 stays "0". A rational
        // with a zero denominator, like 2160/0, gives an empty text where 2160/100 gives
        // "21.60(mm)". Trailing spaces are trimmed from ASCII serials, and a NUL ends the version
        // text. Extender bytes that match no entry print as "Unknown" followed by every byte in
        // hex.
        ExpectNoteTexts(kEquipment, intel, {
            {"version", Undefined(0x0000, "0100"), "機器情報バージョン", "0100"},
            {"version with NUL", Undefined(0x0000, std::string("010\0", 4)), "機器情報バージョン", "010"},
            {"camera type", Ascii(0x0100, "D4040"), "カメラタイプ", "D4040"},
            {"serial", Ascii(0x0101, "143008611      "), "シリアル番号", "143008611"},
            {"internal serial", Ascii(0x0102, "4001310004375102"), "内部シリアル番号", "4001310004375102"},
            {"diagonal", Rationals(0x0103, {{2160, 100}}, intel), "撮像面の対角長", "21.60(mm)"},
            {"diagonal /0", Rationals(0x0103, {{2160, 0}}, intel), "撮像面の対角長", ""},
            {"body firmware", Longs(0x0104, {0x1300}, intel), "本体ファームウェア", "1.300"},
            {"body firmware 0", Longs(0x0104, {0}, intel), "本体ファームウェア", "0"},
            {"body firmware short", Longs(0x0104, {0x100}, intel), "本体ファームウェア", "0.100"},
            {"body firmware letters", Longs(0x0104, {0x1A00B}, intel), "本体ファームウェア", "1A.00B"},
            {"lens type", Bytes6(0x0201, {0, 0, 5, 0, 0, 0}), "レンズタイプ", "00 00 05 00 00 00"},
            {"lens serial", Ascii(0x0202, "050105886 "), "レンズシリアル番号", "050105886"},
            {"lens model", Ascii(0x0203, "OLYMPUS M.12-40mm F2.8"), "レンズ名", "OLYMPUS M.12-40mm F2.8"},
            {"lens firmware", Longs(0x0204, {0x1100}, intel), "レンズファームウェア", "1.100"},
            {"aperture at min focal", Shorts(0x0205, {755}, intel), "最短焦点距離での開放F値", "F2.8"},
            {"aperture at max focal", Shorts(0x0206, {925}, intel), "最長焦点距離での開放F値", "F3.5"},
            {"no aperture", Shorts(0x0206, {0}, intel), "最長焦点距離での開放F値", ""},
            {"min focal", Shorts(0x0207, {14}, intel), "最短焦点距離", "14(mm)"},
            {"max focal", Shorts(0x0208, {54}, intel), "最長焦点距離", "54(mm)"},
            {"max aperture", Shorts(0x020A, {512}, intel), "開放F値", "F2.0"},
            {"lens properties", Shorts(0x020B, {0xC043}, intel), "レンズ特性", "C043"},
            {"no extender", Bytes6(0x0301, {0, 0, 0, 0, 0, 0}), "エクステンダー", "なし"},
            {"EC-14", Bytes6(0x0301, {0, 0, 4, 0, 0, 0}), "エクステンダー", "EC-14 (1.4倍テレコンバーター)"},
            {"EC-20", Bytes6(0x0301, {0, 9, 0x10, 1, 2, 3}), "エクステンダー", "EC-20 (2.0倍テレコンバーター)"},
            {"unknown extender", Bytes6(0x0301, {1, 0, 7, 0, 0, 0}), "エクステンダー", "Unknown (01 00 07 00 00 00)"},
            {"short extender", Bytes6(0x0301, {0, 0}), "エクステンダー", "Unknown (00 00)"},
            {"extender serial", Ascii(0x0302, ""), "エクステンダーシリアル番号", ""},
            {"extender model", Ascii(0x0303, "EC-14"), "エクステンダー名", "EC-14"},
            {"extender firmware", Longs(0x0304, {0x1010}, intel), "エクステンダーファームウェア", "1.010"},
            {"flash type", Shorts(0x1000, {3}, intel), "フラッシュタイプ", "Eシステム"},
            {"flash type unknown", Shorts(0x1000, {1}, intel), "フラッシュタイプ", "Unknown (1)"},
            {"flash model", Shorts(0x1001, {6}, intel), "フラッシュ機種", "FL-50R"},
            {"flash model none", Shorts(0x1001, {0}, intel), "フラッシュ機種", "なし"},
            {"flash firmware", Longs(0x1002, {0x2001}, intel), "フラッシュファームウェア", "2.001"},
            {"flash serial", Ascii(0x1003, "A1 "), "フラッシュシリアル番号", "A1"},
            // A row's rule serves only its types; other types keep the label
            // and show the generic text.
            {"focal as LONG", Longs(0x0207, {14}, intel), "最短焦点距離", "14"},
            {"unnamed", Shorts(0x0403, {1}, intel), "Unknown (0403)3,1", "1"},
        });
    }
}

// Covers the camera-settings directory with the same row layout and the same pass over both byte
// orders.
TEST(OlympusCameraSettings, Values) {
    for (bool intel : {true, false}) {
        SCOPED_TRACE(intel ? "Intel" : "Motorola");
        // The trailing true on the exposure-shift rationals reads them as signed: 0xFFFFFFFD/10 is
        // -3/10, giving "EV-0.3", and 2/3 rounds to "EV+0.7". Flash bit 0x01 gives "オン". In 0xC1
        // the bits 0x80 and 0x40 have no name, so they are shown together as "Unknown (192)".
        // Saturation-style rows print "first (second～third)" only when there are at least three
        // values, ignoring any fourth. The 0xFFFE of the SHORT row reads as -2. Manometer 125,-30
        // gives "12.5 m, -3 ft", and a missing second value reads as 0. Pressure 1013 gives "101.3
        // kPa". The preview offset 0xFFFFF846 prints unsigned.
        ExpectNoteTexts(kSettings, intel, {
            {"version", Undefined(0x0000, "0100"), "カメラ設定バージョン", "0100"},
            {"preview valid", Longs(0x0100, {1}, intel), "プレビュー画像の有無", "はい"},
            {"preview invalid", Longs(0x0100, {0}, intel), "プレビュー画像の有無", "いいえ"},
            {"preview start", Longs(0x0101, {2556}, intel), "プレビュー画像の位置", "Offset:2556"},
            {"preview start high", Longs(0x0101, {0xFFFFF846u}, intel), "プレビュー画像の位置", "Offset:4294965318"},
            {"preview length", Longs(0x0102, {26}, intel), "プレビュー画像のサイズ", "26Byte"},
            {"exposure mode", Shorts(0x0200, {3}, intel), "露出モード", "絞り優先"},
            {"exposure mode unknown", Shorts(0x0200, {0}, intel), "露出モード", "Unknown (0)"},
            {"AE lock", Shorts(0x0201, {1}, intel), "AEロック", "オン"},
            {"metering", Shorts(0x0202, {5}, intel), "測光モード", "ESP測光"},
            {"metering highlight", Shorts(0x0202, {515}, intel), "測光モード", "スポット+ハイライトコントロール"},
            {"exposure shift", Rationals(0x0203, {{0xFFFFFFFDu, 10}}, intel, true), "露出シフト", "EV-0.3"},
            {"exposure shift +", Rationals(0x0203, {{2, 3}}, intel, true), "露出シフト", "EV+0.7"},
            {"exposure shift 0", Rationals(0x0203, {{0, 1}}, intel, true), "露出シフト", "EV±0"},
            {"exposure shift /0", Rationals(0x0203, {{1, 0}}, intel, true), "露出シフト", ""},
            {"macro", Shorts(0x0300, {2}, intel), "マクロモード", "スーパーマクロ"},
            {"focus mode", Shorts(0x0301, {0}, intel), "フォーカスモード", "シングルAF"},
            {"focus mode two values", Shorts(0x0301, {10, 0x10}, intel), "フォーカスモード", "MF"},
            {"focus process", Shorts(0x0302, {1, 64}, intel), "フォーカス処理", "AF使用"},
            {"AF search", Shorts(0x0303, {1}, intel), "AFサーチ", "完了"},
            {"flash off", Shorts(0x0400, {0}, intel), "フラッシュモード", "オフ"},
            {"flash bits", Shorts(0x0400, {0x05}, intel), "フラッシュモード", "オン, 赤目軽減"},
            {"flash 2nd curtain", Shorts(0x0400, {0x21}, intel), "フラッシュモード", "オン, 後幕シンクロ"},
            {"flash unlisted bit", Shorts(0x0400, {0xC1}, intel), "フラッシュモード", "オン, Unknown (192)"},
            {"flash compensation", Rationals(0x0401, {{0xFFFFFFF9u, 10}}, intel, true), "フラッシュ発光量補正",
             "EV-0.7"},
            {"white balance", Shorts(0x0500, {0}, intel), "ホワイトバランス", "オート"},
            {"white balance daylight", Shorts(0x0500, {18}, intel), "ホワイトバランス", "5300K (晴天)"},
            {"white balance custom", Shorts(0x0500, {513}, intel), "ホワイトバランス", "カスタムWB 2"},
            {"white balance unknown", Shorts(0x0500, {999}, intel), "ホワイトバランス", "Unknown (999)"},
            {"temperature auto", Shorts(0x0501, {0}, intel), "色温度", "オート"},
            {"temperature", Shorts(0x0501, {5400}, intel), "色温度", "5400K"},
            {"WB bracket generic", SShorts(0x0502, {-1, 0}, intel), "WBブラケット", "-1,0"},
            {"saturation", SShorts(0x0503, {0, -2, 2}, intel), "彩度設定", "0 (-2～2)"},
            {"saturation as SHORT", Shorts(0x0503, {1, 0xFFFE, 2}, intel), "彩度設定", "1 (-2～2)"},
            {"saturation one value", SShorts(0x0503, {-1}, intel), "彩度設定", "-1"},
            {"saturation two values", SShorts(0x0503, {-1, 3}, intel), "彩度設定", "-1,3"},
            {"saturation four values", SShorts(0x0503, {2, -2, 2, 9}, intel), "彩度設定", "2 (-2～2)"},
            {"modified saturation", Shorts(0x0504, {4}, intel), "彩度調整", "CM4 (肌色)"},
            {"contrast", SShorts(0x0505, {0, -2, 2}, intel), "コントラスト設定", "0 (-2～2)"},
            {"sharpness", SShorts(0x0506, {1, -3, 5}, intel), "シャープネス設定", "1 (-3～5)"},
            {"colour space", Shorts(0x0507, {1}, intel), "色空間", "Adobe RGB"},
            {"scene", Shorts(0x0509, {0}, intel), "シーンモード", "標準"},
            {"scene night portrait", Shorts(0x0509, {17}, intel), "シーンモード", "夜景+人物"},
            {"scene unknown", Shorts(0x0509, {1}, intel), "シーンモード", "Unknown (1)"},
            {"noise reduction none", Shorts(0x050A, {0}, intel), "ノイズリダクション", "なし"},
            {"noise reduction bits", Shorts(0x050A, {3}, intel), "ノイズリダクション", "ノイズリダクション, ノイズフィルター"},
            {"distortion", Shorts(0x050B, {1}, intel), "歪曲補正", "オン"},
            {"shading", Shorts(0x050C, {0}, intel), "シェーディング補正", "オフ"},
            {"compression", Rationals(0x050D, {{27, 10}}, intel), "圧縮率", "2.7"},
            {"compression whole", Rationals(0x050D, {{4, 1}}, intel), "圧縮率", "4"},
            {"compression /0", Rationals(0x050D, {{4, 0}}, intel), "圧縮率", ""},
            {"gradation", SShorts(0x050F, {0, -1, 1}, intel), "階調", "ノーマル"},
            {"gradation auto", SShorts(0x050F, {1, -1, 1, 1}, intel), "階調", "ハイキー, 自動補正"},
            {"gradation user", SShorts(0x050F, {-1, -1, 1, 0}, intel), "階調", "ローキー, ユーザー選択"},
            {"gradation none", SShorts(0x050F, {0, 0, 0}, intel), "階調", "-"},
            {"gradation unknown", SShorts(0x050F, {2, -2, 2, 7}, intel), "階調", "Unknown (2,-2,2), Unknown (7)"},
            {"gradation short", SShorts(0x050F, {1}, intel), "階調", "1"},
            {"picture mode", Shorts(0x0520, {2, 0}, intel), "仕上がり", "ナチュラル"},
            {"picture mode sepia", Shorts(0x0520, {512}, intel), "仕上がり", "セピア"},
            {"picture saturation", SShorts(0x0521, {-1, -2, 2}, intel), "仕上がり彩度", "-1 (-2～2)"},
            {"picture contrast", SShorts(0x0523, {2, -2, 2}, intel), "仕上がりコントラスト", "2 (-2～2)"},
            {"picture sharpness", SShorts(0x0524, {0, -2, 2}, intel), "仕上がりシャープネス", "0 (-2～2)"},
            {"BW filter", SShorts(0x0525, {3}, intel), "モノクロフィルター", "オレンジ"},
            {"BW filter negative", SShorts(0x0525, {-1}, intel), "モノクロフィルター", "Unknown (-1)"},
            {"tone", SShorts(0x0526, {2}, intel), "調色", "セピア"},
            {"tone none", Shorts(0x0526, {0}, intel), "調色", "-"},
            {"single shot", Shorts(0x0600, {0, 0, 0}, intel), "ドライブモード", "単写"},
            {"continuous", Shorts(0x0600, {1, 2}, intel), "ドライブモード", "連写, 2コマ目"},
            {"bracketing bits", Shorts(0x0600, {5, 3, 0x03}, intel), "ドライブモード", "AE+WBブラケット, 3コマ目"},
            {"bracketing unlisted bit", Shorts(0x0600, {5, 1, 0x81}, intel), "ドライブモード",
             "AE+Unknown (128)ブラケット, 1コマ目"},
            {"mode 5 without bits", Shorts(0x0600, {5, 1}, intel), "ドライブモード", "Unknown (5), 1コマ目"},
            {"electronic shutter", Shorts(0x0600, {0, 0, 0, 0, 4}, intel), "ドライブモード", "単写; 電子シャッター"},
            {"anti-shock", Shorts(0x0600, {2, 1, 0, 0, 2}, intel), "ドライブモード", "露出ブラケット, 1コマ目; 低振動 0秒"},
            {"unknown shutter", Shorts(0x0600, {0, 0, 0, 0, 7}, intel), "ドライブモード", "単写; Unknown (7)"},
            {"unknown drive", Shorts(0x0600, {9}, intel), "ドライブモード", "Unknown (9), 0コマ目"},
            {"panorama off", Shorts(0x0601, {0, 0}, intel), "パノラマモード", "オフ"},
            {"panorama", Shorts(0x0601, {2, 3}, intel), "パノラマモード", "右から左, 3コマ目"},
            {"quality", Shorts(0x0603, {3}, intel), "画質モード", "SHQ"},
            {"quality unknown", Shorts(0x0603, {6}, intel), "画質モード", "Unknown (6)"},
            {"stabilisation", Longs(0x0604, {1}, intel), "手ぶれ補正", "オン (モード1)"},
            {"pressure", Shorts(0x0900, {1013}, intel), "気圧", "101.3 kPa"},
            {"pressure 0", Shorts(0x0900, {0}, intel), "気圧", "0 kPa"},
            {"manometer", SLongs(0x0901, {125, -30}, intel), "高度・水深", "12.5 m, -3 ft"},
            {"manometer one value", SLongs(0x0901, {125}, intel), "高度・水深", "12.5 m, 0 ft"},
            {"unnamed", Shorts(0x0800, {1}, intel), "Unknown (0800)3,1", "1"},
        });
    }
}

// Values the file does not hold read as zeros, whatever count the entry
// claims; an empty entry gives an empty or zero text.
TEST(OlympusDirectories, ValuesPastTheFileReadAsZeros) {
    // Each pass builds its notes in that byte order, although the values themselves lie past the
    // file.
    for (bool intel : {true, false}) {
        SCOPED_TRACE(intel ? "Intel" : "Motorola");
        // An offset taken to lie past the end of each built note, as the test's comment states, so
        // every value read through it is missing.
        constexpr uint32_t kFar = 5000;
        // A zero denominator still gives empty text. Six missing extender bytes read as zeros and
        // match "なし". A zero-count BYTE entry prints "Unknown ()".
        ExpectNoteTexts(kEquipment, intel, {
            {"diagonal", AtOffset(0x0103, 5, 1, kFar), "撮像面の対角長", ""},
            {"lens type", AtOffset(0x0201, 1, 0xFFFF, kFar), "レンズタイプ", ""},
            {"extender", AtOffset(0x0301, 1, 6, kFar), "エクステンダー", "なし"},
            {"empty extender", Typed(0x0301, 1, 0, {}), "エクステンダー", "Unknown ()"},
            {"serial", AtOffset(0x0101, 2, 32, kFar), "シリアル番号", ""},
        });
        // A claimed count of 0xFFFF on saturation still yields three zeros and "0 (0～0)". The
        // drive entry gives plain "単写". The manometer gives "0 m, 0 ft", like a sample with zero
        // values.
        ExpectNoteTexts(kSettings, intel, {
            {"saturation", AtOffset(0x0503, 8, 0xFFFF, kFar), "彩度設定", "0 (0～0)"},
            {"empty saturation", Typed(0x0505, 8, 0, {}), "コントラスト設定", ""},
            {"gradation", AtOffset(0x050F, 8, 4, kFar), "階調", "-, ユーザー選択"},
            {"drive", AtOffset(0x0600, 3, 0xFFFF, kFar), "ドライブモード", "単写"},
            {"panorama", AtOffset(0x0601, 3, 3, kFar), "パノラマモード", "オフ"},
            {"compression", AtOffset(0x050D, 5, 1, kFar), "圧縮率", ""},
            {"flash compensation", AtOffset(0x0401, 10, 1, kFar), "フラッシュ発光量補正", ""},
            {"manometer", AtOffset(0x0901, 9, 2, kFar), "高度・水深", "0 m, 0 ft"},
        });
    }
}

// A whole directory walks into items keyed by the directory's own code.
TEST(OlympusDirectories, KeysCarryTheDirectoryCode) {
    // Walks a complete three-entry Intel note as the equipment directory. Items come back in the
    // order the entries were written.
    TMakerResult equipment =
        NoteFile(true, {Undefined(0x0000, "0100"), Shorts(0x0207, {14}, true), Shorts(0x0208, {42}, true)})
            .Walk(kEquipment);
    // Each key is the directory code in the upper 16 bits plus the tag, so tag 0x0207 in the
    // equipment directory cannot collide with the same tag elsewhere.
    EXPECT_EQ(Items(equipment), (std::vector<Item>{{(kEquipment << 16) + 0x0000, "機器情報バージョン", "0100"},
                                                   {(kEquipment << 16) + 0x0207, "最短焦点距離", "14(mm)"},
                                                   {(kEquipment << 16) + 0x0208, "最長焦点距離", "42(mm)"}}));
    // The same walk in Motorola order, against the settings code.
    TMakerResult settings =
        NoteFile(false, {Shorts(0x0200, {2}, false), Shorts(0x0603, {4}, false)}).Walk(kSettings);
    EXPECT_EQ(Items(settings), (std::vector<Item>{{(kSettings << 16) + 0x0200, "露出モード", "プログラム"},
                                                  {(kSettings << 16) + 0x0603, "画質モード", "RAW"}}));
}

// ---- Sample files ------------------------------------------------------------------

struct Expected {
    // Tag inside the directory. ExpectTexts adds the directory code to it to form the full key.
    uint16_t Tag;
    // Expected decoded text, compared as a string.
    const char* Info;
};

// Walks a directory of a sample file with the given code; nullopt when the
// corpus is absent.
std::optional<TMakerResult> WalkSampleDirectory(const char* name, int32_t origin, int32_t dirPos, int32_t code) {
    // Returns early when no corpus is configured. SAMPLE_DIRECTORY checks this first and skips the
    // test.
    if (CorpusDir().empty()) return std::nullopt;
    std::optional<Reader> f = Reader::Open(CorpusDir() + "/" + name);
    // A configured corpus whose file fails to open returns nullopt, and the macro's assertion then
    // fails the test instead of skipping it.
    if (!f) return std::nullopt;
    TMakerResult result;
    // origin is where the note's offsets count from, and dirPos is the absolute position of the
    // directory to walk. The decoded items go into result.
    DecodeMakerNote(*f, true, origin, dirPos, code, result);
    return result;
}

// Looks up each expected tag under the directory's key and compares its text. The message names
// the section and the tag in hex.
void ExpectTexts(const TMakerResult& r, int32_t code, std::initializer_list<Expected> expected, const char* what) {
    for (const Expected& e : expected)
        EXPECT_EQ(Find(r, (code << 16) + e.Tag).Info, e.Info) << what << std::hex << " 0x" << e.Tag;
}

// Expands into statements, not an expression: it may skip the test, declares var in the enclosing
// scope and ends with an ASSERT. It must therefore be used in a test body, with a distinct var at
// each use.
#define SAMPLE_DIRECTORY(var, name, origin, dirPos, code)                        \
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";            \
    std::optional<TMakerResult> var = WalkSampleDirectory(name, origin, dirPos, code); \
    ASSERT_TRUE(var.has_value()) << name

// The newer note: "OLYMPUS\0II" at 1298, offsets counting from there.
TEST(OlympusDirectoriesCorpus, Olympus2) {
    // File position of the note's header. Both directory positions are given relative to it.
    constexpr int32_t kNote = 1298;
    SAMPLE_DIRECTORY(equipment, "Olympus2.jpg", kNote, kNote + 0xBA, kEquipment);
    // Six entries in all, and all six are checked below.
    EXPECT_EQ(equipment->Count, 6);
    ExpectTexts(*equipment, kEquipment,
                {{0x0000, "0100"},
                 {0x0100, "D4328"},
                 {0x0101, "C90500055"},
                 {0x0102, "0171612001128001"},
                 {0x0103, "7.58(mm)"},
                 {0x0104, "1.001"}},
                "equipment");
    SAMPLE_DIRECTORY(settings, "Olympus2.jpg", kNote, kNote + 0x108, kSettings);
    // The directory holds 36 entries; only the listed 17 are compared.
    EXPECT_EQ(settings->Count, 36);
    ExpectTexts(*settings, kSettings,
                {{0x0000, "0100"},
                 {0x0100, "いいえ"},
                 {0x0200, "プログラム"},
                 {0x0202, "ESP測光"},
                 {0x0301, "シングルAF"},
                 {0x0401, "EV±0"},
                 {0x0500, "オート"},
                 {0x0501, "オート"},
                 {0x0503, "0 (-2～2)"},
                 {0x050A, "なし"},
                 {0x050D, "4"},
                 {0x050F, "ノーマル"},
                 {0x0600, "単写"},
                 {0x0601, "オフ"},
                 {0x0603, "SHQ"},
                 {0x0900, "0 kPa"},
                 {0x0901, "0 m, 0 ft"}},
                "camera settings");
}

// The older note: UNDEFINED blocks whose offsets count from the TIFF header.
TEST(OlympusDirectoriesCorpus, OlympusE1) {
    // Position of the TIFF header in the file, from which this older note's offsets count.
    constexpr int32_t kTiff = 12;
    // The equipment directory position is absolute, while the settings position below is kTiff
    // plus 1888.
    SAMPLE_DIRECTORY(equipment, "OlympusE1.jpg", kTiff, 1456, kEquipment);
    // 21 entries are walked and the listed 17 are checked.
    EXPECT_EQ(equipment->Count, 21);
    ExpectTexts(*equipment, kEquipment,
                {{0x0100, "D4040"},
                 {0x0101, "143008611"},
                 {0x0102, "4001310004375102"},
                 {0x0103, "21.60(mm)"},
                 {0x0104, "1.300"},
                 {0x0201, "00 00 05 00 00 00"},
                 {0x0202, "050105886"},
                 {0x0204, "1.100"},
                 {0x0206, "F3.5"},
                 {0x0207, "14(mm)"},
                 {0x0208, "54(mm)"},
                 {0x020A, "F2.8"},
                 {0x020B, "C043"},
                 {0x0301, "なし"},
                 {0x1000, "なし"},
                 {0x1001, "なし"},
                 {0x1002, "0"}},
                "equipment");
    SAMPLE_DIRECTORY(settings, "OlympusE1.jpg", kTiff, kTiff + 1888, kSettings);
    // 31 entries are walked and the listed 12 are checked.
    EXPECT_EQ(settings->Count, 31);
    ExpectTexts(*settings, kSettings,
                {{0x0100, "はい"},
                 {0x0101, "Offset:2556"},
                 {0x0102, "26Byte"},
                 {0x0200, "プログラム"},
                 {0x0302, "AF使用"},
                 {0x0303, "完了"},
                 {0x0503, "0 (-2～2)"},
                 {0x0505, "0 (-2～2)"},
                 {0x0506, "1 (-3～5)"},
                 {0x050D, "2.7"},
                 {0x0600, "連写, 2コマ目"},
                 {0x0603, "SHQ"}},
                "camera settings");
}

// With the extended vocabulary: the lens by name and the AF area, as another
// metadata reader names them.
TEST(OlympusDirectoriesCorpus, OlympusE1Extended) {
    constexpr int32_t kTiff = 12;
    // Skips before the vocabulary scope is constructed, so a skipped test never switches the
    // vocabulary.
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    // The extended vocabulary stays on while this object lives, which is the rest of the test.
    // Both walks below therefore decode with it.
    const ExtendedVocabularyScope vocabulary(true);
    SAMPLE_DIRECTORY(equipment, "OlympusE1.jpg", kTiff, 1456, kEquipment);
    // With the extended vocabulary, lens type 0x0201 decodes to a lens name instead of the hex
    // bytes shown in the plain test.
    ExpectTexts(*equipment, kEquipment, {{0x0201, "Olympus Zuiko Digital 14-54mm F2.8-3.5"}}, "equipment");
    SAMPLE_DIRECTORY(settings, "OlympusE1.jpg", kTiff, kTiff + 1888, kSettings);
    // Tag 0x0304 is checked only here, since it is decoded only with the extended vocabulary.
    ExpectTexts(*settings, kSettings, {{0x0304, "中央 (121,121)-(133,133)"}}, "camera settings");
}

// Both samples, analysed whole: each directory follows the note under its
// caption, its first rows as above.
TEST(OlympusDirectoriesCorpus, ListedAfterTheNote) {
    // The loop needs both samples, so a missing corpus skips the whole test.
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    for (const char* name : {"Olympus2.jpg", "OlympusE1.jpg"}) {
        // Rows of the full analysis of the file, each a label paired with a text.
        const std::vector<NamedText> rows = SampleNoteSections(name);
        // Locates the caption row that opens the equipment section.
        auto equipment = std::find(rows.begin(), rows.end(), NamedText{"▼メーカー独自情報", "(Olympus Equipment IFD)"});
        ASSERT_NE(equipment, rows.end()) << name;
        // Makes sure equipment[2] exists before it is read. The third row of the section must be
        // the camera type.
        ASSERT_GE(rows.end() - equipment, 3) << name;
        EXPECT_EQ(equipment[2].first, "カメラタイプ") << name;
        // The search starts at the equipment caption, so the settings section must come after it.
        auto settings = std::find(equipment, rows.end(), NamedText{"▼メーカー独自情報", "(Olympus Camera Settings IFD)"});
        ASSERT_NE(settings, rows.end()) << name;
        // Makes sure settings[1] exists. The row right after the caption must be the settings
        // version.
        ASSERT_GE(rows.end() - settings, 2) << name;
        EXPECT_EQ(settings[1].first, "カメラ設定バージョン") << name;
    }
}

}  // namespace
}  // namespace varnel
