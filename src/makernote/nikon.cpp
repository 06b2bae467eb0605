// Nikon maker notes: the older COOLPIX layout (code 5), and the headerless
// and embedded-header layouts (codes 6 and 27, keyed alike).
#include <algorithm>
#include <optional>
#include <utility>

#include "core/directory_entry.h"
#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/extended_table.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/nikon_cipher.h"
#include "makernote/nikon_lenses.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

// ---- COOLPIX, older layout -------------------------------------------------

constexpr ValueText kCoolpixQuality[] = {
    {1, "VGA BASIC "},   {2, "VGA NORMAL "},  {3, "VGA FINE"},   {4, "XGA BASIC"},
    {5, "XGA NORMAL"},   {6, "XGA FINE"},     {10, "UVGA BASIC "}, {11, "UVGA NORMAL "},
    {12, "UXGA FINE"},   {20, "HI(UNCOMPRESS) "},
};
// Each ValueText table maps a stored number to its display text, and the rows below name a table
// through FromTable; a number a table does not list is left to FromTable's own handling.
constexpr ValueText kCoolpixColor[] = {{1, "カラー撮影"}, {2, "モノクロ撮影"}};
constexpr ValueText kCoolpixTone[] = {{0, "標準"}, {1, "BR+ "}, {2, "BR- "}, {3, "CONT+"}, {4, "CONT-"}};
constexpr ValueText kCoolpixWhiteBalance[] = {
    {0, "自動"}, {1, "プリセット"}, {2, "昼光"}, {3, "白熱電球"}, {4, "蛍光灯"}, {5, "曇天"}, {6, "スピードライト"},
};
constexpr ValueText kCoolpixConverter[] = {{1, "Fisheye Converter"}};
// The check fails the build when a table's values are not in ascending order, so a new row must go
// in its numeric place.
static_assert(ValuesAscending(kCoolpixQuality) && ValuesAscending(kCoolpixColor) &&
              ValuesAscending(kCoolpixTone) && ValuesAscending(kCoolpixWhiteBalance) &&
              ValuesAscending(kCoolpixConverter));

// Rows hold the tag, its name, the accepted value type, the formatter and an optional flag; no row
// here sets the flag, which in these tables marks a secondary row. A type of 0 with a null
// formatter leaves the entry to the generic handling, and a row with an empty name still formats
// its value.
constexpr NoteTag kCoolpix[] = {
    {0x0003, "撮影モード", kShort, FromTable<kCoolpixQuality>},
    {0x0004, "カラーモード", kShort, FromTable<kCoolpixColor>},
    {0x0005, "階調補正", kShort, FromTable<kCoolpixTone>},
    {0x0007, "ホワイトバランス", kShort, FromTable<kCoolpixWhiteBalance>},
    {0x0008, "フォーカス", 0, nullptr},
    {0x000A, "デジタルズーム", kRational, DigitalZoomRatio},
    {0x000B, "コンバーター", kShort, FromTable<kCoolpixConverter>},
    {0x0F00, {}, kLong, FirstHexLong},
};
// Strict order also rejects a tag listed twice.
static_assert(StrictlyAscending(kCoolpix, &NoteTag::Tag), "COOLPIX tags sorted");

// ---- Headerless and embedded-header layouts --------------------------------

// The note version: in an Intel-order note the four bytes as one number in
// hexadecimal, in a Motorola-order note the bytes as text.
void Version(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The text is kept in ctx.NoteModelText, which NikonThumbnail compares with "0200", "0101" and
    // "0100", so it has to be set before the thumbnail entry is formatted. For example, Intel
    // bytes 00 02 00 00 read as the long 0x00000200 and print as "0200".
    ctx.File.Seek(e.Position);
    text = ctx.Intel ? Fmt("%.4X", ReadLong(ctx.File, true)) : ReadRaw(ctx.File, e.Count);
    ctx.NoteModelText = text;
}

// Two 16-bit words in the note's byte order: the mode first, then the sensitivity.
void IsoSetting(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    uint32_t mode = ReadWord(ctx.File, ctx.Intel);
    uint32_t sensitivity = ReadWord(ctx.File, ctx.Intel);
    // A zero sensitivity prints "---" whatever the mode.
    if (sensitivity == 0) {
        text = "---";
        return;
    }
    // With mode 1 and sensitivity 200 the text is "200" followed by the marked suffix; mode 0 adds
    // nothing.
    text = std::to_string(sensitivity);
    if (mode == 1)
        text += Sj(" (増感あり)");
    else if (mode != 0)
        text += std::to_string(mode);
}

