// Canon maker notes (code 8): labels and value rules of the directory
// entries.  The settings arrays and custom functions are decoded by
// canon_settings.
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/canon_names.h"
#include "makernote/canon_settings.h"
#include "makernote/extended_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

// Image type: read without blanks; it also names the camera for the custom
// functions that follow.
void ImageType(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The same blank-free string becomes both the entry's text and ctx.NoteModelText.
    // DecodeCanonCustomFunctions later searches ctx.NoteModelText for EOSD30 or EOSD60, written
    // without a space.
    ctx.File.Seek(e.Position);
    text = ReadTextNoBlank(ctx.File, e.Count);
    ctx.NoteModelText = text;
}

// The name is read with ReadTextToNul over Count bytes, not with the blank-stripping reader that
// ImageType uses.
void OwnerName(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextToNul(ctx.File, e.Count);
}

// A settings array: its items come from the array decoder, the entry itself
// is not listed.
void SettingsArray(NoteContext& ctx, NoteEntry& e, std::string&) noexcept {
    // The entry is hidden, and the decoder adds the raw item and the per-index items instead. Any
    // exception from the decoder is swallowed, because an exception leaving this noexcept function
    // would end the program. Items appended before the failure stay in ctx.Result.
    e.Name.clear();
    try {
        DecodeCanonSettings(ctx.File, ctx.Intel, ctx.Result, static_cast<int32_t>(e.Count), e.Key,
                            static_cast<int32_t>(e.Position));
    } catch (...) {
    }
}

void Words(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Reads Count values, each 2 bytes wide, and formats them with HexWords. CustomFunctions
    // reuses this for its own text.
    text = HexWords(ReadValues(ctx, e, 2, e.Count));
}

// Custom functions: the words in hexadecimal, listed after the functions.
void CustomFunctions(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The hex text is set before decoding, so the entry still shows its raw words if the decoder
    // throws. The caught exception only stops further function items.
    Words(ctx, e, text);
    try {
        DecodeCanonCustomFunctions(ctx.File, ctx.Intel, ctx.NoteModelText, ctx.Result,
                                   static_cast<int32_t>(e.Count), static_cast<int32_t>(e.Position));
    } catch (...) {
    }
}

// Shows only OffsetText of the entry's Offset field. The values stored there are not read.
void ValueOffsetText(NoteContext&, NoteEntry& e, std::string& text) noexcept { text = OffsetText(e.Offset); }

void Kelvin(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Uses only the first value: a stored 5200 gives 5200K.
    text = std::to_string(FirstValue(ctx, e)) + "K";
}

constexpr ValueText kDevelopParameters[] = {
    {1, "標準"},
    {2, "AdobeRGB"},
    {3, "セピア"},
};
// Checked at compile time, so a row out of order fails the build instead of breaking the lookup.
static_assert(ValuesAscending(kDevelopParameters));

void DevelopParameters(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Only the first value is looked up: a stored 2 gives AdobeRGB.
    text = ValueTableText(kDevelopParameters, FirstValue(ctx, e));
}

// "0012-00005": the high 16 bits in hexadecimal, the low 16 bits in decimal.
void SerialNumber(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    uint32_t v = FirstValue(ctx, e);
    // For v = 0x00120005, v >> 16 is 0x12, which %04X prints as 0012. v & 0xFFFF is 5, which %.05d
    // pads to 00005. The low half never exceeds 65535, so five digits always suffice.
    text = Fmt("%04X-%.05d", v >> 16, static_cast<int>(v & 0xFFFFu));
}

