// The text of one directory entry, by field type, with the side results the
// entry leaves in the directory's records.  Used by DecodeDirectory only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"
#include "exif/maker_recognition.h"

namespace varnel {

// Longest item text built from a list of values; further values are not
// appended.  Keeps a hostile count from turning one entry into a huge text.
inline constexpr size_t kMaxValueListText = 64 * 1024;

// What one call of the directory decoder shares with its entries.
struct DirectoryContext {
    Reader& File;
    bool Intel;
    int32_t Base;
    int32_t& MakerCode;
    TempData& Temp;
    TSubIFDResult& Result;
    MakerRecognition Recognition;
    bool OldStyleJpeg = false;  // Compression 6 met in this directory
};

// One entry as read from the entry table.
struct DirectoryEntry {
    uint16_t Tag = 0;
    uint16_t Type = 0;
    int32_t Count = 0;
    std::array<uint8_t, 4> Field{};  // the value field, as stored
    int32_t ValueOffset = 0;         // V: relative to the base
    int64_t ValuePos = 0;            // base + V
};

// Formats the entry; the file stands at the value position unless the value
// lies in the entry's own field.
std::string EntryText(DirectoryContext& ctx, const DirectoryEntry& e);

}  // namespace varnel