// Reads the first 16-bit value and reinterprets it as signed, so a stored 0xFFFE yields -2.
int32_t FirstSShort(NoteContext& ctx, const NoteEntry& e) {
    ctx.File.Seek(e.Position);
    return static_cast<int16_t>(ReadWord(ctx.File, ctx.Intel));
}

// Shared by the white-balance adjustment and the saturation rows; SignedStep decides the sign and
// the wording.
void Adjustment(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = SignedStep(FirstSShort(ctx, e));
}

// Only the value 3 gets the "standard" label; every other value prints as a bare decimal.
void HueAdjustment(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    int32_t v = FirstSShort(ctx, e);
    text = std::to_string(v);
    if (v == 3) text += Sj(" (標準)");
}

// Lens range "18.0-70.0(mm)  F3.5-F4.5"; the long end and the apertures use
// the low 16 bits of their parts, and a zero long-end numerator counts as 10.
void Lens(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Four rationals in order: short focal end, long focal end, aperture at the short end,
    // aperture at the long end.
    ctx.File.Seek(e.Position);
    Rational r[4];
    for (Rational& part : r) part = ReadRational(ctx.File, ctx.Intel);
    // Only the short end uses the full 32 bits, cast to signed; a zero denominator leaves the text
    // empty and stores neither focal length in the result.
    int32_t n = static_cast<int32_t>(r[0].Numerator), d = static_cast<int32_t>(r[0].Denominator);
    text.clear();
    if (d == 0) return;
    double shortEnd = static_cast<double>(n) / d;
    text = FixedText(shortEnd, 1) + "-";
    ctx.Result.LensShortFocal = shortEnd;
    // The later parts keep only the low 16 bits of each numerator and denominator, so 70/1 reads
    // as 70/1 but 0x10046/1 also reads as 70/1.
    auto low = [](uint32_t v) { return static_cast<double>(v & 0xFFFFu); };
    // A zero long-end numerator becomes 10, so 0/1 prints as 10.0(mm).
    double longN = low(r[1].Numerator) == 0 ? 10 : low(r[1].Numerator);
    // A zero long-end denominator omits the long end and "(mm)", leaving the text ending in "-",
    // and LensLongFocal stays unset.
    if (low(r[1].Denominator) != 0) {
        double longEnd = longN / low(r[1].Denominator);
        text += FixedText(longEnd, 1) + "(mm)";
        ctx.Result.LensLongFocal = longEnd;
    }
    // Each aperture is printed only when its denominator is non-zero; 35/10 and 45/10 give "
    // F3.5-F4.5".
    if (low(r[2].Denominator) != 0)
        text += Fmt("  F%s-", FixedText(low(r[2].Numerator) / low(r[2].Denominator), 1).c_str());
    if (low(r[3].Denominator) != 0) text += Fmt("F%s", FixedText(low(r[3].Numerator) / low(r[3].Denominator), 1).c_str());
}

// The fraction is printed unreduced, so 3/2 becomes "3/2(m)"; a zero numerator shows the "off"
// text whatever the denominator.
void FocusDistance(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    text = r.Numerator != 0 ? std::to_string(r.Numerator) + "/" + std::to_string(r.Denominator) + "(m)" : Sj("オフ");
}

constexpr ValueText kFocusMode[] = {{0, "シングルエリアAF"}, {1, "ダイナミックAF"}};
constexpr ValueText kFocusPoint[] = {{0, " (中央)"}, {1, " (上)"}, {2, " (下)"}, {3, " (左)"}, {4, " (右)"}};
static_assert(ValuesAscending(kFocusMode) && ValuesAscending(kFocusPoint));

// Two bytes: the area mode and the selected point.
void FocusArea(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Both bytes are read as signed, so 0xFF becomes -1 and falls outside the table ranges.
    ctx.File.Seek(e.Position);
    int8_t mode = static_cast<int8_t>(ReadByte(ctx.File));
    int8_t point = static_cast<int8_t>(ReadByte(ctx.File));
    // Mode 0 or 1 comes from kFocusMode, any other mode prints as a decimal; a point from 0 to 4
    // adds its label, any other point adds ",N". Mode 2 with point 7 therefore prints "2,7".
    text = (mode == 0 || mode == 1) ? ValueTableText(kFocusMode, mode) : std::to_string(mode);
    text += (point >= 0 && point <= 4) ? ValueTableText(kFocusPoint, point) : Fmt(",%d", point);
}

