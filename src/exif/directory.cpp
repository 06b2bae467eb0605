#include "exif/directory.h"

#include <algorithm>

#include "core/directory_entry.h"
#include "exif/entry_text.h"
#include "exif/tag_numbers.h"
#include "exif/tags.h"

namespace varnel {

namespace {

// The decoder lists at most this many entries of one directory.
constexpr int32_t kMaxDirectoryItems = kMaxItems - 1;

DirectoryEntry FromTiffEntry(const TiffEntry& t, int64_t base) {
    DirectoryEntry e;
    e.Tag = t.Tag;
    e.Type = t.Type;
    e.Count = static_cast<int32_t>(t.Count);
    e.Field = t.Field;
    // A count of 2^31 or more reads as negative here, and a negative count
    // as a value held in the entry.
    e.ValueOffset = e.Count < 0 ? static_cast<int32_t>(t.FieldPos - base) : t.Offset;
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
                     TSubIFDResult& result, const MakerRecognition* recognition) {
    result.Count = 0;
    result.ExifOffset = result.GPSOffset = result.InteropOffset = 0;
    result.JpegOffset = result.JpegLength = result.NextOffset = 0;
    temp.StripOffset = 0;
    temp.Photometric = 0;
    temp.Compression = 0;
    temp.SubIFDCount = 0;
    temp.CameraInfoOffset = 0;

    const TiffDirectory dir(f, intel, base, dirPos);
    result.NextOffset = static_cast<int32_t>(dir.NextLink());
    f.Seek(dirPos);
    if (dirPos < 0 || !dir.CountReadable()) {
        result.Count = -1;
        return;
    }
    // Only entries that lie wholly inside the file are decoded.
    const uint32_t decodable = dir.WholeEntries();

    DirectoryContext ctx{f, intel, base, makerCode, temp, result, recognition != nullptr ? *recognition : MakerRecognition{}};
    for (uint32_t i = 0; i < decodable && result.Count < kMaxDirectoryItems; ++i) {
        DirectoryEntry e = FromTiffEntry(dir.Entry(i), base);
        if (!ValueInTable(e)) f.Seek(e.ValuePos);
        if (e.Tag == tag::DngPrivateData) {
            temp.DngPrivatePos = static_cast<int32_t>(e.ValuePos);
            temp.DngPrivateLength = static_cast<int32_t>(
                std::clamp<int64_t>(int64_t{e.Count} * TypeSize(e.Type), 0, INT32_MAX));
        }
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
    f.Seek(dir.LinkPos());
}

}  // namespace varnel
