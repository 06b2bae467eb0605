// Sony maker notes (code 17).  An entry whose type number is above 30 ends
// the walk (see the registry row); the unnamed blocks are shown as bytes.
// With the extended vocabulary the tags of the current bodies are named.
#include <array>
#include <string>
#include <utility>

#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/extended_table.h"
#include "makernote/lens_names.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_values.h"
#include "makernote/sony_names.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

// Rows with an empty name give only a rule. The blocks at 0x2000 and 0x9001 to 0x9008 are dumped
// as bytes, and the same tags appear under code 17 in the shared rules.
constexpr NoteTag kSony[] = {
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
    {0x2000, {}, kUndefined, ByteDump},
    {0x9001, {}, kUndefined, ByteDump},
    {0x9002, {}, kUndefined, ByteDump},
    {0x9003, {}, kUndefined, ByteDump},
    {0x9004, {}, kUndefined, ByteDump},
    {0x9005, {}, kUndefined, ByteDump},
    {0x9006, {}, kUndefined, ByteDump},
    {0x9007, {}, kUndefined, ByteDump},
    {0x9008, {}, kUndefined, ByteDump},
};
// Tags must stay strictly ascending, with no repeats.
static_assert(StrictlyAscending(kSony, &NoteTag::Tag));

// ---- the extended vocabulary ----

constexpr ValueText kQuality[] = {
    {0, "RAW"}, {1, "スーパーファイン"}, {2, "ファイン"}, {3, "スタンダード"}, {4, "エコノミー"},
    {5, "エクストラファイン"}, {6, "RAW+JPEG/HEIF"}, {7, "圧縮RAW"}, {8, "圧縮RAW+JPEG"}, {9, "ライト"},
};
// After 0x01 the codes step by 0x10, so a value such as 0x11 is not listed and shows as unknown.
constexpr ValueText kWhiteBalance[] = {
    {0x00, "オート"}, {0x01, "色温度/カラーフィルター"}, {0x10, "太陽光"}, {0x20, "曇天"}, {0x30, "日陰"},
    {0x40, "電球"},   {0x50, "フラッシュ"},              {0x60, "蛍光灯"}, {0x70, "カスタム"}, {0x80, "水中"},
};
constexpr ValueText kHighIsoNoiseReduction[] = {
    {0, "オフ"}, {1, "弱"}, {2, "標準"}, {3, "強"}, {256, "オート"}, {65535, "なし"},
};
constexpr ValueText kMultiFrameNoiseReduction[] = {{0, "オフ"}, {1, "オン"}, {255, "なし"}};
constexpr ValueText kFocusModeNew[] = {
    {0, "MF"}, {2, "AF-S"}, {3, "AF-C"}, {4, "AF-A"}, {6, "DMF"}, {7, "AF-D"},
};
constexpr ValueText kRawFileType[] = {
    {0, "圧縮RAW"}, {1, "非圧縮RAW"}, {2, "ロスレス圧縮RAW"}, {65535, "なし"},
};
constexpr ValueText kSceneMode[] = {
    {0, "スタンダード"},   {1, "ポートレート"},       {2, "文字"},             {3, "夜景"},
    {4, "夕景"},           {5, "スポーツ"},           {6, "風景"},             {7, "夜景ポートレート"},
    {8, "マクロ"},         {9, "スーパーマクロ"},     {16, "オート"},          {17, "夜景/夜景ポートレート"},
    {18, "スイングパノラマ"}, {19, "手持ち夜景"},     {20, "人物ブレ軽減"},     {21, "連写優先AE"},
    {22, "オート+"},       {23, "3Dスイングパノラマ"}, {24, "プレミアムおまかせオート"}, {25, "高感度"},
    {26, "打ち上げ花火"},  {27, "料理"},             {28, "ペット"},           {33, "HDR"},
    {65535, "なし"},
};
constexpr ValueText kDynamicRangeOptimizer[] = {
    {0, "オフ"},     {1, "スタンダード"}, {2, "アドバンスオート"}, {3, "オート"},
    {8, "アドバンスLv1"}, {9, "アドバンスLv2"}, {10, "アドバンスLv3"}, {11, "アドバンスLv4"},
    {12, "アドバンスLv5"}, {16, "Lv1"}, {17, "Lv2"}, {18, "Lv3"}, {19, "Lv4"}, {20, "Lv5"},
};
constexpr ValueText kFocusModeOld[] = {{1, "AF-S"}, {2, "AF-C"}, {4, "常時AF"}, {65535, "なし"}};
constexpr ValueText kReleaseMode[] = {
    {0, "通常"}, {2, "連続撮影"}, {5, "露出ブラケット"}, {6, "ホワイトバランスブラケット"}, {8, "DROブラケット"},
    {65535, "なし"},
};
constexpr ValueText kFocusModeB04E[] = {{0, "MF"}, {2, "AF-S"}, {3, "AF-C"}, {5, "セミマニュアル"}, {6, "DMF"}};
// Every table used by FromTable, SignedFromTable or FocusModeByte must stay ascending for the
// lookup; kQuality and kStabilisation are checked further down.
static_assert(ValuesAscending(kWhiteBalance) && ValuesAscending(kHighIsoNoiseReduction) &&
              ValuesAscending(kMultiFrameNoiseReduction) && ValuesAscending(kFocusModeNew) &&
              ValuesAscending(kRawFileType) && ValuesAscending(kSceneMode) &&
              ValuesAscending(kDynamicRangeOptimizer) && ValuesAscending(kFocusModeOld) &&
              ValuesAscending(kReleaseMode) && ValuesAscending(kFocusModeB04E));

