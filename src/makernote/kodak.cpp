// The Kodak Meta directories: special effects (code 22) and the others (23),
// walked in the byte order and from the base of the Meta segment's own TIFF
// header.
#include <string_view>

#include "core/sorted_table.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote.h"
#include "makernote/note_rules.h"
#include "makernote/note_values.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

constexpr ValueText kEffectType[] = {
    {0, "未適用"},   {1, "BLACK WHITE"}, {2, "SEPIA"},      {3, "ENHANCED CONTRAST"},       {4, "BACKLIGHT"},
    {5, "FLASHFACE"}, {6, "ILLUMANCE"},  {7, "TEXTURIZED/CANVAS"}, {8, "STAMP FOR COLORING BOOK"},
};
constexpr ValueText kBorderId[] = {{0, "不明"}, {1, "なし"}};
constexpr ValueText kBorderLocation[] = {{0, "不明"}, {1, "RECTANGULAR COORDINATES"}, {2, "MASK"}};
constexpr ValueText kBorderType[] = {{0, "不明"}, {1, "図形"}, {2, "写真"}};
constexpr ValueText kWatermarkType[] = {
    {0, "なし"}, {1, "日付"}, {2, "日付/時刻"}, {3, "不明"}, {4, "テキスト"}, {5, "ロゴ"},
};
static_assert(ValuesAscending(kEffectType) && ValuesAscending(kBorderId) &&
              ValuesAscending(kBorderLocation) && ValuesAscending(kBorderType) &&
              ValuesAscending(kWatermarkType));

// A text behind an eight-byte marker naming its character code: JIS and
// ASCII texts are taken as they stand, UNICODE texts as UTF-16 in the
// directory's byte order, any other text without its NUL bytes.
void EncodedText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    std::string marker = ReadRaw(ctx.File, 8);
    int64_t length = int64_t{e.Count} - 8;
    auto names = [&marker](std::string_view code) { return marker.find(code) != std::string::npos; };
    if (names("JIS") || names("ASCII"))
        text = ReadRaw(ctx.File, length);
    else if (names("UNICODE"))
        text = ctx.Intel ? ReadUnicodeLE(ctx.File, length) : ReadUnicodeBE(ctx.File, length);
    else
        text = ReadTextNoNul(ctx.File, length);
}

// The effect type: an encoded text, or a number from the table.
void EffectType(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    if (e.Type == 7)
        EncodedText(ctx, e, text);
    else
        FromTable<kEffectType>(ctx, e, text);
}

constexpr NoteTag kEffects[] = {
    {0x0000, "エフェクトバージョン", kUndefined | kByte, VersionOrText},
    {0x0001, "エフェクト名", kUndefined, EncodedText},
    {0x0002, "エフェクトの種類", kUndefined | kShort, EffectType},
};
static_assert(StrictlyAscending(kEffects, &NoteTag::Tag));

constexpr NoteTag kOther[] = {
    {0x0000, "Borders Version", kByte, DottedVersion},
    {0x0001, "Border Name", kUndefined, EncodedText},
    {0x0002, "Border ID", kLong, FromTable<kBorderId>},
    {0x0003, "Border Location", kShort, FromTable<kBorderLocation>},
    {0x0004, "Border Type", kShort, FromTable<kBorderType>},
    {0x0005, "Border Image Coordinates"},
    {0x0006, "Border Mask Compression"},
    {0x0007, "Border Mask"},
    {0x0008, "Watermark Type", kShort, FromTable<kWatermarkType>},
    {0x0009, "Watermark Logo File"},
    {0x000A, "Watermark Coordinates"},
};
static_assert(StrictlyAscending(kOther, &NoteTag::Tag));

}  // namespace

int32_t KodakMetaCode(const std::string& directoryName) noexcept {
    return directoryName == "KodakSpecialEffects IFD" ? maker::KodakMetaEffects : maker::KodakMetaOther;
}

std::span<const NoteTag> KodakMetaEffectsNoteTags() noexcept { return kEffects; }
std::span<const NoteTag> KodakMetaOtherNoteTags() noexcept { return kOther; }

}  // namespace varnel