constexpr ValueText kShootingMode[] = {{0, "１コマ撮影"}, {1, "連続撮影"}, {2, "セルフタイマー"}};
static_assert(ValuesAscending(kShootingMode));

void ShootingMode(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    // A BYTE entry (type 1) is read as one byte at the value position; any other accepted type
    // goes through FirstValue.
    uint32_t v = e.Type == 1 ? ReadByte(ctx.File) : FirstValue(ctx, e);
    text = ValueTableText(kShootingMode, v);
}

// A pair for whole-string substitution of the finish text.
struct Replacement {
    std::string_view From;
    std::string_view To;
};
constexpr Replacement kFinishes[] = {
    {"NORMAL", "標準"},           {"CUSTOM", "カスタマイズ"}, {"SHARP", "シャープに"},
    {"SOFT", "ソフトに"},         {"DIRECTPRINT", "ダイレクトプリント"},
    {"PORTRAIT", "人物きれい"},   {"VIVID", "鮮やかに"},      {"LANDSCAPE", "風景きれい"},
};

// Empty text becomes "-"; otherwise a text that matches a From exactly and case-sensitively is
// replaced by its translation, and any other text is kept as read.
void Finish(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoBlank(ctx.File, e.Count);
    if (text.empty()) {
        text.assign(1, '-');
        return;
    }
    // A replaced text is converted by Sj and no longer equals any ASCII From, so at most one
    // replacement takes effect.
    for (const Replacement& r : kFinishes)
        if (text == r.From) text = Sj(r.To);
}

// An empty value shows the "off" text; any other text is shown unchanged.
void DigitalImageProgram(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoBlank(ctx.File, e.Count);
    if (text.empty()) text = Sj("オフ");
}

// A thumbnail directory or picture whose meaning depends on the note version.
void NikonThumbnail(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The stored offset, taken as signed 32 bits.
    int32_t v = static_cast<int32_t>(FirstValue(ctx, e));
    // For the NikonD100 code the offset is shifted by the directory position less the base and
    // eight bytes, then passed through WrapOffset.
    if (ctx.Code == maker::NikonD100) v = WrapOffset(int64_t{ctx.DirPos} + v - ctx.Base - 8);
    text = OffsetText(v);
    // Versions "0200" and "0101" record the offset as the thumbnail directory in the result;
    // version "0100" renames the entry to a thumbnail picture and marks it as JPEG; any other
    // version only shows the offset.
    if (ctx.NoteModelText == "0200" || ctx.NoteModelText == "0101") {
        ctx.Result.ThumbIFDOffset = v;
    } else if (ctx.NoteModelText == "0100") {
        e.Name = Sj("サムネイル画像");
        text += Sj(" JPEG形式");
    }
}

// Shows the entry's value offset as it stands, with no rebasing.
void NikonPreview(NoteContext&, NoteEntry& e, std::string& text) noexcept {
    text = OffsetText(e.Offset) + Sj(" JPEG形式");
}


