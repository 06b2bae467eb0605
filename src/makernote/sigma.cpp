// Sigma maker notes (code 33).  Every entry keeps the generic text of its
// type; the note's ASCII texts are read without NULs and blanks.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "core/value_table.h"
#include "makernote/extended_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_values.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

// The base vocabulary for tags 0x0002 to 0x0019; the later tags come from kSigmaAdded in the
// extended span only.
constexpr NoteTag kSigma[] = {
    {0x0002, "シリアル番号"},
    {0x0003, "ドライブモード"},
    {0x0004, "解像度"},
    {0x0005, "AFモード"},
    {0x0006, "フォーカスモード"},
    {0x0007, "ホワイトバランス"},
    {0x0008, "撮影モード"},
    {0x0009, "測光モード"},
    {0x000A, "レンズ焦点範囲"},
    {0x000B, "カラースペース"},
    {0x000C, "露出"},
    {0x000D, "コントラスト"},
    {0x000E, "シャドウ"},
    {0x000F, "ハイライト"},
    {0x0010, "彩度"},
    {0x0011, "シャープネス"},
    {0x0012, "X3 Fill Light"},
    {0x0014, "カラー調整"},
    {0x0015, "調整モード"},
    {0x0016, "画質"},
    {0x0017, "ファームウェア"},
    {0x0018, "ソフトウェア"},
    {0x0019, "オートブラケット"},
};
// Tags must stay strictly ascending, with no repeats.
static_assert(StrictlyAscending(kSigma, &NoteTag::Tag));

// Sigma's raw converter writes its noise reductions as texts where the
// cameras store the preview's position and length.
template <const char* Preview, const char* NoiseReduction>
void PreviewOrNoiseReduction(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Type 2 is ASCII, the converter's form: the entry is renamed to the noise-reduction name and
    // read without blanks. The other accepted type, LONG, keeps the preview name and shows its
    // first value in decimal.
    if (e.Type == 2) {
        e.Name = Sj(NoiseReduction);
        TextNoBlank(ctx, e, text);
        return;
    }
    e.Name = Sj(Preview);
    text = std::to_string(FirstValue(ctx, e));
}

// The first rational as a number; nullopt for a zero denominator.
std::optional<double> RationalValue(NoteContext& ctx, const NoteEntry& e) noexcept {
    // Both parts are signed, so -1/3 gives about -0.333. A zero denominator gives nullopt, and the
    // rules below then show an empty text.
    const SignedRational r = FirstSignedRational(ctx, e);
    if (r.Denominator == 0) return std::nullopt;
    return static_cast<double>(r.Numerator) / r.Denominator;
}

void FNumberRule(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const std::optional<double> v = RationalValue(ctx, e);
    // For example, 28/10 gives "F2.8".
    text = v ? "F" + FixedText(*v, 1) : std::string();
}

void ExposureTimeRule(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const std::optional<double> v = RationalValue(ctx, e);
    text = v ? ExposureSecondsText(*v) : std::string();
}

// A compensation in steps: "+0.3", "0.0", "-1.0".
void CompensationRule(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const std::optional<double> v = RationalValue(ctx, e);
    // The plus sign needs a value above zero, so zero shows as "0.0" with no sign; 1/3 gives
    // "+0.3".
    text = v ? (*v > 0 ? "+" : "") + FixedText(*v, 1) : std::string();
}

// Texts of digits only: microseconds as an exposure time, degrees Celsius.
bool Digits(const std::string& text) {
    // Allowing at most twelve digits keeps the number far below the uint64_t limit. An empty text,
    // a sign, a point or a blank is refused.
    return !text.empty() && text.size() <= 12 && text.find_first_not_of("0123456789") == std::string::npos;
}

void MicrosecondsRule(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    TextNoBlank(ctx, e, text);
    uint64_t microseconds = 0;
    // For example, "16667" becomes 0.016667 seconds and "1000000" one second; a text that fails
    // Digits stays as read.
    if (Digits(text) && std::from_chars(text.data(), text.data() + text.size(), microseconds).ec == std::errc())
        text = ExposureSecondsText(static_cast<double>(microseconds) / 1e6);
}

void CelsiusRule(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    TextNoBlank(ctx, e, text);
    // Only bare digits get the unit, so a reading such as "-5" is left without it.
    if (Digits(text)) text += Sj("°C");
}

constexpr char kPreviewStart[] = "プレビュー画像の位置";
constexpr char kChromaNoise[] = "色ノイズ低減";
constexpr char kPreviewLength[] = "プレビュー画像の長さ";
constexpr char kLumaNoise[] = "輝度ノイズ低減";

// Looked up through FromTable, which needs the values ascending; the assert below checks that.
constexpr ValueText kColourMode[] = {
    {0, "なし"},           {1, "セピア"},   {2, "白黒"},     {3, "スタンダード"}, {4, "ビビッド"},
    {5, "ニュートラル"}, {6, "ポートレート"}, {7, "風景"}, {8, "FOVクラシックブルー"},
};
static_assert(ValuesAscending(kColourMode));

// The tags of the later notes (the DP compacts, version 2), as their
// texts are written.
constexpr NoteTag kSigmaAdded[] = {
    {0x001A, "プレビュー画像の位置", kLong | kAscii, PreviewOrNoiseReduction<kPreviewStart, kChromaNoise>, true},
    {0x001B, "プレビュー画像の長さ", kLong | kAscii, PreviewOrNoiseReduction<kPreviewLength, kLumaNoise>, true},
    {0x001C, "プレビュー画像サイズ", 0, nullptr, true},
    {0x001D, "メーカーノートのバージョン", kUndefined, PlainText, true},
    {0x001F, "AFポイント"},
    {0x0022, "ファイル形式", 0, nullptr, true},
    {0x0024, "較正データ", 0, nullptr, true},
    {0x002C, "カラーモード", kLong, FromTable<kColourMode>},
    {0x0030, "レンズの絞り範囲", 0, nullptr, true},
    {0x0031, "F値", kRational, FNumberRule, true},
    {0x0032, "露出時間", kRational, ExposureTimeRule, true},
    {0x0033, "露出時間2", kAscii, MicrosecondsRule, true},
    {0x0034, "連写", 0, nullptr, true},
    {0x0035, "露出補正", kSRational, CompensationRule, true},
    {0x0039, "センサーの温度", kAscii, CelsiusRule, true},
    {0x003A, "フラッシュ露出補正", kSRational, CompensationRule, true},
    {0x003B, "ファームウェアのバージョン", 0, nullptr, true},
    {0x003C, "ホワイトバランス設定", 0, nullptr, true},
    {0x003D, "ピクチャーモード"},
};

// Built at compile time from both tables. kSigmaAdded keeps its tags ascending and all above
// kSigma's last. Rows with type 0 and no rule give only a name, and a final true marks a row the
// same way as in the Sony table.
constexpr auto kSigmaExtended = ExtendNoteTags<kSigma, kSigmaAdded>();

}  // namespace

// The plain vocabulary is kSigma alone; only the extended span carries the added tags and their
// rules.
std::span<const NoteTag> SigmaNoteTags() noexcept { return kSigma; }
std::span<const NoteTag> SigmaExtendedNoteTags() noexcept { return kSigmaExtended; }

}  // namespace varnel
