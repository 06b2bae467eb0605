/*
 * Reads the values of one maker-note entry and turns them into the walk's generic texts.
 * FirstValue and ReadValues choose between the 32-bit value field and a read at the entry's value
 * position. GenericText picks a format by field type and builds on them through JoinValues and
 * RationalText. The hex, offset, exposure and step helpers format pieces for the value rules, and
 * every read seeks first, so the Reader's earlier position never matters.
 */
#include "makernote/note_values.h"

#include "makernote/registry.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"

namespace varnel {

namespace {

// Field already holds the four value bytes in the note's byte order, so a SHORT stored in the
// first two bytes is the low half for Intel order and the high half otherwise: Intel bytes 34 12
// 00 00 give 0x00001234 and Motorola bytes 12 34 00 00 give 0x12340000, and both yield 0x1234.
uint32_t FieldShort(const NoteContext& ctx, const NoteEntry& entry) noexcept {
    return ctx.Intel ? (entry.Field & 0xFFFFu) : (entry.Field >> 16);
}

}  // namespace

uint32_t FirstValue(NoteContext& ctx, const NoteEntry& entry) noexcept {
    // Only a single SHORT or LONG comes from the field; any other case reads 2 bytes for SHORT or
    // SSHORT and 4 bytes for every other type at Position.
    if (entry.Count == 1 && entry.Type == 3) return FieldShort(ctx, entry);
    if (entry.Count == 1 && entry.Type == 4) return entry.Field;
    ctx.File.Seek(entry.Position);
    return ReadUnsigned(ctx.File, ctx.Intel, entry.Type == 3 || entry.Type == 8 ? 2 : 4);
}

std::vector<uint32_t> ReadValues(NoteContext& ctx, const NoteEntry& entry, int size, uint32_t wanted) noexcept {
    std::vector<uint32_t> values;
    uint32_t n = wanted;
    if (n == 0) return values;
    // A single SHORT or LONG yields exactly one value, whatever `wanted` and `size` ask for.
    if (entry.Count == 1 && (entry.Type == 3 || entry.Type == 4)) {
        values.push_back(FirstValue(ctx, entry));
        return values;
    }
    ctx.File.Seek(entry.Position);
    int64_t held = ctx.File.Remaining() / size;
    // The request is clamped to the whole values left in the file: with 7 bytes remaining and size
    // 2, at most 3 values are read, so a short file gives a shorter vector instead of failing.
    if (static_cast<int64_t>(n) > held) n = static_cast<uint32_t>(held);
    values.reserve(n);
    for (uint32_t i = 0; i < n; ++i) values.push_back(ReadUnsigned(ctx.File, ctx.Intel, size));
    return values;
}

std::string ValueBytes(NoteContext& ctx, const NoteEntry& entry, uint32_t count) noexcept {
    ctx.File.Seek(entry.Position);
    return ReadRaw(ctx.File, count);
}

std::string HexDump(std::string_view bytes) noexcept {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
    }
    return text;
}

std::string HexWords(const std::vector<uint32_t>& words) noexcept {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += ' ';
        text += Fmt("%04X", words[i] & 0xFFFFu);
    }
    return text;
}

std::string OffsetText(int64_t offset) noexcept { return "Offset:" + std::to_string(offset); }

std::string ExposureSecondsText(double seconds) {
    if (!std::isfinite(seconds)) return {};
    if (seconds <= 0) return Sj("0秒");
    // Below one second the reciprocal is rounded, so 0.004 s gives 1/250秒.
    if (seconds < 1) return Fmt("1/%.0f", std::round(1 / seconds)) + Sj("秒");
    return FixedText(seconds, 1) + Sj("秒");
}

std::string SignedStep(int32_t value) noexcept {
    if (value == 0) return Sj("±0");
    return Fmt(value > 0 ? "+%d" : "%d", value);
}

namespace {

void AppendNumber(std::string& text, int64_t value) {
    char digits[24];
    auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    if (error == std::errc()) text.append(digits, end);
}

template <typename Convert>
std::string JoinValues(const std::vector<uint32_t>& values, Convert convert) {
    std::string text;
    text.reserve(values.size() * 6);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        AppendNumber(text, convert(values[i]));
    }
    return text;
}

// RATIONAL: the first value in full, the further ones cut to the low 16
// bits of each part.  SRATIONAL: every value in full.
std::string RationalText(NoteContext& ctx, const NoteEntry& entry, bool fullAfterFirst) {
    // The Count*2 parts are read as numerator and denominator pairs, and an odd part left over by
    // a short file is dropped. For RATIONAL, the parts 10, 3, 0x00010005 and 2 give "10/3,5/2":
    // the first pair is whole and signed, and the later pairs are cut to 16 bits.
    std::vector<uint32_t> parts = ReadValues(ctx, entry, 4, entry.Count * 2);
    std::string text;
    text.reserve(parts.size() * 6);
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (i > 0) text += ',';
        const bool full = i == 0 || fullAfterFirst;
        AppendNumber(text, full ? int64_t{static_cast<int32_t>(parts[i])} : int64_t{parts[i] & 0xFFFFu});
        text += '/';
        AppendNumber(text, full ? int64_t{static_cast<int32_t>(parts[i + 1])} : int64_t{parts[i + 1] & 0xFFFFu});
    }
    return text;
}

}  // namespace

std::string GenericText(NoteContext& ctx, const NoteEntry& entry) noexcept {
    try {
        switch (entry.Type) {
        case 1: {
            std::vector<uint32_t> first = ReadValues(ctx, entry, 1, 1);
            return first.empty() ? std::string() : std::to_string(first[0]);
        }
        case 2: {
            ctx.File.Seek(entry.Position);
            return ctx.Maker.AsciiNoBlank ? ReadTextNoBlank(ctx.File, entry.Count) : ReadRaw(ctx.File, entry.Count);
        }
        case 3:
            // With the maker's LongShortsAsOffset flag set, a SHORT list of more than 100 values
            // shows only its offset.
            if (ctx.Maker.LongShortsAsOffset && entry.Count > 100) return OffsetText(entry.Offset);
            return JoinValues(ReadValues(ctx, entry, 2, entry.Count), [](uint32_t v) { return v; });
        case 4:
            // A LONG entry with 1001 or more values shows only its size, so a count of 1001 gives
            // "4004Bytes".
            if (entry.Count >= 1001) return std::to_string(4 * static_cast<int64_t>(entry.Count)) + "Bytes";
            return JoinValues(ReadValues(ctx, entry, 4, entry.Count),
                              [](uint32_t v) { return static_cast<int32_t>(v); });
        case 5:
            return RationalText(ctx, entry, false);
        case 7:
            // The offset is shown as an unsigned 32-bit number, so an offset of -1 shows as
            // 4294967295.
            return OffsetText(static_cast<uint32_t>(entry.Offset));
        case 8:
            return JoinValues(ReadValues(ctx, entry, 2, entry.Count),
                              [](uint32_t v) { return static_cast<int16_t>(v); });
        case 9:
            return JoinValues(ReadValues(ctx, entry, 4, entry.Count),
                              [](uint32_t v) { return static_cast<int32_t>(v); });
        case 10:
            return RationalText(ctx, entry, true);
        default:
            return {};
        }
    } catch (...) {
        return {};
    }
}

}  // namespace varnel