// Only the thumbnail-directory row sets the secondary flag; rows with an empty name keep their tag
// and dump their bytes.
constexpr NoteTag kNikon[] = {
    {0x0001, "データバージョン", kUndefined, Version},
    {0x0002, "ISO設定", kShort, IsoSetting},
    {0x0003, "カラーモード", 0, nullptr},
    {0x0004, "画質モード", 0, nullptr},
    {0x0005, "ホワイトバランス", 0, nullptr},
    {0x0006, "輪郭の強調", 0, nullptr},
    {0x0007, "フォーカスモード", 0, nullptr},
    {0x0008, "フラッシュモード", 0, nullptr},
    {0x000B, "ホワイトバランス補正値", kSShort, Adjustment},
    {0x000D, {}, kUndefined, ByteDump},
    {0x000E, {}, kUndefined, ByteDump},
    {0x000F, "ISOMode", 0, nullptr},
    {0x0011, "サムネイル情報 IFD", kLong, NikonThumbnail, true},
    {0x0012, {}, kUndefined, ByteDump},
    {0x0080, "画像モード", 0, nullptr},
    {0x0081, "階調補正", 0, nullptr},
    {0x0082, "レンズコンバーター", 0, nullptr},
    {0x0084, "レンズ情報", kRational, Lens},
    {0x0085, "マニュアルフォーカス距離", kRational, FocusDistance},
    {0x0086, "デジタルズーム", 0, nullptr},
    {0x0088, "フォーカスエリア", kUndefined, FocusArea},
    {0x0089, "動作モード", kByte | kShort, ShootingMode},
    {0x008B, {}, kUndefined, ByteDump},
    {0x008D, "色空間情報", 0, nullptr},
    {0x008F, "シーンモード", 0, nullptr},
    {0x0092, "色相補正値", kSShort, HueAdjustment},
    {0x0094, "彩度補正", kSShort, Adjustment},
    {0x0095, "ノイズ除去", 0, nullptr},
    {0x0098, {}, kUndefined, ByteDump},
    {0x00A5, "差し引き撮影回数", 0, nullptr},
    {0x00A6, "削除回数", 0, nullptr},
    {0x00A7, "撮影回数", 0, nullptr},
    {0x00A9, "仕上がり設定", kAscii, Finish},
    {0x00AB, "デジタルイメージプログラム", kAscii, DigitalImageProgram},
    {0x0100, "サムネイル情報", kUndefined, NikonPreview},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
};
// Same rule as the COOLPIX table; a misplaced or repeated tag stops the build.
static_assert(StrictlyAscending(kNikon, &NoteTag::Tag), "Nikon tags sorted");

// The extended vocabulary: the newer tags of the current note.

// A block that starts with its four-digit version ("0204"): the version, and
// whether the camera enciphered the rest (versions from 0200 on, as the
// shot-information, colour-balance and lens-data blocks of newer bodies are;
// lens data of version 0201 and later likewise).
void VersionedBlock(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The first four bytes of the value are the version; anything other than four decimal digits
    // leaves the text as the caller formatted it.
    const std::string version = ValueBytes(ctx, e, 4);
    const bool digits = version.size() == 4 && std::all_of(version.begin(), version.end(), [](char c) {
                            return c >= '0' && c <= '9';
                        });
    if (!digits) return;  // keep the generic text
    // The versions are compared as strings, which orders correctly because all of them are exactly
    // four digits: "0204" >= "0200" holds, "0199" does not. Lens data (0x0098) uses the higher
    // threshold "0201", so lens data version "0200" counts as plain.
    const bool enciphered = version >= (e.Tag == 0x0098 ? "0201" : "0200");
    text = Sj("版 ") + version + (enciphered ? Sj(" (暗号化)") : std::string()) + " " + OffsetText(e.Offset);
}

// Where the lens ID's first seven bytes lie in the lens data, by version;
// the versions from 0201 to 0203 are enciphered from their fifth byte on.
int LensIdStart(const std::string& version) {
    // Any version not listed, such as "0204", yields -1 and no lens lookup follows.
    if (version == "0100") return 6;
    if (version == "0101" || version == "0201" || version == "0202" || version == "0203") return 11;
    return -1;
}
// The first four bytes, the version, are never enciphered; deciphering starts from this index.
constexpr int kLensCipherStart = 4;

// The keys of the note's enciphered blocks: the serial number (0x001D), when
// it is a decimal number, and the shutter count (0x00A7).  Read from the
// note's own directory, since the shutter count follows the blocks.
std::optional<std::pair<uint32_t, uint32_t>> CipherKeys(NoteContext& ctx) noexcept {
    // The note's directory is read again from its own position, up to 500 entries, whatever entry
    // is being formatted.
    const TiffDirectory dir(ctx.File, ctx.Intel, ctx.Origin, ctx.DirPos);
    std::optional<uint32_t> serial, count;
    for (uint32_t i = 0; i < std::min<uint32_t>(dir.WholeEntries(), 500); ++i) {
        const TiffEntry entry = dir.Entry(i);
        if (entry.Tag == 0x001D && entry.Type == 2) {
            ctx.File.Seek(entry.ValuePos);
            // At most 64 bytes are read as the serial text; an empty or non-digit serial ends the
            // search at once with no keys.
            const std::string text = ReadTextToNul(ctx.File, std::min<uint32_t>(entry.Count, 64));
            if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
            uint32_t low = 0;  // only the lowest byte of the number counts
            // Reducing modulo 256 at every step gives the same byte as the full number: "300" goes
            // 3, 30, then 300 & 0xFF = 44.
            for (char c : text) low = (low * 10 + static_cast<uint32_t>(c - '0')) & 0xFFu;
            serial = low;
        } else if (entry.Tag == 0x00A7 && entry.Type == 4 && entry.Count == 1) {
            count = entry.FieldValue;
        }
    }
    // Both keys are required; either one missing means the enciphered blocks cannot be read.
    if (!serial || !count) return std::nullopt;
    return std::pair{*serial, *count};
}

