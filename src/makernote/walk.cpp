// The maker-note walk: one TIFF-style directory of 12-byte entries turned
// into keyed items through the maker's table and the generic texts.
#include <vector>

#include "core/directory_entry.h"
#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/makernote.h"
#include "makernote/registry.h"
#include "makernote/note_shift.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

constexpr uint32_t kMaxEntries = 500;

// Where the stored offsets of a FUJIFILM note count from: the note's own
// start, 12 bytes before the directory when the note begins with its usual
// header.  Without that header the offsets count from the directory less
// twice the base, which is the note's start when the TIFF header lies at 12.
int64_t FujifilmOrigin(Reader& f, int32_t base, int32_t dirPos) {
    int64_t start = int64_t{dirPos} - 12;
    if (start >= 0) {
        f.Seek(start);
        if (ReadRaw(f, 8) == "FUJIFILM" && ReadLong(f, true) == 12) return start;
    }
    return int64_t{dirPos} - base;
}

// The absolute position the stored value offsets count from, as the note's
// layout says (moved with the note when an editor moved it).
int64_t OffsetOrigin(Reader& f, const MakerInfo& maker, int32_t base, int32_t dirPos, int64_t shift) {
    switch (maker.Offsets) {
    case ValueOffsets::NoteHeader: return int64_t{dirPos} - 8;
    case ValueOffsets::Fujifilm: return FujifilmOrigin(f, base, dirPos);
    case ValueOffsets::NoteStart: return int64_t{dirPos} - 12;
    case ValueOffsets::Stored: break;
    }
    return int64_t{base} + shift;
}

// The value offset relative to the base: in the entry when it fits in the
// value field, else the stored offset from the origin.
int32_t ValueOffset(int32_t base, int64_t origin, const TiffEntry& entry, const NoteEntry& e) {
    if (ValueInEntry(e.Type, e.Count)) return WrapOffset(entry.FieldPos - base);
    return WrapOffset(origin + static_cast<int32_t>(e.Field) - base);
}

// The rule a row has for the entry's type, or nullptr.
NoteRule RuleFor(const NoteTag* row, uint16_t type) {
    if (row == nullptr || row->Rule == nullptr || type > 15) return nullptr;
    return (row->Types & TypeBit(type)) ? row->Rule : nullptr;
}

std::string UnlabelledName(const NoteEntry& e) {
    return UnknownEntryName(e.Tag, e.Type, static_cast<int>(e.Count));
}

void DecodeEntry(NoteContext& ctx, std::span<const NoteTag> table, NoteEntry& e) {
    const NoteTag* row = FindSorted(table, e.Tag, &NoteTag::Tag);
    e.Name = (row != nullptr && !row->Label.empty()) ? Sj(row->Label) : UnlabelledName(e);

    bool inField = e.Count == 1 && (e.Type == 3 || e.Type == 4);
    if (!inField) ctx.File.Seek(e.Position);

    NoteRule rule = RuleFor(row, e.Type);
    // A full record drops the item; an entry without a rule has nothing else
    // to do, so its text is not built.
    if (rule == nullptr && ctx.Result.Count >= kMaxItems) return;

    std::string text;
    if (rule == nullptr || e.Type == 7) text = GenericText(ctx, e);
    if (rule != nullptr) rule(ctx, e, text);
    if (!e.Name.empty()) AddItem(ctx.Result, std::move(e.Name), std::move(text), e.Key);
}

// Walks the entries with the value offsets counting from `origin`.
void WalkEntries(Reader& f, bool intel, int32_t base, int32_t dirPos, int32_t code, const MakerInfo& maker,
                 std::span<const uint8_t> entries, int64_t origin, TMakerResult& result) {
    NoteContext ctx{f, intel, base, dirPos, code, maker, result, {}, origin};
    std::span<const NoteTag> table = NoteTagsFor(maker);
    const int32_t prefix = maker.KeyCode << 16;
    const size_t n = entries.size() / kTiffEntrySize;
    try {
        for (size_t i = 0; i < n; ++i) {
            const int64_t entryPos = int64_t{dirPos} + 2 + static_cast<int64_t>(kTiffEntrySize * i);
            const TiffEntry entry =
                DecodeTiffEntry(entries.subspan(kTiffEntrySize * i).first<kTiffEntrySize>(), intel, base, entryPos);
            NoteEntry e;
            e.Tag = entry.Tag;
            e.Type = entry.Type;
            e.Count = entry.Count & 0xFFFFu;  // the walk reads only the low 16 bits
            e.Field = entry.FieldValue;
            e.Key = prefix + e.Tag;
            if (maker.StopOnLargeType && e.Type > 30) break;
            e.Offset = ValueOffset(base, origin, entry, e);
            e.Position = int64_t{base} + e.Offset;
            e.EntryEnd = entry.End;
            DecodeEntry(ctx, table, e);
        }
    } catch (...) {
        // A failure keeps the items decoded so far.
    }
}

}  // namespace

void DecodeMakerNote(Reader& f, bool intel, int32_t base, int32_t dirPos, int32_t code, TMakerResult& result) {
    ClearDecoderFields(result);
    try {
        const MakerInfo& maker = MakerInfoFor(code);
        f.Seek(dirPos);
        uint32_t n = ReadWord(f, intel);
        if (n == 0 || n > kMaxEntries) return;
        std::vector<uint8_t> entries(kTiffEntrySize * size_t{n});
        f.Read(entries.data(), entries.size());
        const int64_t shift = NoteValueShift(f, maker, intel, base, dirPos, entries);
        WalkEntries(f, intel, base, dirPos, code, maker, entries, OffsetOrigin(f, maker, base, dirPos, shift), result);
        // A note is never lost to the moved-note check: when the moved
        // layout gives nothing, the note is read where its offsets point.
        if (shift != 0 && result.Count <= 0) {
            ClearDecoderFields(result);
            WalkEntries(f, intel, base, dirPos, code, maker, entries, OffsetOrigin(f, maker, base, dirPos, 0), result);
        }
    } catch (...) {
        // A failure keeps the items decoded so far.
    }
}

}  // namespace varnel