// The first value read as a signed number (-1 stands for "none").
template <const auto& Table>
void SignedFromTable(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The cast turns a stored 0xFFFFFFFF into -1, which matches the first row of kStabilisation.
    // Unlike FromTable, this rule has no BYTE branch.
    text = ValueTableText(Table, static_cast<int32_t>(FirstValue(ctx, e)));
}
// The -1 row must come first to keep the table ascending.
constexpr ValueText kStabilisation[] = {{-1, "なし"}, {0, "オフ"}, {1, "オン"}};
static_assert(ValuesAscending(kQuality) && ValuesAscending(kStabilisation));

// The focus mode of the newer bodies is one byte.
void FocusModeByte(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Only the first byte is read; when the file ends before it, the value is 0 and the text is
    // "MF".
    const std::string b = ValueBytes(ctx, e, 1);
    text = ValueTableText(kFocusModeNew, b.empty() ? 0 : static_cast<uint8_t>(b[0]));
}

void ModelName(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // An unlisted ID gives ValueTableText's unknown text.
    text = ValueTableText(SonyModelNames(), FirstValue(ctx, e));
}

void LensName(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // A listed lens's text, which may hold several candidates separated by " / ", goes through
    // ChooseLens with a focal range of 0 to 0. An unlisted type falls back to ValueTableText's
    // unknown text.
    const ValueText* lens = FindValue(SonyLensNames(), FirstValue(ctx, e));
    text = lens == nullptr ? ValueTableText(SonyLensNames(), FirstValue(ctx, e)) : Sj(ChooseLens(lens->Text, 0, 0));
}

void SonyText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Reads Count bytes at the value with ReadTextToNul, whereas the shared PlainText uses
    // ReadTextNoNul.
    ctx.File.Seek(e.Position);
    text = ReadTextToNul(ctx.File, e.Count);
}

// The lens's focal range and apertures with its features: eight bytes, the first and last holding feature
// flags, between them the focal lengths (two bytes each) and the largest
// apertures at both ends (one byte each, tenths), all as decimal digits
// written in hexadecimal ("DT 18-55mm F3.5-5.6 SAM").
struct LensFeature {
    // The bits this feature covers in the 16-bit flags, which are built with the first byte high
    // and the last byte low.
    uint16_t Mask;
    // True puts the name in front of the summary; false puts it after.
    bool Prefix;
    // Bit patterns within Mask and their labels. Unused slots stay zero with an empty label and
    // never match.
    std::array<std::pair<uint16_t, std::string_view>, 4> Names;
};
// In the order they join the text; a prefix goes before all that is there.
constexpr LensFeature kLensFeatures[] = {
    {0x4000, true, {{{0x4000, "PZ"}}}},
    {0x0300, true, {{{0x0100, "DT"}, {0x0200, "FE"}, {0x0300, "E"}}}},
    {0x00E0, false, {{{0x0020, "STF"}, {0x0040, "Reflex"}, {0x0060, "Macro"}, {0x0080, "Fisheye"}}}},
    {0x000C, false, {{{0x0004, "ZA"}, {0x0008, "G"}}}},
    {0x0003, false, {{{0x0001, "SSM"}, {0x0002, "SAM"}}}},
    {0x8000, false, {{{0x8000, "OSS"}}}},
    {0x2000, false, {{{0x2000, "LE"}}}},
    {0x0800, false, {{{0x0800, "II"}}}},
};