// The lens named by the lens data: its first seven ID bytes pick the rows of
// the lens table whatever the eighth (the lens type), one name when they
// agree.  Enciphered data is deciphered with the note's keys first.
std::string LensFromData(NoteContext& ctx, NoteEntry& e, const std::string& version) {
    const int start = LensIdStart(version);
    if (start < 0) return {};
    // Exactly start + 7 bytes are needed, the version included; a shorter value returns no name.
    std::string bytes = ValueBytes(ctx, e, static_cast<uint32_t>(start + 7));
    if (bytes.size() < static_cast<size_t>(start + 7)) return {};
    if (version >= "0201") {
        const auto keys = CipherKeys(ctx);
        if (!keys) return {};
        // The version bytes are kept and the rest is deciphered as one run with the serial byte
        // and the shutter count.
        bytes = bytes.substr(0, kLensCipherStart) +
                NikonDecipher(std::string_view(bytes).substr(kLensCipherStart), keys->first, keys->second);
    }
    // The seven ID bytes form a big-endian 56-bit prefix, for example 01 02 03 04 05 06 07 gives
    // 0x01020304050607.
    uint64_t prefix = 0;
    for (int i = 0; i < 7; ++i) prefix = (prefix << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(start + i)]);
    const std::span<const NikonLens> lenses = NikonLenses();
    // Shifting the prefix left by eight gives the smallest full ID with that prefix, so
    // lower_bound finds the first row for any lens type; this relies on the table being sorted by
    // Id.
    auto it = std::lower_bound(lenses.begin(), lenses.end(), prefix << 8,
                               [](const NikonLens& lens, uint64_t id) { return lens.Id < id; });
    std::string name;
    // Every row sharing the prefix must carry the same name; if any two differ, no name is
    // returned.
    for (; it != lenses.end() && (it->Id >> 8) == prefix; ++it) {
        if (name.empty())
            name = it->Name;
        else if (name != it->Name)
            return {};  // the lens type would decide; not read here
    }
    return name;
}

// The lens data block: its version, and the lens by name.
void LensData(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Formats the version text first; when that is left generic, the version has no known ID
    // position and the lookup returns nothing.
    VersionedBlock(ctx, e, text);
    const std::string version = ValueBytes(ctx, e, 4);
    const std::string lens = LensFromData(ctx, e, version);
    // A found lens wraps the version text, giving "<lens> (<version text>)"; without a match the
    // version text stays alone.
    if (!lens.empty()) text = Sj(lens) + " (" + text + ")";
}

// The lens type bits: "MF", "D", "G", "VR" and the others, joined.
void LensTypeBits(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Bit 0 is "MF" up to bit 7 "AF-P"; names join in bit order separated by single spaces.
    static constexpr std::string_view kBits[] = {"MF", "D", "G", "VR", "1", "FT-1", "E", "AF-P"};
    // An empty value reads as 0, which shows as "AF".
    const uint32_t v = ValueBytes(ctx, e, 1).empty() ? 0 : static_cast<uint8_t>(ValueBytes(ctx, e, 1)[0]);
    text.clear();
    for (int bit = 0; bit < 8; ++bit) {
        if ((v & (1u << bit)) == 0) continue;
        if (!text.empty()) text += " ";
        text += kBits[bit];
    }
    if (text.empty()) text = "AF";
    // "D " can always be found here because bit 2 ("G") follows bit 1 in the joined text: 0x0E
    // gives "D G VR", then "G VR".
    if ((v & 0x06) == 0x06) text.erase(text.find("D "), 2);  // a G lens also sets the D bit
}

