// Value rules that several makers' tables name.
#include "makernote/note_rules.h"

#include <string>

#include "core/text.h"
#include "makernote/makernote_hooks.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

void PrintIMText(NoteContext& ctx, const NoteEntry& e, int32_t offset, std::string& text) {
    ctx.Result.PrintIMOffset = offset;
    text = OffsetText(offset) + " (" + std::to_string(e.Count) + "byte)";
}

}  // namespace

// "<count>Byte (Offset:<offset>)": a JPEG preview stored in the note.
void NotePreview(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = std::to_string(e.Count) + "Byte (Offset:" + std::to_string(e.Offset) + ")";
    ctx.Result.PreviewPos = WrapOffset(int64_t{ctx.Base} + e.Offset);
    ctx.Result.PreviewLength = static_cast<int32_t>(e.Count);
}

// The preview given as a BYTE array, shown with its absolute position.
void BytePreview(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    int32_t position = WrapOffset(int64_t{ctx.Base} + e.Offset);
    text = "Offset:" + std::to_string(position) + " (" + std::to_string(e.Count) + "byte)";
    ctx.Result.PreviewPos = position;
    ctx.Result.PreviewLength = static_cast<int32_t>(e.Count);
}

void JpegPreview(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    int32_t position = WrapOffset(int64_t{ctx.Base} + e.Offset);
    text = std::to_string(e.Count) + "Byte (Offset:" + std::to_string(position) + ")" + Sj(" JPEG形式");
    ctx.Result.PreviewPos = position;
    ctx.Result.PreviewLength = static_cast<int32_t>(e.Count);
}

// The PrintIM block at the value offset.
void PrintIMAtOffset(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    PrintIMText(ctx, e, e.Offset, text);
}

// The PrintIM block whose offset counts from the end of its entry.
void PrintIMAfterEntry(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    PrintIMText(ctx, e, WrapOffset(e.EntryEnd - ctx.Base + e.Offset - ctx.Base), text);
}

void PlainText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoNul(ctx.File, e.Count);
}

void TextNoBlank(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoBlank(ctx.File, e.Count);
}

void ByteDump(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = HexDump(ValueBytes(ctx, e, e.Count));
    for (const ImageAdjustHook& hook : ImageAdjustHooks()) {
        if (ctx.NoteModelText == hook.Model) {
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
    std::string bytes = ValueBytes(ctx, e, e.Count);
    text.clear();
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(ctx.Intel ? bytes[bytes.size() - 1 - i] : bytes[i]);
        if (i > 0) text += '.';
        text += Fmt("%X", c);
    }
}

void VersionOrText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    if (e.Type == 1)
        DottedVersion(ctx, e, text);
    else
        PlainText(ctx, e, text);
}

}  // namespace varnel
