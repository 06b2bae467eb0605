// Konica (code 9) and Minolta (18) maker notes, and the Minolta
// camera-settings array.
#include "makernote/minolta.h"

#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/extended_table.h"
#include "makernote/lens_names.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/settings_array.h"
#include "makernote/sony_names.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {


// ---- Camera settings -------------------------------------------------------------

constexpr int32_t kSettingsKeyBase = 0x930000;
// A maker code shifted left 16 plus a tag number gives an entry key, so 0x120001 is code 18
// (Minolta) with tag 0x0001. The next key is tag 0x0003, the other SettingsArray entry.
constexpr int32_t kSettingsEntryKey = 0x120001;
constexpr int32_t kSettingsEntryKey2 = 0x120003;
// Arrays of this many bytes and more are of the later camera generation.
constexpr int64_t kLaterGenerationBytes = 229;

// Each of these tables maps a settings word's value to its text. Values missing from a table fall
// back to ValueTableText or the row's rule.
constexpr ValueText kExposureMode[] = {
    {0, "P (プログラムモード)"}, {1, "A (絞り優先モード)"}, {2, "S (シャッター速度優先モード)"}, {3, "M (マニュアルモード)"}};
constexpr ValueText kFlashMode[] = {{0, "通常発光"},   {1, "赤目軽減"}, {2, "後幕シンクロ"},
                                        {3, "ワイヤレス"}, {4, "発光禁止"}, {5, "強制発光"},
                                        {6, "自動発光"},   {7, "赤目自動発光"}, {8, "赤目強制発光"}};
constexpr ValueText kImageSize[] = {
    {0, "2568x1928 (FULL)"}, {1, "1600x1200 (UXGA)"}, {2, "1280x960 (SXGA)"}, {3, "640x480 (VGA)"}, {4, "1024x768"}};
constexpr ValueText kQuality[] = {{0, "CCDRAW"},   {1, "スーパーファイン"},   {2, "ファイン"}, {3, "スタンダード"},
                                      {4, "エコノミー"}, {5, "エクストラファイン"}, {99, "動画"}};
constexpr ValueText kDriveMode[] = {{0, "単写"},           {1, "連写"},           {2, "セルフタイマー"},
                                        {3, "単写ブラケット"}, {4, "連写ブラケット"}, {5, "インターバル"}};
constexpr ValueText kMetering[] = {
    {0, "多分割測光"}, {1, "中央重点的平均測光"}, {2, "スポット測光"}, {3, "ハイライト測光"}, {4, "シャドー測光"}};
// Index 6 is ±0, and each index away from it is 1/3 EV. For example, 4 gives -2/3 and 10 gives +1
// 1/3.
constexpr ValueText kExposureCompensation[] = {
    {0, "-2"},  {1, "-1 2/3"}, {2, "-1 1/3"}, {3, "-1"},     {4, "-2/3"},   {5, "-1/3"}, {6, "±0"},
    {7, "+1/3"}, {8, "+2/3"},  {9, "+1"},     {10, "+1 1/3"}, {11, "+1 2/3"}, {12, "+2"}};
constexpr ValueText kBracketStep[] = {{0, "タイプA (0.3EV)"}, {1, "タイプB (0.7EV)"}, {2, "タイプC (1.0EV)"}};
constexpr ValueText kBracketCount[] = {{0, "3"}, {1, "5"}, {2, "7"}};
// Index 3 is the neutral setting, with steps of one on either side. Only the earlier generation
// uses this table.
constexpr ValueText kEarlyAdjustment[] = {{0, "-3"}, {1, "-2"}, {2, "-1"}, {3, "標準"},
                                              {4, "+1"}, {5, "+2"}, {6, "+3"}};
constexpr ValueText kSharpness[] = {{0, "ハード"}, {1, "標準"}, {2, "ソフト"}};
constexpr ValueText kScene[] = {{0, "Pモード"}, {1, "ポートレート"}, {2, "テキスト"}, {3, "夜景"},
                                    {4, "夕景"},    {5, "スポーツ"},     {6, "風景"}};
