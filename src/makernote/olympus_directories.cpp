// The directories an Olympus note points to (tags 0x2010 and 0x2020): the
// equipment (body, lens, extender, flash) and the camera settings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/extended_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"
#include "makernote/olympus_lenses.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

// ---- Reading helpers -------------------------------------------------------------

// Up to `most` 16-bit values, never more than the entry counts; the values
// the file no longer holds read as 0.
std::vector<uint32_t> Words(NoteContext& ctx, const NoteEntry& e, uint32_t most) {
    // With Count 5, most 3 and a file that holds only two values there, the result is {a, b, 0}.
    // The resize pads with zeros, so callers may index up to min(Count, most) - 1.
    const uint32_t wanted = std::min(e.Count, most);
    std::vector<uint32_t> values = ReadValues(ctx, e, 2, wanted);
    values.resize(wanted, 0);
    return values;
}

// As Words, each value read as a signed 16-bit number.
std::vector<int32_t> SignedWords(NoteContext& ctx, const NoteEntry& e, uint32_t most) {
    std::vector<int32_t> values;
    // For example, 0xFFFD becomes -3.
    for (uint32_t v : Words(ctx, e, most)) values.push_back(static_cast<int16_t>(v));
    return values;
}

// The first value of a SHORT or SSHORT entry, signed for SSHORT.
int32_t FirstWord(NoteContext& ctx, const NoteEntry& e) {
    // Only the low 16 bits count. SSHORT (type 8) is sign-extended, and every other type is kept
    // unsigned.
    const uint32_t v = FirstValue(ctx, e) & 0xFFFFu;
    return e.Type == 8 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
}

// The texts of the set bits of `value`, joined by `separator`; bits the
// table does not list are shown together as "Unknown (v)".
std::string BitTexts(std::span<const ValueText> bits, uint32_t value, std::string_view separator) {
    std::string text;
    uint32_t unlisted = 0;
    // Bits are visited from bit 0 upward, so the texts appear in bit order.
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t mask = 1u << bit;
        if ((value & mask) == 0) continue;
        const ValueText* row = FindValue(bits, bit);
        // Unlisted bits are gathered into one mask and shown once, at the end: with kFlashBits,
        // 0x41 gives "オン" followed by UnknownText(0x40).
        if (row == nullptr) {
            unlisted |= mask;
            continue;
        }
        if (!text.empty()) text += separator;
        text += Sj(row->Text);
    }
    if (unlisted != 0) {
        if (!text.empty()) text += separator;
        text += UnknownText(unlisted);
    }
    return text;
}

// ---- Rules shared by both directories ----------------------------------------------

// The first value looked up in a sorted table, SSHORT values read signed.
template <const auto& Table>
void FromWordTable(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // An SSHORT value of 0xFFFF looks up -1 here rather than 65535.
    text = ValueTableText(Table, FirstWord(ctx, e));
}

// A version number stored in hexadecimal with three digits after the point:
// 0x1300 is "1.300".
void FirmwareVersion(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    // Everything above the low 12 bits forms the part before the point, so 0x2010 is "2.010" and
    // 0x51300 is "51.300".
    text = v == 0 ? std::string("0") : Fmt("%X.%03X", v >> 12, v & 0xFFFu);
}

// "EV+0.3", "EV-0.7", "EV±0"; a zero denominator gives an empty text.
void ExposureSteps(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    // The zero-numerator case is handled before dividing. %+.1f signs every other value, so 2/3
    // gives "EV+0.7".
    if (r.Denominator == 0)
        text.clear();
    else if (r.Numerator == 0)
        text = Sj("EV±0");
    else
        text = "EV" + Fmt("%+.1f", static_cast<double>(r.Numerator) / r.Denominator);
}

// ---- Equipment -----------------------------------------------------------------------

