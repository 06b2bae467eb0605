/*
 * Decodes TIFF directory entries from the file through a Reader whose position each read puts
 * back, so callers can walk entries and links without keeping track of the file position.
 */
#include "core/directory_entry.h"

#include <algorithm>
#include <cstring>

namespace varnel {

namespace {

uint32_t Unsigned(const uint8_t* p, int size, bool intel) {
    uint32_t v = 0;
    // Bytes 01 02 read as 0x0201 in Intel order and as 0x0102 in Motorola order.
    for (int i = 0; i < size; ++i) v |= uint32_t{p[i]} << (8 * (intel ? i : size - 1 - i));
    return v;
}

}  // namespace

TiffEntry DecodeTiffEntry(std::span<const uint8_t, 12> bytes, bool intel, int64_t base, int64_t entryPos) {
    const uint8_t* p = bytes.data();
    TiffEntry e;
    e.Tag = static_cast<uint16_t>(Unsigned(p, 2, intel));
    e.Type = static_cast<uint16_t>(Unsigned(p + 2, 2, intel));
    e.Count = Unsigned(p + 4, 4, intel);
    std::copy_n(p + 8, 4, e.Field.begin());
    e.FieldValue = Unsigned(p + 8, 4, intel);
    e.InEntry = ValueInEntry(e.Type, e.Count);
    e.FieldPos = entryPos + 8;
    // The stored offset is taken as signed, so 0xFFFFFFF0 points 16 bytes before the base.
    e.ValuePos = e.InEntry ? e.FieldPos : base + static_cast<int32_t>(e.FieldValue);
    e.Offset = static_cast<int32_t>(e.ValuePos - base);
    e.End = entryPos + kTiffEntrySize;
    return e;
}

TiffDirectory::TiffDirectory(Reader& f, bool intel, int64_t base, int64_t dirPos)
    : f_(f), intel_(intel), base_(base), pos_(dirPos) {
    uint8_t count[2];
    Copy(pos_, count, 2);
    count_ = Unsigned(count, 2, intel_);
}

void TiffDirectory::Copy(int64_t at, uint8_t* dst, size_t n) const {
    // The reader's position is the caller's: it is put back after the read.
    const int64_t position = f_.Position();
    // A negative position is sent to the end of the file, so the read yields zeros.
    f_.Seek(at < 0 ? f_.Size() : at);
    f_.Read(dst, n);
    f_.Seek(position);
}

uint32_t TiffDirectory::WholeEntries() const {
    if (pos_ < 0) return 0;
    // With a 100-byte file and the directory at 10, room is (100 - 10 - 2) / 12 = 7; a directory
    // past the end gives a negative room, which the clamp turns into 0.
    const int64_t room = (f_.Size() - pos_ - 2) / kTiffEntrySize;
    return static_cast<uint32_t>(std::clamp<int64_t>(room, 0, count_));
}

TiffEntry TiffDirectory::Entry(uint32_t index) const {
    const int64_t at = EntryPos(index);
    std::array<uint8_t, 12> bytes;
    Copy(at, bytes.data(), bytes.size());
    return DecodeTiffEntry(bytes, intel_, base_, at);
}

uint32_t TiffDirectory::NextLink() const {
    uint8_t link[4];
    Copy(LinkPos(), link, 4);
    return Unsigned(link, 4, intel_);
}

}  // namespace varnel