constexpr ValueText kColourSpace[] = {{1, "sRGB"}, {2, "AdobeRGB"}};
constexpr ValueText kActiveDLighting[] = {
    {0, "オフ"}, {1, "弱め"}, {3, "標準"}, {5, "強め"}, {7, "より強め"}, {8, "より強め1"}, {9, "より強め2"},
    {10, "より強め3"}, {11, "より強め4"}, {65535, "オート"},
};
constexpr ValueText kVignetteControl[] = {{0, "オフ"}, {1, "弱め"}, {3, "標準"}, {5, "強め"}};
constexpr ValueText kHighIsoNoiseReduction[] = {
    {0, "オフ"}, {1, "最小"}, {2, "弱め"}, {3, "やや弱め"}, {4, "標準"}, {5, "やや強め"}, {6, "強め"},
};
constexpr ValueText kFlashFired[] = {
    {0, "発光せず"}, {1, "発光 (マニュアル)"}, {3, "充電未完了"}, {7, "発光 (外部)"},
    {8, "発光 (コマンダーモード)"}, {9, "発光 (TTL)"}, {18, "発光 (LED)"},
};
constexpr ValueText kNefCompression[] = {
    {1, "ロスあり (1)"}, {2, "非圧縮"}, {3, "ロスレス"}, {4, "ロスあり (2)"}, {5, "ストライプ"},
    {6, "非圧縮 (縮小)"}, {7, "非圧縮 (12ビット)"}, {8, "小サイズ"}, {9, "ロスあり (3)"}, {10, "高効率"},
    {11, "高効率★"},
};
constexpr ValueText kAutoBracketRelease[] = {{0, "なし"}, {1, "オートレリーズ"}, {2, "マニュアルレリーズ"}};
constexpr ValueText kDateStamp[] = {{0, "オフ"}, {1, "日付と時刻"}, {2, "日付"}, {3, "日付カウンター"}};
// All the extended value tables must be in ascending order, checked at build time.
static_assert(ValuesAscending(kColourSpace) && ValuesAscending(kActiveDLighting) &&
              ValuesAscending(kVignetteControl) && ValuesAscending(kHighIsoNoiseReduction) &&
              ValuesAscending(kFlashFired) && ValuesAscending(kNefCompression) && ValuesAscending(kDateStamp) &&
              ValuesAscending(kAutoBracketRelease));

// Trailing spaces are trimmed, so a value padded out to its full count shows without them.
void NikonText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNulToSpace(ctx.File, e.Count);
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