// "21.60(mm)"; a zero denominator gives an empty text.
void FocalPlaneDiagonal(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // One RATIONAL is read at the value position whatever the count; 1080/50 gives "21.60(mm)".
    ctx.File.Seek(e.Position);
    const Rational r = ReadRational(ctx.File, ctx.Intel);
    if (r.Denominator == 0)
        text.clear();
    else
        text = FixedText(static_cast<double>(r.Numerator) / r.Denominator, 2) + "(mm)";
}

// The bytes as two-digit hexadecimal numbers separated by blanks.
std::string SpacedBytes(NoteContext& ctx, const NoteEntry& e) {
    // Bytes 00 01 1A give "00 01 1A". A count of zero, or nothing left in the file, gives an empty
    // text.
    const std::string bytes = ValueBytes(ctx, e, e.Count);
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += ' ';
        text += HexDump(bytes.substr(i, 1));
    }
    return text;
}

// The extended equipment table's added rows give this tag LensName instead.
void LensType(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept { text = SpacedBytes(ctx, e); }

// An aperture stored as 512 × log2(F): 925 is "F3.5"; 0 (no lens data)
// gives an empty text.
void Aperture(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // 925/512 is about 1.807, and 2 to that power is about 3.50, giving "F3.5"; 512 gives "F2.0".
    const uint32_t v = FirstValue(ctx, e) & 0xFFFFu;
    if (v == 0)
        text.clear();
    else
        text = std::string("F").append(FixedText(std::exp2(v / 512.0), 1));
}

void FocalLength(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Only the low 16 bits count, so 14 gives "14(mm)".
    text = std::to_string(FirstValue(ctx, e) & 0xFFFFu) + "(mm)";
}

void LensProperties(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Always four hexadecimal digits, so 0x0123 gives "0123".
    text = Fmt("%04X", FirstValue(ctx, e) & 0xFFFFu);
}

// The extender is named by its first byte (the maker) and third byte (the
// model); one not listed shows its bytes.
constexpr ValueText kExtender[] = {
    {0x0000, "なし"},
    {0x0004, "EC-14 (1.4倍テレコンバーター)"},
    {0x0008, "EX-25 (エクステンションチューブ)"},
    {0x0010, "EC-20 (2.0倍テレコンバーター)"},
};
static_assert(ValuesAscending(kExtender));

void Extender(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // At most three bytes are read and missing ones are padded with 0, so bytes[2] always exists.
    // The key is byte 0 shifted up eight bits plus byte 2, so bytes 00 xx 04 give key 0x0004,
    // which is EC-14.
    std::string bytes = ValueBytes(ctx, e, std::min<uint32_t>(e.Count, 3));
    bytes.resize(3, '\0');
    const uint32_t key = static_cast<uint32_t>(static_cast<uint8_t>(bytes[0])) << 8 | static_cast<uint8_t>(bytes[2]);
    // Fewer than three counted bytes skip the lookup, and the Unknown text then shows all counted
    // bytes.
    const ValueText* row = e.Count >= 3 ? FindValue(kExtender, key) : nullptr;
    text = row != nullptr ? Sj(row->Text) : "Unknown (" + SpacedBytes(ctx, e) + ")";
}

constexpr ValueText kFlashType[] = {
    {0, "なし"}, {2, "シンプルEシステム"}, {3, "Eシステム"}, {4, "Eシステム (本体給電)"},
};
constexpr ValueText kFlashModel[] = {
    {0, "なし"},   {1, "FL-20"},  {2, "FL-50"},   {3, "RF-11"},   {4, "TF-22"},   {5, "FL-36"},
    {6, "FL-50R"}, {7, "FL-36R"}, {9, "FL-14"},   {11, "FL-600R"}, {13, "FL-LM3"}, {15, "FL-900R"},
};
static_assert(ValuesAscending(kFlashType) && ValuesAscending(kFlashModel));

constexpr NoteTag kEquipment[] = {
    {0x0000, "機器情報バージョン", kUndefined, PlainText},
    {0x0100, "カメラタイプ", kAscii, PlainText},
    {0x0101, "シリアル番号", kAscii, TextNoBlank},
    {0x0102, "内部シリアル番号", kAscii, TextNoBlank},
    {0x0103, "撮像面の対角長", kRational, FocalPlaneDiagonal},
    {0x0104, "本体ファームウェア", kLong, FirmwareVersion},
    {0x0201, "レンズタイプ", kByte | kUndefined, LensType},
    {0x0202, "レンズシリアル番号", kAscii, TextNoBlank},
    {0x0203, "レンズ名", kAscii, PlainText},
    {0x0204, "レンズファームウェア", kLong, FirmwareVersion},
    {0x0205, "最短焦点距離での開放F値", kShort, Aperture},
    {0x0206, "最長焦点距離での開放F値", kShort, Aperture},
    {0x0207, "最短焦点距離", kShort, FocalLength},
    {0x0208, "最長焦点距離", kShort, FocalLength},
    {0x020A, "開放F値", kShort, Aperture},
    {0x020B, "レンズ特性", kShort, LensProperties},
    {0x0301, "エクステンダー", kByte | kUndefined, Extender},
    {0x0302, "エクステンダーシリアル番号", kAscii, TextNoBlank},
    {0x0303, "エクステンダー名", kAscii, PlainText},
    {0x0304, "エクステンダーファームウェア", kLong, FirmwareVersion},
    {0x1000, "フラッシュタイプ", kShort, FromTable<kFlashType>},
    {0x1001, "フラッシュ機種", kShort, FromTable<kFlashModel>},
    {0x1002, "フラッシュファームウェア", kLong, FirmwareVersion},
    {0x1003, "フラッシュシリアル番号", kAscii, TextNoBlank},
};
static_assert(StrictlyAscending(kEquipment, &NoteTag::Tag));

// ---- Camera settings -----------------------------------------------------------------

constexpr ValueText kNoYes[] = {{0, "いいえ"}, {1, "はい"}};
static_assert(ValuesAscending(kNoYes));

void PreviewStart(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The stored value is shown as it is, not made relative to the walk's base.
    text = OffsetText(FirstValue(ctx, e));
}

void PreviewLength(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // For example, 4096 gives "4096Byte".
    text = std::to_string(FirstValue(ctx, e)) + "Byte";
}

constexpr ValueText kExposureMode[] = {
    {1, "マニュアル"}, {2, "プログラム"}, {3, "絞り優先"}, {4, "シャッター速度優先"}, {5, "プログラムシフト"},
};
constexpr ValueText kMeteringMode[] = {
    {2, "中央重点平均測光"},          {3, "スポット測光"},
    {5, "ESP測光"},                   {261, "パターン+AF"},
    {515, "スポット+ハイライトコントロール"}, {1027, "スポット+シャドーコントロール"},
};
constexpr ValueText kMacroMode[] = {{0, "オフ"}, {1, "オン"}, {2, "スーパーマクロ"}};
constexpr ValueText kFocusMode[] = {
    {0, "シングルAF"}, {1, "連写AF"}, {2, "コンティニュアスAF"}, {3, "マルチAF"}, {4, "顔検出AF"}, {10, "MF"},
};
constexpr ValueText kFocusProcess[] = {{0, "AF不使用"}, {1, "AF使用"}};
constexpr ValueText kAfSearch[] = {{0, "未完了"}, {1, "完了"}};
static_assert(ValuesAscending(kExposureMode) && ValuesAscending(kMeteringMode) && ValuesAscending(kMacroMode) &&
              ValuesAscending(kFocusMode) && ValuesAscending(kFocusProcess) && ValuesAscending(kAfSearch));

// Bit numbers and their texts.
constexpr ValueText kFlashBits[] = {
    {0, "オン"}, {1, "日中シンクロ"}, {2, "赤目軽減"}, {3, "スローシンクロ"}, {4, "強制発光"}, {5, "後幕シンクロ"},
};
static_assert(ValuesAscending(kFlashBits));

// The flash mode bits joined; no bit set is "オフ".
void FlashMode(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e) & 0xFFFFu;
    // For example, 0x11 gives "オン, 強制発光".
    text = v == 0 ? Sj("オフ") : BitTexts(kFlashBits, v, ", ");
}