// Index 6 is ±0, in thirds of a step written as decimals. For example, 8 gives +0.7.
constexpr ValueText kFlashCompensation[] = {
    {0, "-2.0"}, {1, "-1.7"}, {2, "-1.3"}, {3, "-1.0"}, {4, "-0.7"},  {5, "-0.3"},  {6, "±0"},
    {7, "+0.3"}, {8, "+0.7"}, {9, "+1.0"}, {10, "+1.3"}, {11, "+1.7"}, {12, "+2.0"}};
constexpr ValueText kEarlyColourMode[] = {{0, "36bit"}, {1, "24bit"}};
constexpr ValueText kColourMode[] = {
    {0, "Natural sRGB"}, {1, "B&W"}, {2, "Vivid sRGB"}, {3, "Solarization"}, {4, "AdobeRGB"}};
constexpr ValueText kFocusMode[] = {{0, "AF"}, {1, "MF"}};
constexpr ValueText kFocusArea[] = {{0, "ワイド"}, {1, "ローカル"}};
// White balance: the whole word when its second byte is 0, else the first byte.
constexpr ValueText kWhiteBalanceWord[] = {{0, "オート"},   {1, "太陽"},     {2, "曇天"},       {3, "白熱灯"},
                                               {4, "フラッシュ"}, {5, "カスタム"}, {6, "アジャスト"}, {7, "蛍光灯"}};
// Looked up by the top byte alone, when the second byte holds a fine adjustment.
constexpr ValueText kWhiteBalanceMode[] = {{0, "オート"}, {1, "太陽"},   {2, "曇天"},    {3, "白熱灯"},
                                               {5, "蛍光灯"}, {6, "日陰"},   {7, "カスタム"}};
// The build fails if any of these tables is out of ascending value order.
static_assert(ValuesAscending(kExposureMode) && ValuesAscending(kFlashMode) &&
              ValuesAscending(kImageSize) && ValuesAscending(kQuality) &&
              ValuesAscending(kDriveMode) && ValuesAscending(kMetering) &&
              ValuesAscending(kExposureCompensation) &&
              ValuesAscending(kBracketStep) && ValuesAscending(kBracketCount) &&
              ValuesAscending(kEarlyAdjustment) && ValuesAscending(kSharpness) &&
              ValuesAscending(kScene) && ValuesAscending(kFlashCompensation) &&
              ValuesAscending(kEarlyColourMode) && ValuesAscending(kColourMode) &&
              ValuesAscending(kFocusMode) && ValuesAscending(kFocusArea) &&
              ValuesAscending(kWhiteBalanceWord) && ValuesAscending(kWhiteBalanceMode));

using Text = std::optional<std::string>;

// ByteCount is the entry's byte count, set by DecodeMinoltaSettings. A 228-byte array is of the
// earlier generation, and a 229-byte array is of the later one.
bool LaterGeneration(const SettingsState& state) { return state.ByteCount >= kLaterGenerationBytes; }

// 5 is the neutral setting; others are steps from it with their sign.
Text Centred(const SettingsRow&, uint32_t value, SettingsState&) noexcept {
    // Subtracts in 64 bits so that values below 5 turn negative instead of wrapping. For example,
    // 3 gives a step of -2 and 8 gives +3.
    return SignedStep(static_cast<int32_t>(static_cast<int64_t>(value) - 5));
}

// The drive mode; the bracketing modes make the bracket rows count.
Text DriveMode(const SettingsRow& row, uint32_t value, SettingsState& state) noexcept {
    // Values 3 and 4 are the two bracketing modes. Rows 14 and 15 read this flag, so the drive
    // mode row (index 6) must stay ahead of them in kSettingsRows.
    if (value == 3 || value == 4) state.Flag = true;
    return SettingsTable(row, value, state);
}

Text WhenBracketing(const SettingsRow& row, uint32_t value, SettingsState& state) noexcept {
    // Without bracketing, the step and count rows return no text.
    if (!state.Flag) return std::nullopt;
    return SettingsTable(row, value, state);
}

