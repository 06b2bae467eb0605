// Ricoh maker notes: the Caplio directory (code 20) with the camera-
// information directory it points to (21), and the RDC directory (26).
// With the extended vocabulary the documented tags of both Caplio
// directories are named.
#include <algorithm>
#include <string>
#include <vector>

#include "core/directory_entry.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/extended_table.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_values.h"
#include "makernote/registry.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

constexpr std::string_view kCameraInfoHeader = "[Ricoh Camera Info]";
// The camera-information directory starts after its header.
constexpr int32_t kCameraInfoStart = 20;

// Where the values of the camera-information directory count from.  Most
// notes count them from the note's origin; some (the Caplio RR1) from the
// block's own header.  The extended vocabulary tells them apart by where the
// first value kept outside its entry lands: it must lie inside the block.
int64_t CameraInfoOrigin(NoteContext& ctx, const NoteEntry& e) noexcept {
    if (!ExtendedVocabulary()) return ctx.Origin;
    const int64_t dirPos = e.Position + kCameraInfoStart;
    const int64_t end = e.Position + e.Count;
    const TiffDirectory dir(ctx.File, ctx.Intel, 0, dirPos);
    for (uint32_t i = 0; i < dir.Count() && dir.EntryPos(i + 1) <= end; ++i) {
        const TiffEntry entry = dir.Entry(i);
        if (entry.InEntry) continue;
        const int64_t size = int64_t{entry.Count} * TypeSize(entry.Type);
        auto inside = [&](int64_t at) { return at >= dirPos && at + size <= end; };
        if (!inside(ctx.Origin + entry.FieldValue) && inside(e.Position + entry.FieldValue)) return e.Position;
        break;
    }
    return ctx.Origin;
}

// A camera-information block: walked as a nested directory.
void RicohCameraInfo(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoNul(ctx.File, e.Count);
    if (text.starts_with(kCameraInfoHeader)) {
        text = OffsetText(e.Offset) + " (" + std::to_string(e.Count) + "byte)";
        AddNested(ctx.Result, maker::RicohCameraInfo, CameraInfoOrigin(ctx, e), e.Position + kCameraInfoStart);
    }
}

constexpr NoteTag kCaplio[] = {
    {0x0001, "データ形式"},
    {0x0002, "ファームウェア"},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
    {0x1001, {}, kUndefined, ByteDump},
    {0x2001, "Ricoh Camera Info IFD", kUndefined, RicohCameraInfo},
};
static_assert(StrictlyAscending(kCaplio, &NoteTag::Tag));

// ---- the extended vocabulary ----

constexpr ValueText kRecordingFormat[] = {{2, "JPEG"}, {3, "DNG"}};
constexpr ValueText kExposureProgram[] = {
    {1, "オート"}, {2, "プログラムAE"}, {3, "絞り優先AE"}, {4, "シャッター速度優先AE"},
    {5, "シャッター速度・絞り優先AE"}, {6, "マニュアル"}, {7, "動画"},
};
constexpr ValueText kDriveMode[] = {{0, "1コマ撮影"}, {1, "連続撮影"}, {8, "AF優先連続撮影"}};
constexpr ValueText kSharpness[] = {{0, "シャープ"}, {1, "標準"}, {2, "ソフト"}};
constexpr ValueText kWhiteBalance[] = {
    {0, "オート"},        {1, "マルチパターンオート"}, {2, "太陽光"},         {3, "曇天"},
    {4, "白熱灯1"},       {5, "白熱灯2"},              {6, "昼光色蛍光灯"},   {7, "昼白色蛍光灯"},
    {8, "白色蛍光灯"},    {9, "温白色蛍光灯"},         {10, "マニュアル"},    {11, "色温度"},
    {12, "日陰"},
};
constexpr ValueText kNoiseReduction[] = {{0, "オフ"}, {1, "弱"}, {2, "強"}, {3, "最大"}};
constexpr ValueText kFocusMode[] = {
    {1, "マニュアル"}, {2, "マルチAF"}, {3, "スポットAF"}, {4, "スナップ"},     {5, "∞"},
    {7, "顔認識"},     {8, "被写体追尾"}, {9, "ピンポイントAF"}, {10, "動画"},
};
constexpr ValueText kAutoBracketing[] = {
    {0, "オフ"}, {9, "AE"}, {11, "WB"}, {16, "ダイナミックレンジ"}, {17, "コントラスト"}, {18, "WB2"}, {19, "エフェクト"},
};
constexpr ValueText kFlashMode[] = {
    {0, "オフ"},         {1, "オート (発光)"},          {2, "強制発光"},
    {3, "オート (発光, 赤目軽減)"}, {4, "スローシンクロ"}, {5, "マニュアル"},
    {6, "強制発光 (赤目軽減)"}, {7, "スローシンクロ (赤目軽減)"}, {8, "オート (非発光)"},
};
constexpr ValueText kDynamicRange[] = {{0, "オフ"}, {3, "弱"}, {4, "中"}, {5, "強"}};
constexpr ValueText kOffLowMediumHigh[] = {{0, "オフ"}, {1, "弱"}, {2, "中"}, {3, "強"}};
constexpr ValueText kImageEffects[] = {
    {0, "スタンダード"},   {1, "ビビッド"},         {3, "白黒"},           {5, "白黒 (調色)"},
    {6, "設定1"},          {7, "設定2"},            {9, "ハイコントラスト白黒"}, {10, "クロスプロセス"},
    {11, "ポジフィルム調"}, {12, "ブリーチバイパス"}, {13, "レトロ"},         {15, "ミニチュアライズ"},
    {17, "ハイキー"},
};
constexpr ValueText kToningEffect[] = {
    {0, "オフ"}, {1, "セピア"}, {2, "赤"}, {3, "緑"}, {4, "青"}, {5, "紫"}, {6, "白黒"}, {7, "カラー"},
};
constexpr ValueText kHueAdjust[] = {
    {0, "オフ"}, {1, "ベーシック"}, {2, "マゼンタ"}, {3, "イエロー"}, {4, "ノーマル"}, {5, "ウォーム"}, {6, "クール"},
};
constexpr ValueText kWideAdapter[] = {{0, "なし"}, {2, "装着"}};
constexpr ValueText kCropMode[] = {{0, "オフ"}, {1, "オン (35mm)"}, {2, "オン (47mm)"}};
constexpr ValueText kAfStatus[] = {{0, "非合焦"}, {1, "合焦"}};
constexpr ValueText kAfAreaMode[] = {{0, "オート"}, {2, "マニュアル"}};
static_assert(ValuesAscending(kRecordingFormat) && ValuesAscending(kExposureProgram) &&
              ValuesAscending(kDriveMode) && ValuesAscending(kSharpness) && ValuesAscending(kWhiteBalance) &&
              ValuesAscending(kNoiseReduction) && ValuesAscending(kFocusMode) && ValuesAscending(kAutoBracketing) &&
              ValuesAscending(kFlashMode) && ValuesAscending(kDynamicRange) && ValuesAscending(kOffLowMediumHigh) &&
              ValuesAscending(kImageEffects) && ValuesAscending(kToningEffect) && ValuesAscending(kHueAdjust) &&
              ValuesAscending(kWideAdapter) && ValuesAscending(kCropMode) && ValuesAscending(kAfStatus) &&
              ValuesAscending(kAfAreaMode));