constexpr ValueText kWhiteBalance[] = {
    {0, "オート"},
    {1, "オート (電球色残しオフ)"},
    {16, "7500K (日陰)"},
    {17, "6000K (曇天)"},
    {18, "5300K (晴天)"},
    {20, "3000K (電球)"},
    {21, "3600K (電球色)"},
    {22, "オートセットアップ"},
    {23, "5500K (フラッシュ)"},
    {33, "6600K (昼光色蛍光灯)"},
    {34, "4500K (昼白色蛍光灯)"},
    {35, "4000K (白色蛍光灯)"},
    {36, "白色蛍光灯"},
    {48, "3600K (電球色)"},
    {67, "水中"},
    {256, "ワンタッチWB 1"},
    {257, "ワンタッチWB 2"},
    {258, "ワンタッチWB 3"},
    {259, "ワンタッチWB 4"},
    {512, "カスタムWB 1"},
    {513, "カスタムWB 2"},
    {514, "カスタムWB 3"},
    {515, "カスタムWB 4"},
};
static_assert(ValuesAscending(kWhiteBalance));

// "5400K"; 0 is "オート".
void ColourTemperature(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e) & 0xFFFFu;
    // 5400 gives "5400K"; only the low 16 bits count.
    text = v == 0 ? Sj("オート") : std::to_string(v) + "K";
}

