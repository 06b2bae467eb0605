// Maker notes moved by picture editors: finding how far the note moved.
#include "makernote/note_shift.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/directory_entry.h"
#include "makernote/registry.h"

namespace varnel {
namespace {

// How far around its expected place the trailer is looked for.
constexpr int64_t kTrailerWindow = 32;
// Bytes the trailer may stand after the last value (padding).
constexpr int64_t kTrailerPadding = 3;
// Bytes of each ASCII value that are checked for readability.
constexpr int64_t kTextCheck = 256;
// The link to the next directory that follows the entries.
constexpr int64_t kLinkSize = 4;

uint32_t Get32(const uint8_t* p, bool intel) {
    return intel ? (p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24))
                 : ((uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
}

// A value outside its entry: where the entry says it starts (relative to
// the base) and its size.
struct StoredValue {
    int64_t Offset = 0;
    int64_t Size = 0;
    bool Ascii = false;
};

std::vector<StoredValue> StoredValues(const MakerInfo& maker, bool intel, std::span<const uint8_t> entries) {
    std::vector<StoredValue> values;
    for (size_t at = 0; at + kTiffEntrySize <= entries.size(); at += kTiffEntrySize) {
        const TiffEntry e = DecodeTiffEntry(entries.subspan(at).first<kTiffEntrySize>(), intel, 0, 0);
        // The walk ends at such an entry; so does the check.
        if (maker.StopOnLargeType && e.Type > 30) break;
        // The walk reads only the low 16 bits of the count.
        const uint32_t count = e.Count & 0xFFFFu;
        if (ValueInEntry(e.Type, count)) continue;
        values.push_back({static_cast<int32_t>(e.FieldValue), int64_t{TypeSize(e.Type)} * count, e.Type == 2});
    }
    return values;
}

enum class TextKind { Empty, Readable, Garbled };

// An ASCII value is readable when every byte before its first NUL is a
// printable character, a tab or line break, or a valid Shift-JIS character.
TextKind ReadText(std::span<const uint8_t> bytes) {
    size_t i = 0;
    for (; i < bytes.size() && bytes[i] != 0; ++i) {
        uint8_t c = bytes[i];
        if ((c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r' || (c >= 0xA1 && c <= 0xDF)) continue;
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (!lead || i + 1 >= bytes.size()) return TextKind::Garbled;
        uint8_t t = bytes[i + 1];
        if (t < 0x40 || t == 0x7F || t > 0xFC) return TextKind::Garbled;
        ++i;
    }
    return i == 0 ? TextKind::Empty : TextKind::Readable;
}

// How well the values fit when moved by `shift`.
struct Fit {
    bool Inside = true;  // every value lies inside the file
    bool Clear = true;   // no value lies before the end of the entries
    int Garbled = 0;     // ASCII values that are not readable text
    int Texts = 0;       // ASCII values that are readable, non-empty text
    int Asciis = 0;      // ASCII values inside the file
    bool Plausible() const { return Inside && Clear && Garbled == 0; }
    // Plausible, and showing readable text where the note has texts: what
    // a moved layout must be to be taken.
    bool Convincing() const { return Plausible() && (Asciis == 0 || Texts > 0); }
};

class Layout {
public:
    Layout(Reader& file, std::vector<StoredValue> values, int64_t base, int64_t dirEnd)
        : file_(file), values_(std::move(values)), base_(base), dirEnd_(dirEnd) {}

    bool Empty() const { return values_.empty(); }

    int64_t FirstOffset() const {
        int64_t first = values_.front().Offset;
        for (const StoredValue& v : values_) first = std::min(first, v.Offset);
        return first;
    }

    int64_t EndOffset() const {
        int64_t end = 0;
        for (const StoredValue& v : values_) end = std::max(end, v.Offset + v.Size);
        return end;
    }

    Fit Check(int64_t shift) const {
        Fit fit;
        const int64_t size = file_.Size();
        for (const StoredValue& v : values_) {
            int64_t at = base_ + v.Offset + shift;
            if (at < 0 || at + v.Size > size) {
                fit.Inside = false;
                continue;
            }
            if (at < dirEnd_) fit.Clear = false;
            if (!v.Ascii) continue;
            ++fit.Asciis;
            file_.Seek(at);
            std::string_view text = file_.Take(std::min(v.Size, kTextCheck));
            switch (ReadText({reinterpret_cast<const uint8_t*>(text.data()), text.size()})) {
            case TextKind::Garbled: ++fit.Garbled; break;
            case TextKind::Readable: ++fit.Texts; break;
            case TextKind::Empty: break;
            }
        }
        return fit;
    }

private:
    Reader& file_;
    std::vector<StoredValue> values_;
    int64_t base_;
    int64_t dirEnd_;
};

// What a trailer found near the values says.
struct TrailerSign {
    bool InPlace = false;  // it stands right after the values as stored
    int64_t Shift = 0;     // else the distance its recorded offset gives
};

// Looks for the trailer that records the note's old offset from the base
// around the place where it would stand after moving by `expected`.  It
// counts only where it stands right after the values of the layout its own
// offset gives (or of the layout as stored).
std::optional<TrailerSign> FindTrailer(Reader& file, bool intel, int64_t base, int64_t dirPos, int64_t valuesEnd,
                                       int64_t expected) {
    const std::array<uint8_t, 4> marker =
        intel ? std::array<uint8_t, 4>{'I', 'I', 0x2A, 0} : std::array<uint8_t, 4>{'M', 'M', 0, 0x2A};
    const int64_t size = file.Size();
    const int64_t storedEnd = base + valuesEnd;
    const int64_t from = std::max<int64_t>(0, storedEnd + expected - kTrailerWindow);
    const int64_t to = std::min(size - 8, storedEnd + expected + kTrailerWindow + kTrailerPadding);
    if (from > to) return std::nullopt;
    // The few bytes that can hold the trailer, read once.
    file.Seek(from);
    const std::string_view window = file.Take(to + 8 - from);
    if (static_cast<int64_t>(window.size()) < to + 8 - from) return std::nullopt;
    for (int64_t p = from; p <= to; ++p) {
        const uint8_t* at = reinterpret_cast<const uint8_t*>(window.data()) + (p - from);
        if (!std::equal(marker.begin(), marker.end(), at)) continue;
        if (p >= storedEnd && p - storedEnd <= kTrailerPadding) return TrailerSign{true, 0};
        int64_t shift = (dirPos - base) - int64_t{Get32(at + 4, intel)};
        int64_t padding = p - (storedEnd + shift);
        if (shift != 0 && padding >= 0 && padding <= kTrailerPadding) return TrailerSign{false, shift};
    }
    return std::nullopt;
}

}  // namespace

int64_t NoteValueShift(Reader& f, const MakerInfo& maker, bool intel, int64_t base, int64_t dirPos,
                       std::span<const uint8_t> entries) {
    if (!maker.Walked || maker.Offsets != ValueOffsets::Stored) return 0;
    // The caller's position is kept.
    struct KeepPosition {
        Reader& File;
        int64_t Position;
        ~KeepPosition() { File.Seek(Position); }
    } keep{f, f.Position()};
    const int64_t dirEnd = dirPos + 2 + static_cast<int64_t>(entries.size());
    Layout layout(f, StoredValues(maker, intel, entries), base, dirEnd);
    if (layout.Empty()) return 0;

    // The distance that puts the first value just after the entries and the
    // link to the next directory, or just after the entries.
    const int64_t first = base + layout.FirstOffset();
    const int64_t afterLink = dirEnd + kLinkSize - first;
    const int64_t afterEntries = dirEnd - first;

    if (maker.OriginTrailer) {
        for (int64_t expected : {afterLink, int64_t{0}}) {
            std::optional<TrailerSign> sign = FindTrailer(f, intel, base, dirPos, layout.EndOffset(), expected);
            if (!sign) continue;
            if (sign->InPlace) return 0;
            if (layout.Check(sign->Shift).Convincing()) return sign->Shift;
        }
    }

    // Values packed right after the entries are in place.
    if (afterLink == 0 || afterEntries == 0) return 0;
    // Texts that are all blank where stored speak against the stored layout
    // only when a moved one reads them as text.
    const Fit stored = layout.Check(0);
    if (stored.Plausible() && (stored.Asciis == 0 || stored.Texts > 0)) return 0;
    for (int64_t shift : {afterLink, afterEntries}) {
        if (layout.Check(shift).Convincing()) return shift;
    }
    return 0;
}

}  // namespace varnel