// The earlier generation's table; the later generation is centred on 5.
Text EarlyTableOrCentred(const SettingsRow& row, uint32_t value, SettingsState& state) noexcept {
    if (LaterGeneration(state)) return Centred(row, value, state);
    return SettingsTable(row, value, state);
}

// The earlier generation's table; the later one has its own.
Text ColourMode(const SettingsRow& row, uint32_t value, SettingsState& state) noexcept {
    // The later generation ignores the row's kEarlyColourMode and uses kColourMode instead.
    if (LaterGeneration(state)) return ValueTableText(kColourMode, value);
    return SettingsTable(row, value, state);
}

// The light source, and the fine adjustment around 128 held in the second byte.
Text WhiteBalance(const SettingsRow&, uint32_t value, SettingsState&) noexcept {
    // The top byte is the mode, and bits 16 to 23 are the adjustment.
    const uint32_t mode = value >> 24;
    const uint32_t adjust = (value >> 16) & 0xFFu;
    // For example, 0x00000003 has adjustment 0, so the whole word is looked up and gives 白熱灯. The
    // word 0x01000000 is not in the table and gives "Unknown (h01000000)".
    if (adjust == 0) {
        const ValueText* row = FindValue(kWhiteBalanceWord, value);
        return row != nullptr ? Sj(row->Text) : Fmt("Unknown (h%08X)", value);
    }
    const ValueText* row = FindValue(kWhiteBalanceMode, mode);
    std::string text = row != nullptr ? Sj(row->Text) : Fmt("Unknown (h%08X)", mode);
    // For example, 0x01830000 has mode 1 (太陽) and adjustment 0x83 = 131, giving 太陽+3. An
    // adjustment of 0x80 adds nothing.
    const int32_t shift = static_cast<int32_t>(adjust) - 128;
    if (shift != 0) text += Fmt(shift > 0 ? "+%d" : "%d", shift);
    return text;
}

// The rows of the camera-settings array, keyed by word index. The drive mode must come before the
// bracket rows that depend on its flag.
constexpr SettingsRow kSettingsRows[] = {
    {1, "露出モード", SettingsTable, kExposureMode},
    {2, "フラッシュモード", SettingsTable, kFlashMode},
    {3, "ホワイトバランス", WhiteBalance},
    {4, "画像サイズ", SettingsTable, kImageSize},
    {5, "画質モード", SettingsTable, kQuality},
    {6, "ドライブモード", DriveMode, kDriveMode},
    {7, "測光モード", SettingsTable, kMetering},
    {11, "マクロモード", SettingsTable, kOffOn},
    {12, "デジタルズーム", SettingsTable, kOffOn},
    {13, "露出補正(EV)", SettingsTable, kExposureCompensation},
    {14, "ブラケット段階", WhenBracketing, kBracketStep},
    {15, "ブラケット枚数", WhenBracketing, kBracketCount},
    {31, "彩度補正", EarlyTableOrCentred, kEarlyAdjustment},
    {32, "コントラスト補正", EarlyTableOrCentred, kEarlyAdjustment},
    {33, "シャープネス", SettingsTable, kSharpness},
    {34, "シーンセレクタ", SettingsTable, kScene},
    {35, "フラッシュ調光補正", SettingsTable, kFlashCompensation},
    {40, "カラーモード", ColourMode, kEarlyColourMode},
    {41, "フィルター効果", Centred},
    {48, "フォーカスモード", SettingsTable, kFocusMode},
    {49, "フォーカスエリア", SettingsTable, kFocusArea},
    {52, "手ぶれ補正", SettingsTable, kOffOn},
};
static_assert(StrictlyAscending(kSettingsRows, &SettingsRow::Index));

// SettingsArray's ReadSettings and DecodeMinoltaSettings share this one layout, so both read the
// same words.
constexpr SettingsLayout kSettings{4, true, kSettingsKeyBase, kSettingsRows};

// ---- Minolta directory -------------------------------------------------------------