// A setting and its range: "1 (-3～5)".  Fewer than three values show as
// they are.
void SettingRange(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Words 1, 0xFFFD and 5 give "1 (-3～5)". Fewer than three values occur only when Count is
    // below three, because Words pads up to min(Count, 3). Those values are joined with commas,
    // and Count 0 gives an empty text.
    const std::vector<int32_t> v = SignedWords(ctx, e, 3);
    if (v.size() == 3) {
        text = std::to_string(v[0]) + " (" + std::to_string(v[1]) + Sj("～") + std::to_string(v[2]) + ")";
        return;
    }
    text.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(v[i]);
    }
}

constexpr ValueText kModifiedSaturation[] = {
    {0, "オフ"}, {1, "CM1 (赤強調)"}, {2, "CM2 (緑強調)"}, {3, "CM3 (青強調)"}, {4, "CM4 (肌色)"},
};
constexpr ValueText kColourSpace[] = {{0, "sRGB"}, {1, "Adobe RGB"}, {2, "Pro Photo RGB"}};
constexpr ValueText kSceneMode[] = {
    {0, "標準"},
    {6, "オート"},
    {7, "スポーツ"},
    {8, "ポートレート"},
    {9, "風景+人物"},
    {10, "風景"},
    {11, "夜景"},
    {12, "自分撮り"},
    {13, "パノラマ"},
    {14, "2 in 1"},
    {15, "動画"},
    {16, "風景+人物"},
    {17, "夜景+人物"},
    {18, "屋内"},
    {19, "打ち上げ花火"},
    {20, "夕日"},
    {21, "美肌"},
    {22, "マクロ"},
    {23, "スーパーマクロ"},
    {24, "料理"},
    {25, "文書"},
    {26, "美術館"},
    {27, "ショット&セレクト"},
    {28, "ビーチ&スノー"},
    {29, "自分撮り+セルフタイマー"},
    {30, "キャンドル"},
    {31, "自然光"},
    {32, "ガラス越し"},
    {33, "マイモード"},
    {34, "ペット"},
    {35, "水中ワイド1"},
    {36, "水中マクロ"},
    {37, "ショット&セレクト1"},
    {38, "ショット&セレクト2"},
    {39, "ハイキー"},
    {40, "デジタル手ぶれ補正"},
    {41, "オークション"},
    {42, "ビーチ"},
    {43, "スノー"},
    {44, "水中ワイド2"},
    {45, "ローキー"},
    {46, "子供"},
    {47, "ビビッド"},
    {48, "ネイチャーマクロ"},
    {49, "水中スナップ"},
    {50, "撮影ガイド"},
    {54, "顔優先ポートレート"},
    {57, "バルブ"},
    {59, "スマイルショット"},
    {60, "クイックシャッター"},
    {63, "スローシャッター"},
    {64, "野鳥撮影"},
    {65, "多重露出"},
    {66, "e-ポートレート"},
    {67, "背景ぼかし"},
    {142, "手持ち星空"},
    {154, "HDR"},
    {197, "流し撮り"},
    {203, "光跡"},
    {204, "逆光HDR"},
    {205, "静音"},
    {206, "マルチフォーカスショット"},
};
static_assert(ValuesAscending(kModifiedSaturation) && ValuesAscending(kColourSpace) && ValuesAscending(kSceneMode));

