// Value rules that several makers' tables name: previews inside the note,
// PrintIM blocks, plain texts, byte dumps and dotted versions.
#pragma once

#include "makernote/note_table.h"

namespace varnel {

// "<count>Byte (Offset:<offset>)": a JPEG preview stored in the note.
void NotePreview(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;
// The preview given as a BYTE array, shown with its absolute position.
void BytePreview(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;
// A JPEG preview shown with its absolute position and " JPEG形式".
void JpegPreview(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;
// The PrintIM block at the value offset.
void PrintIMAtOffset(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;
// The PrintIM block whose offset counts from the end of its entry.
void PrintIMAfterEntry(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;
// The value read as text without NUL bytes.
void PlainText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;
// The value read as text without NUL bytes and blanks.
void TextNoBlank(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;
// Every byte as two hexadecimal digits; for the cameras that store an
// image-adjustment block there, that block's items come first.
void ByteDump(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;
// Bytes as hexadecimal without leading zeros joined by ".", the byte read
// last first in an Intel-order note.
void DottedVersion(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;
// A dotted version for BYTE entries, plain text otherwise.
void VersionOrText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept;

}  // namespace varnel