// The words in hexadecimal, each after a comma; the named settings are
// listed before the entry itself.
void SettingsArray(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Any exception is swallowed. If ReadSettings throws, text keeps its earlier value. If a later
    // step throws, text keeps whatever was built so far.
    try {
        // Takes whole words only. A count of 230 bytes gives 57 words, and the last 2 bytes are
        // ignored.
        const std::vector<uint32_t> words = ReadSettings(ctx.File, ctx.Intel, kSettings, e.Position, e.Count / 4);
        text.clear();
        // Nine characters per word: a comma and eight hex digits.
        text.reserve(words.size() * 9);
        for (uint32_t w : words) text += Fmt(",%08X", w);
        // Lists the named settings. This does nothing unless e.Key is tag 0x0001 or 0x0003 under
        // the Minolta code.
        DecodeMinoltaSettings(ctx.File, e.Position, ctx.Result, static_cast<int32_t>(e.Count), e.Key);
    } catch (...) {
    }
}

// Values for tags 0x0101 to 0x0103 of the directory itself, not for the settings array.
constexpr ValueText kNoteColourMode[] = {{0, "カラー"},     {1, "白黒"},           {2, "カラー(Vivid)"},
                                             {3, "ソラリゼーション"}, {4, "カラー(AdobeRGB)"}, {5, "セピア"}};
constexpr ValueText kNoteQuality[] = {{2, "ファイン"}, {3, "ノーマル"}, {4, "エコノミー"}, {5, "エクストラファイン"}};
constexpr ValueText kNoteImageSize[] = {{1, "1600×1200"}, {2, "1280×960"}, {3, "640×480"}, {7, "2048×1536"}};
// Values for the short tag 0x0201.
constexpr ValueText kNoteQuality2[] = {{1, "ECON"}, {2, "STD"}, {3, "FINE"}, {4, "TIFF"}};
static_assert(ValuesAscending(kNoteColourMode) && ValuesAscending(kNoteQuality) &&
              ValuesAscending(kNoteImageSize) && ValuesAscending(kNoteQuality2));

// The Konica table reads only the PrintIM entry, found right after the entry.
constexpr NoteTag kKonica[] = {
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAfterEntry},
};
static_assert(StrictlyAscending(kKonica, &NoteTag::Tag));

// Tags 0x0000, 0x0001 and 0x0003 have no label, so NoteItemKind lists their items as secondary.
// The extended table gives them labels.
constexpr NoteTag kMinolta[] = {
    {0x0000, {}, kUndefined, PlainText},
    {0x0001, {}, kUndefined, SettingsArray},
    {0x0003, {}, kUndefined, SettingsArray},
    {0x0081, "サムネイル画像", kUndefined, JpegPreview},
    {0x0101, "カラーモード", kLong, FromTable<kNoteColourMode>},
    {0x0102, "画質モード", kLong, FromTable<kNoteQuality>},
    {0x0103, "画像サイズ", kLong, FromTable<kNoteImageSize>},
    {0x0201, "画質モード", kShort, FromTable<kNoteQuality2>},
    {0x0202, "マクロモード", kShort, FromTable<kOffOn>},
    {0x0204, "デジタルズーム", kRational, DigitalZoomRatio},
    {0x021D, "マニュアルWB", kShort, FromTable<kOffOn>},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
};
static_assert(StrictlyAscending(kMinolta, &NoteTag::Tag));

// The extended vocabulary: the newer tags of the Minolta and early Sony
// bodies.
constexpr ValueText kSceneMode[] = {
    {0, "スタンダード"}, {1, "ポートレート"}, {2, "文字"}, {3, "夜景"}, {4, "夕景"}, {5, "スポーツ"},
    {6, "風景"},         {7, "夜景ポートレート"}, {8, "マクロ"}, {9, "スーパーマクロ"}, {16, "オート"},
    {17, "夜景/夜景ポートレート"},
};
// Any value other than 1 or 5 falls back to ValueTableText's text for an unknown value.
constexpr ValueText kStabilisationOld[] = {{1, "オフ"}, {5, "オン"}};
constexpr ValueText kZoneMatching[] = {{0, "ISO設定どおり"}, {1, "ハイキー"}, {2, "ローキー"}};
// Light sources go up in steps of 0x10.
constexpr ValueText kWhiteBalance[] = {
    {0x00, "オート"}, {0x01, "色温度/カラーフィルター"}, {0x10, "太陽光"}, {0x20, "曇天"}, {0x30, "日陰"},
    {0x40, "電球"},   {0x50, "フラッシュ"},              {0x60, "蛍光灯"}, {0x70, "カスタム"},
};
static_assert(ValuesAscending(kSceneMode) && ValuesAscending(kStabilisationOld) && ValuesAscending(kZoneMatching) &&
              ValuesAscending(kWhiteBalance));