// A signed step in tenths: "+0.7", "-1.0"; no step is "0".
void FlashCompensation(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    if (r.Denominator == 0) return;  // keep the generic text
    const double v = static_cast<double>(r.Numerator) / r.Denominator;
    text = v == 0 ? std::string("0") : Fmt("%+.1f", v);
}

// A signed number; the largest one stands for the "MAX" setting.
void ContrastSetting(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    text = v == 0x7FFFFFFFu ? std::string("MAX") : std::to_string(static_cast<int32_t>(v));
}

void Kelvin(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = std::to_string(FirstValue(ctx, e)) + "K";
}

void FocalLengthMm(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    if (r.Denominator == 0) return;
    text = Fmt("%.1f mm", static_cast<double>(r.Numerator) / r.Denominator);
}

// A serial number: text when it reads as one, else the bytes in hexadecimal
// as the camera's internal number.
void SerialNumber(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const std::string bytes = ValueBytes(ctx, e, e.Count);
    std::string_view serial(bytes);
    while (!serial.empty() && serial.back() == '\0') serial.remove_suffix(1);
    bool readable = !serial.empty();
    for (char c : serial) {
        const bool word = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
                          c == '_' || c == ' ';
        readable = readable && word;
    }
    if (readable) {
        text = std::string(serial);
    } else {
        e.Name = Sj("内部シリアル番号");
        text = HexDump(bytes);
    }
}

// The image-information block: the picture's size, then the date when the
// block holds it (each of its seven bytes two decimal digits written in
// hexadecimal: 0x20 0x06 is the year 2006).  A SHORT entry of the same tag
// is the exposure program of the newer bodies.
void ImageInfo(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    if (e.Type == 3) {
        e.Name = Sj("露出プログラム");
        text = ValueTableText(kExposureProgram, FirstValue(ctx, e));
        return;
    }
    const std::string b = ValueBytes(ctx, e, e.Count);
    if (b.size() < 4) return;
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(b[i])); };
    auto word = [&](size_t i) { return ctx.Intel ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1); };
    text = std::to_string(word(0)) + "×" + std::to_string(word(2));
    if (b.size() >= 13)
        text += Fmt(" %02X%02X:%02X:%02X %02X:%02X:%02X", byte(6), byte(7), byte(8), byte(9), byte(10), byte(11),
                    byte(12));
    text = Sj(text);
}

// Tags whose meaning depends on the entry type: named only for the type
// they are known in, left unlabelled otherwise.
void DriveMode(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    e.Name = Sj("ドライブモード");
    text = ValueTableText(kDriveMode, FirstValue(ctx, e));
}