// The decimal number the nibbles spell, up to the first that is not a
// decimal digit.
uint32_t DecimalNibbles(uint32_t v, int nibbles) {
    // Reads nibbles from the highest down. For example, 0x0018 gives 0, 0, 1, 8 and so 18; 0x1A05
    // stops at A and gives 1; a first nibble above 9 gives 0.
    uint32_t n = 0;
    for (int i = nibbles - 1; i >= 0; --i) {
        const uint32_t d = (v >> (4 * i)) & 0xFu;
        if (d > 9) break;
        n = n * 10 + d;
    }
    return n;
}

// An aperture byte: the high nibble's number then the low one's, in tenths
// ("35" is F3.5, "B0" is F11).
double ApertureByte(uint8_t b) {
    // The low nibble's number is appended as one or two decimal digits. For example, 0x35 gives 35
    // tenths (F3.5), 0xB0 gives 110 tenths (F11) and 0x4A gives 4 then 10, or 410 tenths. 0x00
    // gives 0, which LensSummary treats as absent.
    const uint32_t high = b >> 4, low = b & 0xFu;
    return (high * (low > 9 ? 100 : 10) + low) / 10.0;
}

void LensSummary(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Any other count, or a short read, returns with text left as it came in.
    if (e.Count != 8) return;
    const std::string b = ValueBytes(ctx, e, 8);
    // ValueBytes can return fewer bytes when the file ends early, so the count is checked again
    // after reading.
    if (b.size() != 8) return;
    // Reads each byte as unsigned, so shifts and comparisons see 0 to 255 and never a negative
    // char.
    auto at = [&](size_t i) { return static_cast<uint8_t>(b[i]); };
    // Bytes 1–2 hold the short focal length and bytes 3–4 the long one, each read as four decimal
    // nibbles.
    const uint32_t shortFocal = DecimalNibbles(uint32_t{at(1)} << 8 | at(2), 4);
    const uint32_t longFocal = DecimalNibbles(uint32_t{at(3)} << 8 | at(4), 4);
    const double shortAperture = ApertureByte(at(5)), longAperture = ApertureByte(at(6));
    // A zero short focal or short aperture, or a long end below the short one, sends the bytes to
    // a hex dump instead. A zero long focal or long aperture stands for a single value and passes.
    if (shortFocal == 0 || shortAperture == 0 || (longFocal != 0 && longFocal < shortFocal) ||
        (longAperture != 0 && longAperture < shortAperture)) {
        // Dumps all eight bytes, including the flags.
        text = "Unknown (" + HexDump(b) + ")";
        return;
    }
    std::string summary = std::to_string(shortFocal);
    // A long focal equal to the short one, or zero, gives a single length such as "50mm".
    if (longFocal != 0 && longFocal != shortFocal) summary.append("-").append(std::to_string(longFocal));
    summary.append("mm F").append(GeneralText(shortAperture));
    if (longAperture != 0 && longAperture != shortAperture) summary.append("-").append(GeneralText(longAperture));
    // For example, bytes 01 00 18 00 55 35 56 02 give 18–55 mm, F3.5 to 5.6 and flags 0x0102,
    // producing "DT 18-55mm F3.5-5.6 SAM".
    const uint16_t flags = static_cast<uint16_t>(at(0) << 8 | at(7));
    for (const LensFeature& feature : kLensFeatures) {
        const uint16_t bits = flags & feature.Mask;
        if (bits == 0) continue;
        // Bits that match no label show as "Unknown(xxxx)". Examples are 0x00A0 under mask 0x00E0,
        // or both bits of 0x000C.
        std::string name = Fmt("Unknown(%04x)", bits);
        for (const auto& [value, label] : feature.Names)
            if (value == bits && !label.empty()) name = std::string(label);
        // Each prefix goes in front of what is there, so a later prefix ends up first: flags
        // 0x4300 put "E PZ" before the focal range. Suffixes join in table order, so "G" comes
        // before "SAM" and "OSS".
        if (feature.Prefix) {
            name += ' ';
            summary.insert(0, name);
        } else {
            summary += ' ';
            summary += name;
        }
    }
    text = summary;
}