constexpr ValueText kNoiseBits[] = {
    {0, "ノイズリダクション"}, {1, "ノイズフィルター"}, {2, "ノイズフィルター (ISO拡張)"}, {3, "オート"},
};
static_assert(ValuesAscending(kNoiseBits));

// The noise-reduction bits joined; no bit set is "なし".
void NoiseReduction(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // 0x9 sets bits 0 and 3 and gives "ノイズリダクション, オート".
    const uint32_t v = FirstValue(ctx, e) & 0xFFFFu;
    text = v == 0 ? Sj("なし") : BitTexts(kNoiseBits, v, ", ");
}

// The ratio in its general form; a zero denominator gives an empty text.
void CompressionFactor(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Unlike the main note's Compression rule, the ratio is shown as it is, with no "1/" and no
    // unit.
    ctx.File.Seek(e.Position);
    const Rational r = ReadRational(ctx.File, ctx.Intel);
    if (r.Denominator == 0)
        text.clear();
    else
        text = GeneralText(static_cast<double>(r.Numerator) / r.Denominator);
}

// The gradation is named by its first three values (setting, min, max); a
// fourth value tells how it was chosen.
struct Gradation {
    // The three values of one named gradation; all three must match.
    int32_t Value, Min, Max;
    std::string_view Text;
};
// {0, 0, 0} names the unset gradation "-", and the other rows share the range -1 to 1.
constexpr Gradation kGradations[] = {
    {0, 0, 0, "-"}, {-1, -1, 1, "ローキー"}, {0, -1, 1, "ノーマル"}, {1, -1, 1, "ハイキー"},
};
constexpr ValueText kGradationChoice[] = {{0, "ユーザー選択"}, {1, "自動補正"}};
static_assert(ValuesAscending(kGradationChoice));

void GradationText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const std::vector<int32_t> v = SignedWords(ctx, e, 4);
    // Fewer than three values means Count is below three, and the text falls back to the plain
    // values.
    if (v.size() < 3) {
        SettingRange(ctx, e, text);
        return;
    }
    // Starts as the unknown text and is replaced only on an exact match of all three values.
    text = Fmt("Unknown (%d,%d,%d)", v[0], v[1], v[2]);
    for (const Gradation& g : kGradations)
        if (g.Value == v[0] && g.Min == v[1] && g.Max == v[2]) text = Sj(g.Text);
    // Values 0, -1, 1 and 1 give "ノーマル, 自動補正".
    if (v.size() == 4) text += ", " + ValueTableText(kGradationChoice, v[3]);
}

