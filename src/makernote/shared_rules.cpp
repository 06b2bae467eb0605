// Value rules that serve several makers: previews inside the note, PrintIM
// blocks, the Nikon thumbnail, the Ricoh camera information, plain texts,
// byte dumps and dotted versions.  Keyed by the full maker-note key.
#include <string>

#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/makernote_hooks.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

// Keeps the low 32 bits of v and reads them as a signed number, so a sum of a 32-bit base and
// offset wraps instead of overflowing: 0x100000005 gives 5 and 0xFFFFFFFF gives -1.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// "<count>Byte (Offset:<offset>)": a JPEG preview stored in the note.
void NotePreview(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The text shows the offset as stored, while PreviewPos adds the base. For example, Base 12,
    // Offset 100 and Count 5000 give "5000Byte (Offset:100)" and PreviewPos 112.
    text = std::to_string(e.Count) + "Byte (Offset:" + std::to_string(e.Offset) + ")";
    ctx.Result.PreviewPos = Wrap(int64_t{ctx.Base} + e.Offset);
    ctx.Result.PreviewLength = static_cast<int32_t>(e.Count);
}

// The preview given as a BYTE array, shown with its absolute position.
void BytePreview(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Unlike NotePreview, the text shows the absolute position, which is the same value stored in
    // PreviewPos.
    int32_t position = Wrap(int64_t{ctx.Base} + e.Offset);
    text = "Offset:" + std::to_string(position) + " (" + std::to_string(e.Count) + "byte)";
    ctx.Result.PreviewPos = position;
    ctx.Result.PreviewLength = static_cast<int32_t>(e.Count);
}

// Records the same position and length as BytePreview, but the byte count comes first and the JPEG
// suffix is appended.
void JpegPreview(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    int32_t position = Wrap(int64_t{ctx.Base} + e.Offset);
    text = std::to_string(e.Count) + "Byte (Offset:" + std::to_string(position) + ")" + Sj(" JPEG形式");
    ctx.Result.PreviewPos = position;
    ctx.Result.PreviewLength = static_cast<int32_t>(e.Count);
}

// A thumbnail directory or picture whose meaning depends on the note version.
void NikonThumbnail(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    int32_t v = static_cast<int32_t>(FirstValue(ctx, e));
    // For code 27 the value is rebased on the directory position. For example, DirPos 1000, value
    // 200 and Base 900 give 1000 + 200 - 900 - 8 = 292.
    if (ctx.Code == 27) v = Wrap(int64_t{ctx.DirPos} + v - ctx.Base - 8);
    text = OffsetText(v);
    // Versions "0200" and "0101" record the value as the thumbnail directory offset. "0100"
    // renames the entry and marks it as a JPEG picture. Any other version gets only the offset
    // text.
    if (ctx.NoteModelText == "0200" || ctx.NoteModelText == "0101") {
        ctx.Result.ThumbIFDOffset = v;
    } else if (ctx.NoteModelText == "0100") {
        e.Name = Sj("サムネイル画像");
        text += Sj(" JPEG形式");
    }
}

// Shows only the stored offset; unlike the other preview rules, it records no position or length
// in the result.
void NikonPreview(NoteContext&, NoteEntry& e, std::string& text) noexcept {
    text = OffsetText(e.Offset) + Sj(" JPEG形式");
}

// Every PrintIM rule goes through here, so PrintIMOffset is set whenever any of them runs; the
// text pairs that offset with the entry's byte count.
void PrintIMText(NoteContext& ctx, const NoteEntry& e, int32_t offset, std::string& text) {
    ctx.Result.PrintIMOffset = offset;
    text = OffsetText(offset) + " (" + std::to_string(e.Count) + "byte)";
}

// The PrintIM block at the value offset.
void PrintIMAtOffset(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    PrintIMText(ctx, e, e.Offset, text);
}

// The PrintIM block whose offset counts from the end of its entry.
void PrintIMAfterEntry(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // For example, EntryEnd 100, Base 10 and Offset 50 give 100 - 10 + 50 - 10 = 130, wrapped to
    // 32 bits.
    PrintIMText(ctx, e, Wrap(e.EntryEnd - ctx.Base + e.Offset - ctx.Base), text);
}

void RicohCameraInfo(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The value is read as text first. Only when it begins with the marker is it replaced by the
    // offset summary, with the sub-block recorded 20 bytes past the value offset and SubValue 21.
    // Otherwise the text as read is the value.
    ctx.File.Seek(e.Position);
    text = ReadTextNoNul(ctx.File, e.Count);
    if (text.starts_with("[Ricoh Camera Info]")) {
        text = OffsetText(e.Offset) + " (" + std::to_string(e.Count) + "byte)";
        ctx.Result.SubOffset = Wrap(int64_t{e.Offset} + 20);
        ctx.Result.SubValue = 21;
    }
}

void PlainText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoNul(ctx.File, e.Count);
}

void TextNoBlank(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoBlank(ctx.File, e.Count);
}

// The hex dump is always the text. Each hook whose Model equals the note's version text also
// decodes the bytes at the value into the result, and several hooks may match.
void ByteDump(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = HexDump(ValueBytes(ctx, e, e.Count));
    for (const ImageAdjustHook& hook : ImageAdjustHooks()) {
        if (ctx.NoteModelText == hook.Model) {
            // Swallowing every exception keeps the dump as the text. Because the rule is noexcept,
            // it also keeps a failing hook from ending the program.
            try {
                hook.Decode(ctx.File, ctx.Intel, e.Position, ctx.Result);
            } catch (...) {
            }
        }
    }
}