// Key rows: quality, white balance, focus and release modes, stabilisation,
// creative style, lens and serial number; every other new row is secondary.
constexpr NoteTag kSonyAdded[] = {
    {0x0010, "カメラ情報", 0, nullptr, true},
    {0x0020, "フォーカス情報", 0, nullptr, true},
    {0x0102, "画質モード", kLong, FromTable<kQuality>},
    {0x0104, "フラッシュ露出補正", 0, nullptr, true},
    {0x0105, "テレコンバーター", 0, nullptr, true},
    {0x0112, "ホワイトバランスの微調整", 0, nullptr, true},
    {0x0114, "カメラ設定", 0, nullptr, true},
    {0x0115, "ホワイトバランス", kLong, FromTable<kWhiteBalance>},
    {0x0116, "追加情報", 0, nullptr, true},
    {0x1000, "マルチバースト", kUndefined, ByteDump, true},
    {0x1001, "マルチバーストの画像幅", 0, nullptr, true},
    {0x1002, "マルチバーストの画像高さ", 0, nullptr, true},
    {0x1003, "パノラマ", 0, nullptr, true},
    {0x2001, "プレビュー画像", kUndefined, NotePreview, true},
    {0x2002, "レーティング", 0, nullptr, true},
    {0x2004, "コントラスト", 0, nullptr, true},
    {0x2005, "彩度", 0, nullptr, true},
    {0x2006, "シャープネス", 0, nullptr, true},
    {0x2007, "明るさ", 0, nullptr, true},
    {0x2008, "長秒時ノイズリダクション", 0, nullptr, true},
    {0x2009, "高感度ノイズリダクション", kShort, FromTable<kHighIsoNoiseReduction>, true},
    {0x200A, "オートHDR", 0, nullptr, true},
    {0x200B, "マルチショットNR", kLong, FromTable<kMultiFrameNoiseReduction>, true},
    {0x200E, "ピクチャーエフェクト", 0, nullptr, true},
    {0x200F, "美肌効果", 0, nullptr, true},
    {0x2010, "暗号化データ (2010)", 0, nullptr, true},
    {0x2011, "周辺光量補正", 0, nullptr, true},
    {0x2012, "倍率色収差補正", 0, nullptr, true},
    {0x2013, "歪曲収差補正", 0, nullptr, true},
    {0x2014, "ホワイトバランスシフト", 0, nullptr, true},
    {0x2016, "オートポートレートフレーミング", 0, nullptr, true},
    {0x2017, "フラッシュ動作", 0, nullptr, true},
    {0x201A, "電子先幕シャッター", 0, nullptr, true},
    {0x201B, "フォーカスモード", kByte, FocusModeByte},
    {0x201C, "フォーカスエリア設定", 0, nullptr, true},
    {0x201D, "フレキシブルスポットの位置", 0, nullptr, true},
    {0x201E, "選択したAFポイント", 0, nullptr, true},
    {0x2020, "使用したAFポイント", 0, nullptr, true},
    {0x2021, "AF追従", 0, nullptr, true},
    {0x2022, "像面AFで使用したポイント", 0, nullptr, true},
    {0x2023, "マルチショットNRの効果", 0, nullptr, true},
    {0x2026, "ホワイトバランスシフト (精密)", 0, nullptr, true},
    {0x2027, "フォーカス位置", 0, nullptr, true},
    {0x2028, "可変ローパスフィルター", 0, nullptr, true},
    {0x2029, "RAWファイルの種類", kShort, FromTable<kRawFileType>, true},
    {0x202B, "AWBの優先設定", 0, nullptr, true},
    {0x202C, "測光モード2", 0, nullptr, true},
    {0x202D, "露出基準調整", 0, nullptr, true},
    {0x202E, "画質モード2", 0, nullptr, true},
    {0x202F, "ピクセルシフト情報", 0, nullptr, true},
    {0x2031, "シリアル番号", kAscii, SonyText},
    {0x2032, "シャドウ", 0, nullptr, true},
    {0x2033, "ハイライト", 0, nullptr, true},
    {0x2034, "フェード", 0, nullptr, true},
    {0x2035, "シャープネスの範囲", 0, nullptr, true},
    {0x2036, "明瞭度", 0, nullptr, true},
    {0x2037, "フォーカス枠の大きさ", 0, nullptr, true},
    {0x2039, "JPEG/HEIF切替", 0, nullptr, true},
    {0x3000, "撮影情報", 0, nullptr, true},
    // The camera blocks of the older bodies, enciphered byte by byte; their
    // fields are not documented, so they are shown as stored.
    {0x9001, "暗号化データ (9001)", kUndefined, ByteDump, true},
    {0x9002, "暗号化データ (9002)", kUndefined, ByteDump, true},
    {0x9003, "暗号化データ (9003)", kUndefined, ByteDump, true},
    {0x9004, "暗号化データ (9004)", kUndefined, ByteDump, true},
    {0x9005, "暗号化データ (9005)", kUndefined, ByteDump, true},
    {0x9006, "暗号化データ (9006)", kUndefined, ByteDump, true},
    {0x9007, "暗号化データ (9007)", kUndefined, ByteDump, true},
    {0x9008, "暗号化データ (9008)", kUndefined, ByteDump, true},
    {0x9050, "暗号化データ (9050)", 0, nullptr, true},
    {0x9400, "暗号化データ (9400)", 0, nullptr, true},
    {0x9401, "暗号化データ (9401)", 0, nullptr, true},
    {0x9402, "暗号化データ (9402)", 0, nullptr, true},
    {0x9403, "暗号化データ (9403)", 0, nullptr, true},
    {0x9404, "暗号化データ (9404)", 0, nullptr, true},
    {0x9405, "暗号化データ (9405)", 0, nullptr, true},
    {0x9406, "暗号化データ (9406)", 0, nullptr, true},
    {0x940A, "暗号化データ (940A)", 0, nullptr, true},
    {0x940C, "暗号化データ (940C)", 0, nullptr, true},
    {0x940E, "暗号化データ (940E)", 0, nullptr, true},
    {0xB000, "ファイル形式", 0, nullptr, true},
    {0xB001, "機種ID", kShort, ModelName, true},
    {0xB020, "クリエイティブスタイル", kAscii, SonyText},
    {0xB021, "色温度", 0, nullptr, true},
    {0xB022, "カラーフィルター", 0, nullptr, true},
    {0xB023, "シーンモード", kLong, FromTable<kSceneMode>, true},
    {0xB024, "ゾーンマッチング", 0, nullptr, true},
    {0xB025, "Dレンジオプティマイザー", kLong, FromTable<kDynamicRangeOptimizer>, true},
    {0xB026, "手ぶれ補正", kLong, SignedFromTable<kStabilisation>},
    {0xB027, "レンズ", kLong, LensName},
    {0xB028, "Minolta形式の情報", 0, nullptr, true},
    {0xB029, "カラーモード", 0, nullptr, true},
    {0xB02A, "レンズの仕様", kUndefined | kByte, LensSummary, true},
    {0xB02B, "画像の大きさ", 0, nullptr, true},
    {0xB02C, "プレビュー画像の大きさ", 0, nullptr, true},
    {0xB040, "マクロ", 0, nullptr, true},
    {0xB041, "露出モード", 0, nullptr, true},
    {0xB042, "フォーカスモード (旧)", kShort, FromTable<kFocusModeOld>},
    {0xB043, "AFエリアモード", 0, nullptr, true},
    {0xB044, "AF補助光", 0, nullptr, true},
    {0xB047, "JPEG画質", 0, nullptr, true},
    {0xB048, "フラッシュレベル", 0, nullptr, true},
    {0xB049, "ドライブモード", kShort, FromTable<kReleaseMode>},
    {0xB04A, "連番", 0, nullptr, true},
    {0xB04B, "ブレ軽減", 0, nullptr, true},
    {0xB04E, "フォーカスモード (2)", kShort, FromTable<kFocusModeB04E>},
    {0xB04F, "Dレンジオプティマイザー (2)", 0, nullptr, true},
    {0xB050, "高感度ノイズリダクション (2)", 0, nullptr, true},
    {0xB052, "インテリジェントオート", 0, nullptr, true},
    {0xB054, "ホワイトバランス (2)", 0, nullptr, true},
};

// Built at compile time from kSony and kSonyAdded, with kSonyAdded's tags in ascending order.
// kSonyAdded lists 0x9001 to 0x9008 again with names. Rows ending in true are the secondary ones,
// and rows with type 0 and no rule give only a name.
constexpr auto kSonyExtended = ExtendNoteTags<kSony, kSonyAdded>();

}  // namespace

// The plain vocabulary holds only the PrintIM and byte-dump rows; the names come with the extended
// span.
std::span<const NoteTag> SonyNoteTags() noexcept { return kSony; }
std::span<const NoteTag> SonyExtendedNoteTags() noexcept { return kSonyExtended; }

}  // namespace varnel
