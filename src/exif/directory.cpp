#include "exif/directory.h"

#include <algorithm>
#include <string_view>

#include "exif/entry_text.h"
#include "exif/tag_numbers.h"
#include "exif/tags.h"

namespace varnel {

namespace {

constexpr int64_t kEntrySize = 12;
// The decoder lists at most this many entries of one directory.
constexpr int32_t kMaxDirectoryItems = kMaxItems - 1;

uint32_t Unsigned(std::string_view bytes, size_t at, int size, bool intel) {
    uint32_t v = 0;
    for (int i = 0; i < size; ++i) {
        uint32_t b = static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
        v |= b << (8 * (intel ? i : size - 1 - i));
    }
    return v;
}

DirectoryEntry ParseEntry(std::string_view table, int64_t index, bool intel, int64_t base, int64_t dirPos) {
    const size_t at = static_cast<size_t>(index * kEntrySize);
    DirectoryEntry e;
    e.Tag = static_cast<uint16_t>(Unsigned(table, at, 2, intel));
    e.Type = static_cast<uint16_t>(Unsigned(table, at + 2, 2, intel));
    e.Count = static_cast<int32_t>(Unsigned(table, at + 4, 4, intel));
    std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(at + 8), 4, e.Field.begin());
    const int64_t fieldPos = dirPos + 2 + kEntrySize * index + 8;
    if (int64_t{e.Count} * TypeSize(e.Type) <= 4)
        e.ValueOffset = static_cast<int32_t>(fieldPos - base);
    else
        e.ValueOffset = static_cast<int32_t>(Unsigned(table, at + 8, 4, intel));
    e.ValuePos = base + e.ValueOffset;
    return e;
}

// Entries whose value the formatting takes from the entry table itself.
bool ValueInTable(const DirectoryEntry& e) {
    return (e.Type == kTypeShort && e.Count == 1) || (e.Type == kTypeLong && e.Count == 1) ||
           (e.Type == kTypeByte && e.Count <= 4);
}

}  // namespace

void DecodeDirectory(Reader& f, bool intel, int32_t base, int32_t dirPos, int32_t& makerCode, TempData& temp,
                     TSubIFDResult& result) {
    result.Count = 0;
    result.ExifOffset = result.GPSOffset = result.InteropOffset = 0;
    result.JpegOffset = result.JpegLength = result.NextOffset = 0;
    temp.StripOffset = 0;
    temp.Photometric = 0;
    temp.SubIFDCount = 0;
    temp.CameraInfoOffset = 0;

    f.Seek(dirPos);
    if (dirPos < 0 || f.Remaining() < 2) {
        result.Count = -1;
        return;
    }
    const int64_t entryCount = ReadWord(f, intel);
    const int64_t linkPos = int64_t{dirPos} + 2 + kEntrySize * entryCount;
    // Only entries that lie wholly inside the file are decoded.
    const int64_t decodable = std::min(entryCount, f.Remaining() / kEntrySize);
    const std::string table(f.Take(kEntrySize * decodable));

    DirectoryContext ctx{f, intel, base, makerCode, temp, result};
    for (int64_t i = 0; i < decodable && result.Count < kMaxDirectoryItems; ++i) {
        DirectoryEntry e = ParseEntry(table, i, intel, base, dirPos);
        if (!ValueInTable(e)) f.Seek(e.ValuePos);
        if (e.Tag == tag::IptcNaa) {
            temp.IPTCPos = static_cast<int32_t>(e.ValuePos);
            temp.IPTCLength = static_cast<int32_t>(
                std::clamp<int64_t>(int64_t{e.Count} * TypeSize(e.Type), 0, INT32_MAX));
        }
        TIFDItem& item = result.Items[static_cast<size_t>(result.Count)];
        item.Tag = e.Tag;
        item.Name = TagLabel(e.Tag, e.Type, e.Count);
        item.Info = EntryText(ctx, e);
        ++result.Count;
    }
    f.Seek(linkPos);
}

}  // namespace varnel