constexpr ValueText kPictureMode[] = {
    {1, "ビビッド"},
    {2, "ナチュラル"},
    {3, "フラット"},
    {4, "ポートレート"},
    {5, "i-Enhance"},
    {6, "e-ポートレート"},
    {7, "カラークリエーター"},
    {9, "カラープロファイル1"},
    {10, "カラープロファイル2"},
    {11, "カラープロファイル3"},
    {12, "モノクロプロファイル1"},
    {13, "モノクロプロファイル2"},
    {14, "モノクロプロファイル3"},
    {256, "モノトーン"},
    {512, "セピア"},
};
constexpr ValueText kMonochromeFilter[] = {
    {0, "-"}, {1, "ニュートラル"}, {2, "イエロー"}, {3, "オレンジ"}, {4, "レッド"}, {5, "グリーン"},
};
constexpr ValueText kPictureTone[] = {
    {0, "-"}, {1, "ニュートラル"}, {2, "セピア"}, {3, "ブルー"}, {4, "パープル"}, {5, "グリーン"},
};
static_assert(ValuesAscending(kPictureMode) && ValuesAscending(kMonochromeFilter) && ValuesAscending(kPictureTone));

// Drive mode: the mode, the shot number, the bracketing bits (mode 5) and,
// as the fifth value, the shutter.
constexpr ValueText kDriveMode[] = {
    {1, "連写"}, {2, "露出ブラケット"}, {3, "WBブラケット"}, {4, "露出+WBブラケット"},
};
constexpr ValueText kBracketBits[] = {
    {0, "AE"}, {1, "WB"}, {2, "FL"}, {3, "MF"}, {4, "ISO"}, {5, "AEオート"}, {6, "フォーカス"},
};
constexpr ValueText kShutter[] = {{2, "低振動 0秒"}, {4, "電子シャッター"}};
static_assert(ValuesAscending(kDriveMode) && ValuesAscending(kBracketBits) && ValuesAscending(kShutter));

void DriveMode(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    std::vector<uint32_t> v = Words(ctx, e, 5);
    // Padding to five lets every index below be read, even for Count 1.
    v.resize(5, 0);
    if (v[0] == 0)
        text = Sj("単写");
    else if (v[0] == 5 && e.Count >= 3 && v[2] != 0)
        text = BitTexts(kBracketBits, v[2], "+") + Sj("ブラケット");
    else
        text = ValueTableText(kDriveMode, v[0]);
    // Values 5, 2, 3, 0 and 4 give "AE+WBブラケット, 2コマ目; 電子シャッター", while a single shot gets no frame
    // number.
    if (v[0] != 0) text += ", " + std::to_string(v[1]) + Sj("コマ目");
    if (v[4] != 0) text += "; " + ValueTableText(kShutter, v[4]);
}

constexpr ValueText kPanoramaDirection[] = {{1, "左から右"}, {2, "右から左"}, {3, "下から上"}, {4, "上から下"}};
static_assert(ValuesAscending(kPanoramaDirection));

// The direction and the shot number; direction 0 is "オフ".
void PanoramaMode(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    std::vector<uint32_t> v = Words(ctx, e, 2);
    v.resize(2, 0);
    // Values 1 and 3 give "左から右, 3コマ目".
    text = v[0] == 0 ? Sj("オフ")
                     : ValueTableText(kPanoramaDirection, v[0]) + ", " + std::to_string(v[1]) + Sj("コマ目");
}

constexpr ValueText kImageQuality[] = {{1, "SQ"}, {2, "HQ"}, {3, "SHQ"}, {4, "RAW"}, {5, "SQ (5)"}};
constexpr ValueText kStabilisation[] = {
    {0, "オフ"}, {1, "オン (モード1)"}, {2, "オン (モード2)"}, {3, "オン (モード3)"}, {4, "オン (モード4)"},
};
static_assert(ValuesAscending(kImageQuality) && ValuesAscending(kStabilisation));

// Tenths of a kilopascal: 1013 is "101.3 kPa".
void Pressure(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = GeneralText((FirstValue(ctx, e) & 0xFFFFu) / 10.0) + " kPa";
}