// LONG: the sharpness of the older bodies; SHORT: the white balance of the
// newer ones.
void SharpnessOrWhiteBalance(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const bool shortValue = e.Type == 3;
    e.Name = Sj(shortValue ? "ホワイトバランス" : "シャープネス");
    text = ValueTableText(shortValue ? std::span<const ValueText>(kWhiteBalance) : kSharpness, FirstValue(ctx, e));
}

// Two signed steps: towards amber, towards green.
void WhiteBalanceFineTune(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    e.Name = Sj("ホワイトバランスの微調整");
    const std::vector<uint32_t> v = ReadValues(ctx, e, 2, std::min<uint32_t>(e.Count, 2));
    text.clear();
    for (uint32_t x : v) {
        if (!text.empty()) text += ',';
        text += std::to_string(static_cast<int16_t>(x));
    }
}

// Key rows: the serial number, drive and focus modes and the image
// effect; the others are secondary.
constexpr NoteTag kCaplioAdded[] = {
    {0x0005, "シリアル番号", kUndefined | kAscii, SerialNumber},
    {0x1000, "記録形式", kShort, FromTable<kRecordingFormat>, true},
    {0x1001, "画像情報", kUndefined | kShort, ImageInfo, true},
    {0x1002, {}, kShort, DriveMode},
    {0x1003, {}, kShort | kLong | kSLong, SharpnessOrWhiteBalance, true},
    {0x1004, {}, kShort, WhiteBalanceFineTune, true},
    {0x1006, "フォーカスモード", kShort, FromTable<kFocusMode>},
    {0x1007, "オートブラケット", kShort, FromTable<kAutoBracketing>, true},
    {0x1009, "マクロモード", kShort, FromTable<kOffOn>, true},
    {0x100A, "フラッシュモード", kShort, FromTable<kFlashMode>, true},
    {0x100B, "フラッシュ露出補正", kSRational, FlashCompensation, true},
    {0x100D, "フルプレススナップ", kShort, FromTable<kOffOn>, true},
    {0x100E, "ダイナミックレンジ補正", kShort, FromTable<kDynamicRange>, true},
    {0x100F, "ノイズリダクション", kShort, FromTable<kOffLowMediumHigh>, true},
    {0x1010, "画像効果", kShort, FromTable<kImageEffects>},
    {0x1011, "周辺光量", kShort, FromTable<kOffLowMediumHigh>, true},
    {0x1012, "コントラスト", kLong | kSLong, ContrastSetting, true},
    {0x1013, "彩度", 0, nullptr, true},
    {0x1014, "シャープネスの強さ", 0, nullptr, true},
    {0x1015, "調色", kShort, FromTable<kToningEffect>, true},
    {0x1016, "色相調整", kShort, FromTable<kHueAdjust>, true},
    {0x1017, "ワイドコンバージョンレンズ", kShort, FromTable<kWideAdapter>, true},
    {0x1018, "クロップ", kShort, FromTable<kCropMode>, true},
    {0x1019, "NDフィルター", kShort, FromTable<kOffOn>, true},
    {0x101A, "WBブラケットのコマ番号", 0, nullptr, true},
    {0x1200, "AF状態", kShort, FromTable<kAfStatus>, true},
    {0x1205, "AFエリアモード", kShort, FromTable<kAfAreaMode>, true},
    {0x1307, "色温度", kLong, Kelvin, true},
    {0x1500, "焦点距離", kRational, FocalLengthMm, true},
    {0x1601, "センサーの幅", 0, nullptr, true},
    {0x1602, "センサーの高さ", 0, nullptr, true},
    {0x1603, "切り出した画像の幅", 0, nullptr, true},
    {0x1604, "切り出した画像の高さ", 0, nullptr, true},
};

// The camera-information directory: two dates whose meaning the maker does
// not state (they usually lie a few weeks apart), and the noise reduction
// applied.
constexpr NoteTag kCameraInfoAdded[] = {
    {0x0004, "製造日 1", 0, nullptr, true},
    {0x0005, "製造日 2", 0, nullptr, true},
    {0x002A, "ノイズリダクション", kLong, FromTable<kNoiseReduction>, true},
};
static_assert(StrictlyAscending(kCameraInfoAdded, &NoteTag::Tag));
constexpr auto kCaplioExtended = ExtendNoteTags<kCaplio, kCaplioAdded>();

}  // namespace

std::span<const NoteTag> RicohCaplioNoteTags() noexcept { return kCaplio; }
std::span<const NoteTag> RicohCaplioExtendedNoteTags() noexcept { return kCaplioExtended; }
// The camera-information and RDC directories have no labels: every entry
// is named by its tag, type and count.
std::span<const NoteTag> RicohCameraInfoNoteTags() noexcept { return {}; }
std::span<const NoteTag> RicohCameraInfoExtendedNoteTags() noexcept { return kCameraInfoAdded; }
std::span<const NoteTag> RicohRdcNoteTags() noexcept { return {}; }

}  // namespace varnel
