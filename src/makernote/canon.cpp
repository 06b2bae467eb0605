// Canon maker notes (code 8): labels and value rules of the directory
// entries.  The settings arrays and custom functions are decoded by
// canon_settings.
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/canon_settings.h"
#include "makernote/maker_tables.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

// Image type: read without blanks; it also names the camera for the custom
// functions that follow.
void ImageType(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoBlank(ctx.File, e.Count);
    ctx.NoteModelText = text;
}

void OwnerName(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextToNul(ctx.File, e.Count);
}

// A settings array: its items come from the array decoder, the entry itself
// is not listed.
void SettingsArray(NoteContext& ctx, NoteEntry& e, std::string&) noexcept {
    e.Name.clear();
    try {
        DecodeCanonSettings(ctx.File, ctx.Intel, ctx.Result, static_cast<int32_t>(e.Count), e.Key,
                            static_cast<int32_t>(e.Position));
    } catch (...) {
    }
}

void Words(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = HexWords(ReadValues(ctx, e, 2, e.Count));
}

// Custom functions: the words in hexadecimal, listed after the functions.
void CustomFunctions(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    Words(ctx, e, text);
    try {
        DecodeCanonCustomFunctions(ctx.File, ctx.Intel, ctx.NoteModelText, ctx.Result,
                                   static_cast<int32_t>(e.Count), static_cast<int32_t>(e.Position));
    } catch (...) {
    }
}

void ValueOffsetText(NoteContext&, NoteEntry& e, std::string& text) noexcept { text = OffsetText(e.Offset); }

void Kelvin(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = std::to_string(FirstValue(ctx, e)) + "K";
}

constexpr ValueText kDevelopParameters[] = {
    {1, "標準"},
    {2, "AdobeRGB"},
    {3, "セピア"},
};
static_assert(ValuesAscending(kDevelopParameters));

void DevelopParameters(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = ValueTableText(kDevelopParameters, FirstValue(ctx, e));
}

// "0012-00005": the high 16 bits in hexadecimal, the low 16 bits in decimal.
void SerialNumber(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    uint32_t v = FirstValue(ctx, e);
    text = Fmt("%04X-%.05d", v >> 16, static_cast<int>(v & 0xFFFFu));
}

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
static_assert(StrictlyAscending(kCanon, &NoteTag::Tag), "Canon tags sorted");

}  // namespace

std::span<const NoteTag> CanonNoteTags() noexcept { return kCanon; }

}  // namespace varnel