// Two signed numbers in tenths, metres then feet: "12.5 m, 41 ft".
void ManometerReading(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // At most two values are read, and missing ones count as 0.
    std::vector<uint32_t> v = ReadValues(ctx, e, 4, std::min<uint32_t>(e.Count, 2));
    v.resize(2, 0);
    // Each LONG is read as signed, so 0xFFFFFF83 is -125 and shows as -12.5.
    auto tenths = [](uint32_t x) { return GeneralText(static_cast<int32_t>(x) / 10.0); };
    text = tenths(v[0]) + " m, " + tenths(v[1]) + " ft";
}

// Rows with kShort | kSShort accept either type. SettingRange and GradationText read the values
// signed either way, while FromWordTable reads them signed only for SSHORT.
constexpr NoteTag kCameraSettings[] = {
    {0x0000, "カメラ設定バージョン", kUndefined, PlainText},
    {0x0100, "プレビュー画像の有無", kLong, FromTable<kNoYes>},
    {0x0101, "プレビュー画像の位置", kLong, PreviewStart},
    {0x0102, "プレビュー画像のサイズ", kLong, PreviewLength},
    {0x0200, "露出モード", kShort, FromTable<kExposureMode>},
    {0x0201, "AEロック", kShort, FromTable<kOffOn>},
    {0x0202, "測光モード", kShort, FromTable<kMeteringMode>},
    {0x0203, "露出シフト", kSRational, ExposureSteps},
    {0x0300, "マクロモード", kShort, FromTable<kMacroMode>},
    {0x0301, "フォーカスモード", kShort, FromTable<kFocusMode>},
    {0x0302, "フォーカス処理", kShort, FromTable<kFocusProcess>},
    {0x0303, "AFサーチ", kShort, FromTable<kAfSearch>},
    {0x0400, "フラッシュモード", kShort, FlashMode},
    {0x0401, "フラッシュ発光量補正", kSRational, ExposureSteps},
    {0x0500, "ホワイトバランス", kShort, FromTable<kWhiteBalance>},
    {0x0501, "色温度", kShort, ColourTemperature},
    {0x0502, "WBブラケット"},
    {0x0503, "彩度設定", kShort | kSShort, SettingRange},
    {0x0504, "彩度調整", kShort, FromTable<kModifiedSaturation>},
    {0x0505, "コントラスト設定", kShort | kSShort, SettingRange},
    {0x0506, "シャープネス設定", kShort | kSShort, SettingRange},
    {0x0507, "色空間", kShort, FromTable<kColourSpace>},
    {0x0509, "シーンモード", kShort, FromTable<kSceneMode>},
    {0x050A, "ノイズリダクション", kShort, NoiseReduction},
    {0x050B, "歪曲補正", kShort, FromTable<kOffOn>},
    {0x050C, "シェーディング補正", kShort, FromTable<kOffOn>},
    {0x050D, "圧縮率", kRational, CompressionFactor},
    {0x050F, "階調", kShort | kSShort, GradationText},
    {0x0520, "仕上がり", kShort, FromTable<kPictureMode>},
    {0x0521, "仕上がり彩度", kShort | kSShort, SettingRange},
    {0x0523, "仕上がりコントラスト", kShort | kSShort, SettingRange},
    {0x0524, "仕上がりシャープネス", kShort | kSShort, SettingRange},
    {0x0525, "モノクロフィルター", kShort | kSShort, FromWordTable<kMonochromeFilter>},
    {0x0526, "調色", kShort | kSShort, FromWordTable<kPictureTone>},
    {0x0600, "ドライブモード", kShort, DriveMode},
    {0x0601, "パノラマモード", kShort, PanoramaMode},
    {0x0603, "画質モード", kShort, FromTable<kImageQuality>},
    {0x0604, "手ぶれ補正", kLong, FromTable<kStabilisation>},
    {0x0900, "気圧", kShort, Pressure},
    {0x0901, "高度・水深", kSLong, ManometerReading},
};
static_assert(StrictlyAscending(kCameraSettings, &NoteTag::Tag));

