// Nikon maker notes: the older COOLPIX layout (code 5), and the headerless
// and embedded-header layouts (codes 6 and 27, keyed alike).
#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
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
constexpr ValueText kCoolpixColor[] = {{1, "カラー撮影"}, {2, "モノクロ撮影"}};
constexpr ValueText kCoolpixTone[] = {{0, "標準"}, {1, "BR+ "}, {2, "BR- "}, {3, "CONT+"}, {4, "CONT-"}};
constexpr ValueText kCoolpixWhiteBalance[] = {
    {0, "自動"}, {1, "プリセット"}, {2, "昼光"}, {3, "白熱電球"}, {4, "蛍光灯"}, {5, "曇天"}, {6, "スピードライト"},
};
constexpr ValueText kCoolpixConverter[] = {{1, "Fisheye Converter"}};
static_assert(ValuesAscending(kCoolpixQuality) && ValuesAscending(kCoolpixColor) &&
              ValuesAscending(kCoolpixTone) && ValuesAscending(kCoolpixWhiteBalance) &&
              ValuesAscending(kCoolpixConverter));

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
static_assert(StrictlyAscending(kCoolpix, &NoteTag::Tag), "COOLPIX tags sorted");

// ---- Headerless and embedded-header layouts --------------------------------

// The note version: in an Intel-order note the four bytes as one number in
// hexadecimal, in a Motorola-order note the bytes as text.
void Version(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ctx.Intel ? Fmt("%.4X", ReadLong(ctx.File, true)) : ReadRaw(ctx.File, e.Count);
    ctx.NoteModelText = text;
}

void IsoSetting(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    uint32_t mode = ReadWord(ctx.File, ctx.Intel);
    uint32_t sensitivity = ReadWord(ctx.File, ctx.Intel);
    if (sensitivity == 0) {
        text = "---";
        return;
    }
    text = std::to_string(sensitivity);
    if (mode == 1)
        text += Sj(" (増感あり)");
    else if (mode != 0)
        text += std::to_string(mode);
}

int32_t FirstSShort(NoteContext& ctx, const NoteEntry& e) {
    ctx.File.Seek(e.Position);
    return static_cast<int16_t>(ReadWord(ctx.File, ctx.Intel));
}

void Adjustment(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = SignedStep(FirstSShort(ctx, e));
}

void HueAdjustment(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    int32_t v = FirstSShort(ctx, e);
    text = std::to_string(v);
    if (v == 3) text += Sj(" (標準)");
}

// Lens range "18.0-70.0(mm)  F3.5-F4.5"; the long end and the apertures use
// the low 16 bits of their parts, and a zero long-end numerator counts as 10.
void Lens(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    Rational r[4];
    for (Rational& part : r) part = ReadRational(ctx.File, ctx.Intel);
    int32_t n = static_cast<int32_t>(r[0].Numerator), d = static_cast<int32_t>(r[0].Denominator);
    text.clear();
    if (d == 0) return;
    double shortEnd = static_cast<double>(n) / d;
    text = FixedText(shortEnd, 1) + "-";
    ctx.Result.LensShortFocal = shortEnd;
    auto low = [](uint32_t v) { return static_cast<double>(v & 0xFFFFu); };
    double longN = low(r[1].Numerator) == 0 ? 10 : low(r[1].Numerator);
    if (low(r[1].Denominator) != 0) {
        double longEnd = longN / low(r[1].Denominator);
        text += FixedText(longEnd, 1) + "(mm)";
        ctx.Result.LensLongFocal = longEnd;
    }
    if (low(r[2].Denominator) != 0)
        text += Fmt("  F%s-", FixedText(low(r[2].Numerator) / low(r[2].Denominator), 1).c_str());
    if (low(r[3].Denominator) != 0) text += Fmt("F%s", FixedText(low(r[3].Numerator) / low(r[3].Denominator), 1).c_str());
}

void FocusDistance(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    text = r.Numerator != 0 ? std::to_string(r.Numerator) + "/" + std::to_string(r.Denominator) + "(m)" : Sj("オフ");
}

constexpr ValueText kFocusMode[] = {{0, "シングルエリアAF"}, {1, "ダイナミックAF"}};
constexpr ValueText kFocusPoint[] = {{0, " (中央)"}, {1, " (上)"}, {2, " (下)"}, {3, " (左)"}, {4, " (右)"}};
static_assert(ValuesAscending(kFocusMode) && ValuesAscending(kFocusPoint));

// Two bytes: the area mode and the selected point.
void FocusArea(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    int8_t mode = static_cast<int8_t>(ReadByte(ctx.File));
    int8_t point = static_cast<int8_t>(ReadByte(ctx.File));
    text = (mode == 0 || mode == 1) ? ValueTableText(kFocusMode, mode) : std::to_string(mode);
    text += (point >= 0 && point <= 4) ? ValueTableText(kFocusPoint, point) : Fmt(",%d", point);
}

constexpr ValueText kShootingMode[] = {{0, "１コマ撮影"}, {1, "連続撮影"}, {2, "セルフタイマー"}};
static_assert(ValuesAscending(kShootingMode));

void ShootingMode(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    uint32_t v = e.Type == 1 ? ReadByte(ctx.File) : FirstValue(ctx, e);
    text = ValueTableText(kShootingMode, v);
}

struct Replacement {
    std::string_view From;
    std::string_view To;
};
constexpr Replacement kFinishes[] = {
    {"NORMAL", "標準"},           {"CUSTOM", "カスタマイズ"}, {"SHARP", "シャープに"},
    {"SOFT", "ソフトに"},         {"DIRECTPRINT", "ダイレクトプリント"},
    {"PORTRAIT", "人物きれい"},   {"VIVID", "鮮やかに"},      {"LANDSCAPE", "風景きれい"},
};

void Finish(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoBlank(ctx.File, e.Count);
    if (text.empty()) {
        text.assign(1, '-');
        return;
    }
    for (const Replacement& r : kFinishes)
        if (text == r.From) text = Sj(r.To);
}

void DigitalImageProgram(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoBlank(ctx.File, e.Count);
    if (text.empty()) text = Sj("オフ");
}

// A thumbnail directory or picture whose meaning depends on the note version.
void NikonThumbnail(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    int32_t v = static_cast<int32_t>(FirstValue(ctx, e));
    if (ctx.Code == maker::NikonD100) v = WrapOffset(int64_t{ctx.DirPos} + v - ctx.Base - 8);
    text = OffsetText(v);
    if (ctx.NoteModelText == "0200" || ctx.NoteModelText == "0101") {
        ctx.Result.ThumbIFDOffset = v;
    } else if (ctx.NoteModelText == "0100") {
        e.Name = Sj("サムネイル画像");
        text += Sj(" JPEG形式");
    }
}

void NikonPreview(NoteContext&, NoteEntry& e, std::string& text) noexcept {
    text = OffsetText(e.Offset) + Sj(" JPEG形式");
}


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
static_assert(StrictlyAscending(kNikon, &NoteTag::Tag), "Nikon tags sorted");

}  // namespace

std::span<const NoteTag> NikonCoolpixNoteTags() noexcept { return kCoolpix; }
std::span<const NoteTag> NikonNoteTags() noexcept { return kNikon; }

}  // namespace varnel