// Bytes as hexadecimal without leading zeros joined by ".", the byte read
// last first in an Intel-order note.
void DottedVersion(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // For example, bytes 02 00 0A give "A.0.2" in an Intel-order note and "2.0.A" otherwise; no
    // bytes give an empty text.
    std::string bytes = ValueBytes(ctx, e, e.Count);
    text.clear();
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(ctx.Intel ? bytes[bytes.size() - 1 - i] : bytes[i]);
        if (i > 0) text += '.';
        text += Fmt("%X", c);
    }
}

void VersionOrText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Type 1 is the BYTE form and is read as a dotted version; any other type, such as the
    // UNDEFINED form the row allows, is read as plain text.
    if (e.Type == 1)
        DottedVersion(ctx, e, text);
    else
        PlainText(ctx, e, text);
}

// The keys put a maker code above the 16-bit tag. For example, the 0x11xxxx rows repeat the Sony
// table's rules for 0x0E00, 0x2000 and 0x9001 to 0x9008, and Sony is code 17.
constexpr NoteTag kShared[] = {
    {0x10100, {}, kUndefined, NotePreview},
    {0x10209, {}, kUndefined, PlainText},
    {0x1101A, {}, kAscii, TextNoBlank},
    {0x20209, {}, kUndefined, PlainText},
    {0x20280, {}, kByte, BytePreview},
    {0x20E00, {}, kUndefined, PrintIMAtOffset},
    {0x30100, {}, kUndefined, NotePreview},
    {0x30E00, {}, kUndefined, PrintIMAtOffset},
    {0x6000D, {}, kUndefined, ByteDump},
    {0x6000E, {}, kUndefined, ByteDump},
    {0x60011, {}, kLong, NikonThumbnail},
    {0x60012, {}, kUndefined, ByteDump},
    {0x6008B, {}, kUndefined, ByteDump},
    {0x60098, {}, kUndefined, ByteDump},
    {0x60100, {}, kUndefined, NikonPreview},
    {0x60E00, {}, kUndefined, PrintIMAtOffset},
    {0x7001A, {}, kUndefined, ByteDump},
    {0x70E00, {}, kUndefined, PrintIMAfterEntry},
    {0x90E00, {}, kUndefined, PrintIMAfterEntry},
    {0xC0000, {}, kUndefined, PlainText},
    {0xE0000, {}, kUndefined, PlainText},
    {0x110E00, {}, kUndefined, PrintIMAtOffset},
    {0x112000, {}, kUndefined, ByteDump},
    {0x119001, {}, kUndefined, ByteDump},
    {0x119002, {}, kUndefined, ByteDump},
    {0x119003, {}, kUndefined, ByteDump},
    {0x119004, {}, kUndefined, ByteDump},
    {0x119005, {}, kUndefined, ByteDump},
    {0x119006, {}, kUndefined, ByteDump},
    {0x119007, {}, kUndefined, ByteDump},
    {0x119008, {}, kUndefined, ByteDump},
    {0x120000, {}, kUndefined, PlainText},
    {0x120081, {}, kUndefined, JpegPreview},
    {0x120E00, {}, kUndefined, PrintIMAtOffset},
    {0x130E00, {}, kUndefined, PrintIMAfterEntry},
    {0x131000, {}, kUndefined, PlainText},
    {0x131001, {}, kUndefined, PlainText},
    {0x140E00, {}, kUndefined, PrintIMAtOffset},
    {0x141001, {}, kUndefined, ByteDump},
    {0x142001, {}, kUndefined, RicohCameraInfo},
    {0x160000, {}, kUndefined | kByte, VersionOrText},
    {0x170000, {}, kByte, DottedVersion},
    {0x180E00, {}, kUndefined, PrintIMAfterEntry},
    {0x190002, {}, kUndefined, ByteDump},
    {0x190E00, {}, kUndefined, PrintIMAtOffset},
    {0x1D0E00, {}, kUndefined, PrintIMAtOffset},
    {0x1F0006, {}, kUndefined, ByteDump},
    {0x1F0007, {}, kUndefined, ByteDump},
    {0x1F0027, {}, kUndefined, ByteDump},
    {0x1F0028, {}, kUndefined, ByteDump},
    {0x1F003C, {}, kUndefined, ByteDump},
    {0x1F003E, {}, kByte, DottedVersion},
    {0x1F003F, {}, kByte, DottedVersion},
    {0x1F2003, {}, kUndefined, ByteDump},
    {0x1F2031, {}, kUndefined, ByteDump},
    {0x1F2032, {}, kUndefined, ByteDump},
    {0x1F3011, {}, kUndefined, ByteDump},
    {0x1F3012, {}, kUndefined, ByteDump},
    {0x1F3013, {}, kUndefined, ByteDump},
    {0x230000, {}, kUndefined, PlainText},
};
// Keys must stay strictly ascending, so a new row goes in key order and a repeated key fails to
// compile.
static_assert(StrictlyAscending(kShared, &NoteTag::Tag), "shared rules sorted by key");

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const NoteTag> SharedNoteRules() noexcept { return kShared; }

}  // namespace varnel