// ---- the extended vocabulary ----

// The AF areas: each non-zero LONG packs the corners of one area as four
// bytes (left, top, right, bottom, from 0 to 255), three of them named.
struct AfAreaName {
    uint32_t Area;
    std::string_view Name;
};
// Each name is matched against the whole LONG, so a named area must equal one of these exactly.
constexpr AfAreaName kAfAreaNames[] = {{0x36794285, "左"}, {0x79798585, "中央"}, {0xBD79C985, "右"}};

void AfAreas(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text.clear();
    // At most 64 LONGs are read, and zero values are skipped.
    for (uint32_t v : ReadValues(ctx, e, 4, std::min<uint32_t>(e.Count, 64))) {
        if (v == 0) continue;
        if (!text.empty()) text += ", ";
        for (const AfAreaName& area : kAfAreaNames)
            if (area.Area == v) {
                text += Sj(area.Name);
                text += ' ';
            }
        // The highest byte comes first: 0x10203040 gives "(16,32)-(48,64)". A listed area's name
        // and a blank come before its coordinates.
        text += Fmt("(%u,%u)-(%u,%u)", v >> 24, (v >> 16) & 0xFFu, (v >> 8) & 0xFFu, v & 0xFFu);
    }
    // Count 0, or only zero values, gives なし.
    if (text.empty()) text = Sj("なし");
}

// The lens type named by its maker, model and sub-model bytes (the first,
// third and fourth); a type not listed shows its bytes.
void LensName(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    std::string bytes = ValueBytes(ctx, e, std::min<uint32_t>(e.Count, 4));
    // The lens is looked up only when all four bytes were read; a shorter read skips the lookup.
    const bool whole = bytes.size() == 4;
    bytes.resize(4, '\0');
    auto byte = [&](size_t i) { return static_cast<int32_t>(static_cast<uint8_t>(bytes[i])); };
    // The key packs byte 0, byte 2 and byte 3 from high to low and leaves out byte 1, so bytes 00
    // xx 01 02 give 0x000102.
    const ValueText* lens = whole ? FindValue(OlympusLensNames(), byte(0) << 16 | byte(2) << 8 | byte(3)) : nullptr;
    // The fallback shows every counted byte, not just the four read for the key.
    text = lens != nullptr ? Sj(lens->Text) : SpacedBytes(ctx, e);
}

// Same tag as the classic 0x0201 row but with LensName as its rule, and not marked secondary.
constexpr NoteTag kEquipmentAdded[] = {
    {0x0201, "レンズタイプ", kByte | kUndefined, LensName},
};
constexpr auto kEquipmentExtended = ExtendNoteTags<kEquipment, kEquipmentAdded>();

// Adds the AF-area row 0x0304, marked secondary.
constexpr NoteTag kCameraSettingsAdded[] = {
    {0x0304, "AFエリア", kLong, AfAreas, true},
};
constexpr auto kCameraSettingsExtended = ExtendNoteTags<kCameraSettings, kCameraSettingsAdded>();

}  // namespace

// Spans over constexpr tables with static storage duration, valid for the whole run. The plain
// accessors give the classic tables and the Extended ones the combined tables.
std::span<const NoteTag> OlympusEquipmentNoteTags() noexcept { return kEquipment; }
std::span<const NoteTag> OlympusEquipmentExtendedNoteTags() noexcept { return kEquipmentExtended; }
std::span<const NoteTag> OlympusCameraSettingsNoteTags() noexcept { return kCameraSettings; }
std::span<const NoteTag> OlympusCameraSettingsExtendedNoteTags() noexcept { return kCameraSettingsExtended; }

}  // namespace varnel
