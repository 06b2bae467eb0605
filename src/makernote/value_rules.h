// Small value rules built from a value table or a rational, shared by the
// maker tables that name them.
#pragma once

#include <cstdint>
#include <string>

#include "core/numbers.h"
#include "core/reader.h"
#include "core/text.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {

// The first value looked up in a sorted value table ("Unknown (v)" when
// absent).  A BYTE entry gives its first byte (0 when the file ends before it).
template <const auto& Table>
void FromTable(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    if (e.Type == 1) {
        const std::string b = ValueBytes(ctx, e, 1);
        text = ValueTableText(Table, b.empty() ? 0 : static_cast<uint8_t>(b[0]));
        return;
    }
    text = ValueTableText(Table, FirstValue(ctx, e));
}

// The first value in decimal.
inline void FirstDecimal(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = std::to_string(FirstValue(ctx, e));
}

// The first value as eight upper-case hexadecimal digits.
inline void FirstHexLong(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = Fmt("%08X", FirstValue(ctx, e));
}

// The value read with NUL bytes turned into blanks.
inline void NulToSpaceText(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNulToSpace(ctx.File, e.Count);
}

// Numerator and denominator of the first (S)RATIONAL value, both signed.
inline SignedRational FirstSignedRational(NoteContext& ctx, const NoteEntry& e) noexcept {
    ctx.File.Seek(e.Position);
    return ReadSignedRational(ctx.File, ctx.Intel);
}

// A digital-zoom ratio: "1.50 倍"; no zoom (numerator 0) "1.00 倍"; a zero
// denominator otherwise gives an empty text.
inline void DigitalZoomRatio(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    if (r.Numerator == 0)
        text = Sj("1.00 倍");
    else if (r.Denominator != 0)
        text = FixedText(static_cast<double>(r.Numerator) / r.Denominator, 2) + Sj(" 倍");
    else
        text.clear();
}

}  // namespace varnel
