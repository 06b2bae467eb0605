// Maker notes moved by picture editors: finding how far the note moved.
#include "makernote/note_shift.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/directory_entry.h"
#include "core/sorted_table.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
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
constexpr std::string_view kPrintIM = "PrintIM";

uint32_t Get32(const uint8_t* p, bool intel) {
    return intel ? (p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24))
                 : ((uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
}

// What a value should look like where it lies.
enum class Expect : uint8_t {
    Anything,  // bytes of any kind
    Text,      // an ASCII value: readable text
    PrintIM,   // a PrintIM block: its "PrintIM" mark
};

// A value outside its entry: where the walk reads it (relative to the base,
// before any shift) and its size.
struct StoredValue {
    int64_t Offset = 0;
    int64_t Size = 0;
    Expect Kind = Expect::Anything;
};

// The values of the directory, each placed by the rule the walk applies to
// its entry: a PrintIM block whose offset counts from the end of its entry
// lies where that rule says, not at its stored number.
std::vector<StoredValue> StoredValues(const MakerInfo& maker, bool intel, int64_t base, int64_t dirPos,
                                      std::span<const uint8_t> entries) {
    const std::span<const NoteTag> table = NoteTagsFor(maker);
    std::vector<StoredValue> values;
    for (size_t at = 0; at + kTiffEntrySize <= entries.size(); at += kTiffEntrySize) {
        const TiffEntry e = DecodeTiffEntry(entries.subspan(at).first<kTiffEntrySize>(), intel, 0, 0);
        // The walk ends at such an entry; so does the check.
        if (maker.StopOnLargeType && e.Type > 30) break;
        // The walk reads only the low 16 bits of the count.
        const uint32_t count = e.Count & 0xFFFFu;
        if (ValueInEntry(e.Type, count)) continue;
        const int64_t entryEnd = dirPos + 2 + static_cast<int64_t>(at + kTiffEntrySize);
        const NoteTag* row = FindSorted(table, e.Tag, &NoteTag::Tag);
        const bool undefined = e.Type == 7 && row != nullptr && (row->Types & kUndefined);
        StoredValue v{static_cast<int32_t>(e.FieldValue), int64_t{TypeSize(e.Type)} * count, Expect::Anything};
        if (e.Type == 2) v.Kind = Expect::Text;
        if (undefined && row->Rule == PrintIMAfterEntry) {
            v.Offset = (entryEnd - base) + static_cast<int32_t>(e.FieldValue) - base;
            v.Kind = Expect::PrintIM;
        } else if (undefined && row->Rule == PrintIMAtOffset) {
            v.Kind = Expect::PrintIM;
        } else if (undefined && row->Rule == PlainText) {
            v.Kind = Expect::Text;
        }
        values.push_back(v);
    }
    return values;
}

enum class TextKind { Empty, Readable, Doubtful, Garbled };

// An ASCII value is readable when every byte before its first NUL is a
// printable ASCII character, a tab or line break, or a valid double-byte
// Shift-JIS character: what cameras write.  Half-width katakana are valid
// bytes but also what any run of high bytes reads as, so a text that holds
// them is doubtful: neither for nor against the place it is read at.
TextKind ReadText(std::span<const uint8_t> bytes) {
    size_t i = 0;
    bool doubtful = false;
    for (; i < bytes.size() && bytes[i] != 0; ++i) {
        uint8_t c = bytes[i];
        if ((c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r') continue;
        if (c >= 0xA1 && c <= 0xDF) {
            doubtful = true;
            continue;
        }
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (!lead || i + 1 >= bytes.size()) return TextKind::Garbled;
        uint8_t t = bytes[i + 1];
        if (t < 0x40 || t == 0x7F || t > 0xFC) return TextKind::Garbled;
        ++i;
    }
    if (i == 0) return TextKind::Empty;
    return doubtful ? TextKind::Doubtful : TextKind::Readable;
}

// How well the values fit when moved by `shift`.
struct Fit {
    bool Inside = true;  // every value lies inside the file
    bool Clear = true;   // no value lies before the end of the entries
    int Garbled = 0;     // texts that are not text, PrintIM blocks without their mark
    int Evidence = 0;    // readable, non-empty texts and PrintIM marks
    int Checkable = 0;   // texts and PrintIM blocks inside the file
    bool Plausible() const { return Inside && Clear && Garbled == 0; }
    // Plausible, and showing text or marks where the note has any: what a
    // layout must be to be taken for sure.
    bool Solid() const { return Plausible() && (Checkable == 0 || Evidence > 0); }
};

class Layout {
public:
    Layout(Reader& file, std::vector<StoredValue> values, int64_t base, int64_t dirEnd)
        : file_(file), values_(std::move(values)), base_(base), dirEnd_(dirEnd) {}

    bool Empty() const { return values_.empty(); }

    // The smallest offset of a value whose place follows the stored number.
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
            if (v.Kind == Expect::Anything) continue;
            ++fit.Checkable;
            file_.Seek(at);
            if (v.Kind == Expect::PrintIM) {
                if (file_.Take(std::min<int64_t>(v.Size, kPrintIM.size())) == kPrintIM)
                    ++fit.Evidence;
                else
                    ++fit.Garbled;
                continue;
            }
            std::string_view text = file_.Take(std::min(v.Size, kTextCheck));
            switch (ReadText({reinterpret_cast<const uint8_t*>(text.data()), text.size()})) {
            case TextKind::Garbled: ++fit.Garbled; break;
            case TextKind::Readable: ++fit.Evidence; break;
            case TextKind::Doubtful:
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
    // Offsets that count from the note's own start move with the note.
    if (maker.HeaderSize > 0) return 0;
    // The caller's position is kept.
    struct KeepPosition {
        Reader& File;
        int64_t Position;
        ~KeepPosition() { File.Seek(Position); }
    } keep{f, f.Position()};
    const int64_t dirEnd = dirPos + 2 + static_cast<int64_t>(entries.size());
    Layout layout(f, StoredValues(maker, intel, base, dirPos, entries), base, dirEnd);
    if (layout.Empty()) return 0;

    // A note that reads well where its offsets point stays there.
    const Fit stored = layout.Check(0);
    if (stored.Solid()) return 0;

    // The values of a directory follow its entries and the link to the next
    // directory (some writers leave the link out): the distance that puts
    // the first value there is the first guess.
    const int64_t first = base + layout.FirstOffset();
    const int64_t afterLink = dirEnd + kLinkSize - first;
    const int64_t afterEntries = dirEnd - first;
    if (afterLink == 0 || afterEntries == 0) return 0;

    std::vector<int64_t> shifts{afterLink};
    if (maker.OriginTrailer) {
        for (int64_t expected : {afterLink, int64_t{0}}) {
            std::optional<TrailerSign> sign = FindTrailer(f, intel, base, dirPos, layout.EndOffset(), expected);
            if (!sign) continue;
            if (sign->InPlace) return 0;
            shifts.push_back(sign->Shift);
            break;
        }
    }
    shifts.push_back(afterEntries);

    // A shift is taken only when it reads clearly better than the stored
    // layout: plausible with text where the stored one is not, or text where
    // the stored one reads blank.
    for (int64_t shift : shifts) {
        const Fit moved = layout.Check(shift);
        if (!moved.Solid()) continue;
        if (!stored.Plausible() || moved.Evidence > stored.Evidence) return shift;
    }
    return 0;
}

}  // namespace varnel