// Key rows: lens, serial number, picture control, active D-Lighting, the
// shutter counts and stabilisation; every other new row is secondary.
constexpr NoteTag kNikonAdded[] = {
    {0x0009, "フラッシュの種類", kAscii, NikonText, true},
    {0x000C, "WB R/Bレベル", 0, nullptr, true},
    {0x000D, "プログラムシフト", kUndefined, ByteDump, true},
    {0x000E, "露出差", kUndefined, ByteDump, true},
    {0x0010, "データダンプ", 0, nullptr, true},
    {0x0012, "フラッシュ露出補正", kUndefined, ByteDump, true},
    {0x0013, "ISO感度設定", 0, nullptr, true},
    {0x0014, "カラーバランスA", 0, nullptr, true},
    {0x0016, "画像の境界", 0, nullptr, true},
    {0x0017, "外部フラッシュ露出補正", 0, nullptr, true},
    {0x0018, "フラッシュブラケットの値", 0, nullptr, true},
    {0x0019, "露出ブラケットの値", 0, nullptr, true},
    {0x001A, "画像処理", kAscii, NikonText, true},
    {0x001B, "クロップ高速", 0, nullptr, true},
    {0x001C, "露出の調整", 0, nullptr, true},
    {0x001D, "シリアル番号", kAscii, NikonText},
    {0x001E, "色空間", kShort, FromTable<kColourSpace>, true},
    {0x001F, "VR情報", kUndefined, VersionedBlock},
    {0x0020, "画像認証", kByte, FromTable<kOffOn>, true},
    {0x0021, "顔検出", 0, nullptr, true},
    {0x0022, "アクティブD-ライティング", kShort, FromTable<kActiveDLighting>},
    {0x0023, "ピクチャーコントロール", kUndefined, VersionedBlock},
    {0x0024, "ワールドタイム", 0, nullptr, true},
    {0x0025, "ISO情報", 0, nullptr, true},
    {0x002A, "ヴィネットコントロール", kShort, FromTable<kVignetteControl>, true},
    {0x002B, "歪み補正情報", kUndefined, VersionedBlock, true},
    {0x0034, "シャッター方式", 0, nullptr, true},
    {0x0035, "HDR情報", kUndefined, VersionedBlock, true},
    {0x0037, "メカシャッターの回数"},
    {0x0039, "位置情報", kUndefined, VersionedBlock, true},
    {0x003D, "黒レベル", 0, nullptr, true},
    {0x003F, "ホワイトバランスの微調整", 0, nullptr, true},
    {0x0045, "切り抜き範囲", 0, nullptr, true},
    {0x004E, "カメラ設定", 0, nullptr, true},
    {0x004F, "オート時の色温度", 0, nullptr, true},
    {0x0083, "レンズの種類", kByte, LensTypeBits},
    {0x0087, "フラッシュの発光", kByte, FromTable<kFlashFired>, true},
    {0x008A, "オートブラケットのレリーズ", kShort, FromTable<kAutoBracketRelease>, true},
    {0x008B, "レンズのF値段数", kUndefined, ByteDump, true},
    {0x008C, "コントラストカーブ", 0, nullptr, true},
    {0x0090, "光源", kAscii, NikonText, true},
    {0x0091, "撮影情報", kUndefined, VersionedBlock, true},
    {0x0093, "NEF圧縮", kShort, FromTable<kNefCompression>, true},
    {0x0096, "NEF線形化テーブル", 0, nullptr, true},
    {0x0097, "カラーバランス", kUndefined, VersionedBlock, true},
    {0x0098, "レンズデータ", kUndefined, LensData},
    {0x0099, "RAW画像の中心", 0, nullptr, true},
    {0x009A, "センサーの画素サイズ", 0, nullptr, true},
    {0x009C, "シーンアシスト", kAscii, NikonText, true},
    {0x009D, "日付写し込み", kShort, FromTable<kDateStamp>, true},
    {0x009E, "編集履歴", 0, nullptr, true},
    {0x00A0, "シリアル番号 (2)", kAscii, NikonText},
    {0x00A2, "画像データのサイズ", 0, nullptr, true},
    {0x00A8, "フラッシュ情報", kUndefined, VersionedBlock, true},
    {0x00AA, "彩度", kAscii, NikonText, true},
    {0x00AC, "手ぶれ補正", kAscii, NikonText},
    {0x00AD, "AFの反応", kAscii, NikonText, true},
    {0x00B0, "多重露出", kUndefined, VersionedBlock, true},
    {0x00B1, "高感度ノイズ低減", kShort, FromTable<kHighIsoNoiseReduction>, true},
    {0x00B3, "調色効果", kAscii, NikonText, true},
    {0x00B6, "電源を入れた日時", 0, nullptr, true},
    {0x00B7, "AF情報2", kUndefined, VersionedBlock, true},
    {0x00B8, "ファイル情報", kUndefined, VersionedBlock, true},
    {0x00B9, "AF微調節", 0, nullptr, true},
    {0x00BB, "編集情報", kUndefined, VersionedBlock, true},
    {0x00BD, "ピクチャーコントロール (2)", kUndefined, VersionedBlock},
    {0x00BF, "サイレント撮影", kShort, FromTable<kOffOn>, true},
    {0x00C3, "気圧計情報", 0, nullptr, true},
    {0x0E01, "Capture編集データ", 0, nullptr, true},
    {0x0E09, "Captureのバージョン", kAscii, NikonText, true},
    {0x0E0E, "Capture編集データの位置", 0, nullptr, true},
    {0x0E10, "スキャン情報 IFD", 0, nullptr, true},
    {0x0E13, "Capture編集の版", 0, nullptr, true},
    {0x0E1D, "ICCプロファイル", 0, nullptr, true},
    {0x0E1E, "Capture出力", 0, nullptr, true},
    {0x0E22, "NEFのビット深度", 0, nullptr, true},
};

// Built at compile time from both tables; tags such as 0x000D, 0x000E, 0x0012, 0x008B and 0x0098
// appear in both with different rows, so the way ExtendNoteTags settles a shared tag decides which
// row the extended vocabulary uses.
constexpr auto kNikonExtended = ExtendNoteTags<kNikon, kNikonAdded>();

}  // namespace

// Each accessor returns a span over a constexpr array with static storage, so the span stays valid
// for the whole program.
std::span<const NoteTag> NikonCoolpixNoteTags() noexcept { return kCoolpix; }
std::span<const NoteTag> NikonNoteTags() noexcept { return kNikon; }
std::span<const NoteTag> NikonExtendedNoteTags() noexcept { return kNikonExtended; }

}  // namespace varnel
