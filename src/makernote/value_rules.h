// Small value rules built from a value table or a rational, shared by the
// maker tables that name them.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/text.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {

// The first value looked up in a sorted value table ("Unknown (v)" when absent).
template <const auto& Table>
void FromTable(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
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
struct SignedRational {
    int32_t N = 0;
    int32_t D = 0;
};
inline SignedRational FirstSignedRational(NoteContext& ctx, const NoteEntry& e) noexcept {
    ctx.File.Seek(e.Position);
    Rational r = ReadRational(ctx.File, ctx.Intel);
    return {static_cast<int32_t>(r.Numerator), static_cast<int32_t>(r.Denominator)};
}

}  // namespace varnel
