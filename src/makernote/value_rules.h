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

// A digital-zoom ratio: "1.50 倍"; no zoom (numerator 0) "1.00 倍"; a zero
// denominator otherwise gives an empty text.
inline void DigitalZoomRatio(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    if (r.N == 0)
        text = Sj("1.00 倍");
    else if (r.D != 0)
        text = FixedText(static_cast<double>(r.N) / r.D, 2) + Sj(" 倍");
    else
        text.clear();
}

}  // namespace varnel