// Base vocabulary in ascending tag order. Rows with an empty label pass the entry to a rule that
// names its own items: the settings decoder for 0x0001, 0x0004 and 0x00A0, and the custom-function
// decoder for 0x000F and 0x0090.
constexpr NoteTag kCanon[] = {
    {0x0001, {}, kShort, SettingsArray},
    {0x0004, {}, kShort, SettingsArray},
    {0x0006, "イメージの種類 ", kAscii, ImageType},
    {0x0007, "ファームウェア", 0, nullptr},
    {0x0008, "ファイル番号", 0, nullptr},
    {0x0009, "所有者名", kAscii, OwnerName},
    {0x000C, "シリアル番号", kLong, SerialNumber},
    {0x000F, {}, kShort, CustomFunctions},
    {0x0012, {}, kShort, ValueOffsetText},
    {0x0013, {}, kShort, ValueOffsetText},
    {0x0090, {}, kShort, CustomFunctions},
    {0x00A0, {}, kShort, SettingsArray},
    {0x00A8, {}, kShort, ValueOffsetText},
    {0x00A9, {}, kShort, ValueOffsetText},
    {0x00AA, {}, kShort, ValueOffsetText},
    {0x00AE, "色温度", kShort, Kelvin},
    {0x00B4, "現像パラメーター", kShort, DevelopParameters},
    {0x00C0, {}, kShort, Words},
    {0x00C1, {}, kShort, Words},
    {0x4003, {}, kShort, ValueOffsetText},
};
// Strict order also rules out two rows with the same tag.
static_assert(StrictlyAscending(kCanon, &NoteTag::Tag), "Canon tags sorted");

// The extended vocabulary: the newer tags, and names for the codes.

// The first value read as a signed 32-bit number, named by the table.
void SignedFromTable(std::span<const ValueText> table, NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The cast turns codes with the top bit set into the negative numbers the tables store:
    // 0x90000000 becomes -1879048192.
    text = ValueTableText(table, static_cast<int32_t>(FirstValue(ctx, e)));
}

void ModelName(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Model IDs use the signed lookup because CanonModelNames is keyed by the ID read as a signed
    // 32-bit value.
    SignedFromTable(CanonModelNames(), ctx, e, text);
}

// Both keys are negative after the cast. -1879048192 (from 0x90000000) is below -1610612736 (from
// 0xA0000000), so this order passes the ascending check.
constexpr ValueText kSerialNumberFormats[] = {
    {static_cast<int32_t>(0x90000000u), "形式1"},
    {static_cast<int32_t>(0xA0000000u), "形式2"},
};
static_assert(ValuesAscending(kSerialNumberFormats));

void SerialNumberFormat(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    SignedFromTable(kSerialNumberFormats, ctx, e, text);
}

constexpr ValueText kSuperMacro[] = {{0, "オフ"}, {1, "オン (1)"}, {2, "オン (2)"}};
static_assert(ValuesAscending(kSuperMacro));

constexpr ValueText kDateStamp[] = {{0, "オフ"}, {1, "日付"}, {2, "日付と時刻"}};
static_assert(ValuesAscending(kDateStamp));

void SuperMacro(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = ValueTableText(kSuperMacro, FirstValue(ctx, e));
}

void DateStamp(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = ValueTableText(kDateStamp, FirstValue(ctx, e));
}