// A code found in SonyLensNames goes through ChooseLens with no focal range. That gives one name
// as it stands, up to four names joined, or the first name with a count of the others. Codes not
// in the table get ValueTableText's fallback.
void LensName(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const ValueText* lens = FindValue(SonyLensNames(), FirstValue(ctx, e));
    text = lens == nullptr ? ValueTableText(SonyLensNames(), FirstValue(ctx, e)) : Sj(ChooseLens(lens->Text, 0, 0));
}

// Key rows: lens and stabilisation; every other new row is secondary.
constexpr NoteTag kMinoltaAdded[] = {
    {0x0000, "メーカーノートのバージョン", kUndefined, PlainText, true},
    {0x0001, "カメラ設定 (旧)", kUndefined, SettingsArray, true},
    {0x0003, "カメラ設定", kUndefined, SettingsArray, true},
    {0x0004, "カメラ設定 (7D)", 0, nullptr, true},
    {0x0010, "カメラ情報", 0, nullptr, true},
    {0x0018, "手ぶれ補正情報", 0, nullptr, true},
    {0x0020, "ホワイトバランス情報", 0, nullptr, true},
    {0x0040, "圧縮画像のサイズ", 0, nullptr, true},
    {0x0088, "プレビュー画像の位置", 0, nullptr, true},
    {0x0089, "プレビュー画像の長さ", 0, nullptr, true},
    {0x0100, "シーンモード", kLong, FromTable<kSceneMode>, true},
    {0x0104, "フラッシュ露出補正", 0, nullptr, true},
    {0x0105, "テレコンバーター", 0, nullptr, true},
    {0x0107, "手ぶれ補正", kLong, FromTable<kStabilisationOld>},
    {0x010A, "ゾーンマッチング", kLong, FromTable<kZoneMatching>, true},
    {0x010B, "色温度", 0, nullptr, true},
    {0x010C, "レンズ", kLong, LensName},
    {0x0111, "色補正フィルター", 0, nullptr, true},
    {0x0112, "ホワイトバランスの微調整", 0, nullptr, true},
    {0x0113, "手ぶれ補正 (2)", kLong, FromTable<kOffOn>},
    {0x0115, "ホワイトバランス", kLong, FromTable<kWhiteBalance>, true},
};

// The plain Minolta table extended by kMinoltaAdded. The added rows repeat tags 0x0000, 0x0001 and
// 0x0003 with labels.
constexpr auto kMinoltaExtended = ExtendNoteTags<kMinolta, kMinoltaAdded>();

}  // namespace

void DecodeMinoltaSettings(Reader& f, int64_t position, TMakerResult& result, int32_t count, int32_t key) {
    // Only the two settings-array entry keys are decoded. Every other key returns at once.
    if (key != kSettingsEntryKey && key != kSettingsEntryKey2) return;
    // A negative count reads as 0 bytes, so no words are read and the array counts as the earlier
    // generation.
    const int64_t bytes = count < 0 ? 0 : count;
    const std::vector<uint32_t> words = ReadSettings(f, false, kSettings, position, bytes / 4);
    // The byte count goes into the state, where LaterGeneration reads it as ByteCount.
    SettingsState state{result, bytes};
    ListSettings(kSettings, words, state);
}

// These accessors hand the tables to the registry, which names them in its rows.
std::span<const NoteTag> KonicaNoteTags() noexcept { return kKonica; }
std::span<const NoteTag> MinoltaNoteTags() noexcept { return kMinolta; }
std::span<const NoteTag> MinoltaExtendedNoteTags() noexcept { return kMinoltaExtended; }

}  // namespace varnel
