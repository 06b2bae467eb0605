// The entries of a TIFF-style directory: a two-byte entry count, 12-byte
// entries (tag, field type, value count, value field) and the four-byte link
// to the next directory after the last entry.
//
// Everything is read from the file's bytes without moving the Reader, and
// with the Reader's rules: bytes past the end read as zero, and a position
// outside the file reads as the end.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/reader.h"

namespace varnel {

inline constexpr int64_t kTiffEntrySize = 12;

// True when `count` values of the field type fit in the four-byte value field.
inline bool ValueInEntry(int type, uint32_t count) { return uint64_t{count} * TypeSize(type) <= 4; }

// One decoded entry.
struct TiffEntry {
    uint16_t Tag = 0;
    uint16_t Type = 0;
    uint32_t Count = 0;              // as stored
    std::array<uint8_t, 4> Field{};  // the value field as stored
    uint32_t FieldValue = 0;         // the value field read as one LONG in the byte order
    bool InEntry = false;            // ValueInEntry(Type, Count)
    int64_t FieldPos = 0;            // absolute position of the value field
    // FieldPos when the value is in the entry, else base + the stored offset
    // taken as a signed 32-bit number.
    int64_t ValuePos = 0;
    int32_t Offset = 0;  // ValuePos - base, wrapped to 32 bits like the records' offsets
    int64_t End = 0;     // absolute position just after the entry
};

// Decodes one entry held in memory.  entryPos is where its 12 bytes lie in
// the file, base the origin of stored value offsets.
TiffEntry DecodeTiffEntry(std::span<const uint8_t, 12> bytes, bool intel, int64_t base, int64_t entryPos);

// One directory of a file, at the absolute position dirPos.
class TiffDirectory {
public:
    TiffDirectory(Reader& f, bool intel, int64_t base, int64_t dirPos);

    int64_t Position() const { return pos_; }
    // True when both bytes of the entry count lie in the file.
    bool CountReadable() const { return pos_ >= 0 && f_.Size() - pos_ >= 2; }
    // The stored entry count (0 when the position lies outside the file).
    uint32_t Count() const { return count_; }
    // How many of the first Count() entries lie wholly inside the file.
    uint32_t WholeEntries() const;
    int64_t EntryPos(uint32_t index) const { return pos_ + 2 + kTiffEntrySize * index; }
    // Entry `index`; any index may be asked for, its bytes past the end read as zero.
    TiffEntry Entry(uint32_t index) const;
    // Where the link to the next directory lies: after Count() entries.
    int64_t LinkPos() const { return EntryPos(count_); }
    // The link to the next directory, relative to the base as stored.
    uint32_t NextLink() const;

private:
    // n bytes from `at`; those past the end, or all when `at` lies outside
    // the file, are zero.
    void Copy(int64_t at, uint8_t* dst, size_t n) const;

    Reader& f_;
    bool intel_;
    int64_t base_;
    int64_t pos_;
    uint32_t count_ = 0;
};

}  // namespace varnel