// Rows the extended vocabulary adds or relabels; a row without a rule keeps
// the generic text.  Lens model, serial numbers and picture style are key
// rows, every other one secondary.
constexpr NoteTag kCanonAdded[] = {
    {0x0001, {}, kShort, SettingsArray, true},  // the array's own row, named by its decoder
    {0x0002, "焦点距離情報", 0, nullptr, true},
    {0x0003, "フラッシュ情報", 0, nullptr, true},
    {0x0004, {}, kShort, SettingsArray, true},
    {0x0005, "パノラマ情報", 0, nullptr, true},
    {0x000A, "D30情報", 0, nullptr, true},
    {0x000D, "カメラ情報", 0, nullptr, true},
    {0x000E, "ファイルサイズ", 0, nullptr, true},
    {0x000F, "カスタムファンクションの値", kShort, CustomFunctions, true},
    {0x0010, "機種ID", kLong, ModelName, true},
    {0x0011, "動画情報", 0, nullptr, true},
    {0x0012, "AF情報", kShort, ValueOffsetText, true},
    {0x0013, "サムネイル有効範囲", 0, nullptr, true},
    {0x0015, "シリアル番号の形式", kLong, SerialNumberFormat, true},
    {0x001A, "スーパーマクロ", kShort, SuperMacro, true},
    {0x001C, "日付写し込み", kShort, DateStamp, true},
    {0x001D, "マイカラー", 0, nullptr, true},
    {0x001E, "ファームウェアリビジョン", 0, nullptr, true},
    {0x0023, "カテゴリー", 0, nullptr, true},
    {0x0024, "顔検出情報1", 0, nullptr, true},
    {0x0025, "顔検出情報2", 0, nullptr, true},
    {0x0026, "AF情報2", 0, nullptr, true},
    {0x0027, "コントラスト情報", 0, nullptr, true},
    {0x0028, "画像固有ID", 0, nullptr, true},
    {0x0029, "ホワイトバランス情報", 0, nullptr, true},
    {0x002F, "顔検出情報3", 0, nullptr, true},
    {0x0035, "時刻情報", 0, nullptr, true},
    {0x0038, "電池の種類", 0, nullptr, true},
    {0x003C, "AF情報3", 0, nullptr, true},
    {0x0081, "RAWデータの位置", 0, nullptr, true},
    {0x0083, "元画像判定データの位置", 0, nullptr, true},
    {0x0091, "パーソナル機能", 0, nullptr, true},
    {0x0092, "パーソナル機能の値", 0, nullptr, true},
    {0x0093, "ファイル情報", 0, nullptr, true},
    {0x0094, "合焦したAFポイント", 0, nullptr, true},
    {0x0095, "レンズ名", kAscii, PlainText},
    {0x0096, "内部シリアル番号", kAscii, PlainText},
    {0x0097, "ダスト除去データ", 0, nullptr, true},
    {0x0098, "切り抜き情報", 0, nullptr, true},
    {0x0099, "カスタム機能2", 0, nullptr, true},
    {0x009A, "アスペクト比情報", 0, nullptr, true},
    {0x00A0, {}, kShort, SettingsArray, true},
    {0x00A1, "トーンカーブ表", 0, nullptr, true},
    {0x00A2, "シャープネス表", 0, nullptr, true},
    {0x00A3, "シャープネス周波数表", 0, nullptr, true},
    {0x00A4, "ホワイトバランス表", 0, nullptr, true},
    {0x00A9, "カラーバランス", kShort, ValueOffsetText, true},
    {0x00AA, "測定色", kShort, ValueOffsetText, true},
    {0x00B0, "フラグ", 0, nullptr, true},
    {0x00B1, "編集情報", 0, nullptr, true},
    {0x00B2, "トーンカーブの一致", 0, nullptr, true},
    {0x00B3, "ホワイトバランスの一致", 0, nullptr, true},
    {0x00B6, "プレビュー画像情報", 0, nullptr, true},
    {0x00D0, "VRDデータの位置", 0, nullptr, true},
    {0x00E0, "センサー情報", 0, nullptr, true},
    {0x4001, "カラーデータ", 0, nullptr, true},
    {0x4002, "CRWパラメーター", 0, nullptr, true},
    {0x4003, "カラー情報", kShort, ValueOffsetText, true},
    {0x4005, "フレーバー", 0, nullptr, true},
    {0x4008, "ピクチャースタイル (ユーザー設定)", 0, nullptr, true},
    {0x4009, "ピクチャースタイル (PC)", 0, nullptr, true},
    {0x4010, "カスタムピクチャースタイルのファイル名", kAscii, PlainText, true},
    {0x4011, "ピクチャースタイルの付加情報", 0, nullptr, true},
    {0x4012, "カスタムホワイトバランスの名前", kAscii, PlainText, true},
    {0x4013, "AFマイクロアジャストメント", 0, nullptr, true},
    {0x4015, "周辺光量補正", 0, nullptr, true},
    {0x4016, "周辺光量補正2", 0, nullptr, true},
    {0x4018, "レンズ光学補正", 0, nullptr, true},
    {0x4019, "レンズ情報", 0, nullptr, true},
    {0x4020, "アンビエンス情報", 0, nullptr, true},
    {0x4021, "多重露出", 0, nullptr, true},
    {0x4024, "フィルター情報", 0, nullptr, true},
    {0x4025, "HDR情報", 0, nullptr, true},
    {0x4026, "ログ情報", 0, nullptr, true},
    {0x4028, "AF設定", 0, nullptr, true},
    {0x403F, "RAWバースト情報", 0, nullptr, true},
};

// The merged table is built at compile time. CanonExtendedNoteTags returns it and CanonNoteTags
// returns the base table alone, so a caller's vocabulary depends only on which accessor it calls.
constexpr auto kCanonExtended = ExtendNoteTags<kCanon, kCanonAdded>();

}  // namespace

std::span<const NoteTag> CanonNoteTags() noexcept { return kCanon; }
std::span<const NoteTag> CanonExtendedNoteTags() noexcept { return kCanonExtended; }

}  // namespace varnel
