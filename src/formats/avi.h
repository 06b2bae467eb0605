// AVI RIFF chunks: the main header, the stream formats, the creating
// software and the date, and the position of an Exif block.
#pragma once

#include <cstdint>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Walks the top-level chunks of an AVI file from base + pos.  Chunk sizes
// are little-endian whatever `intel` says.  ExifPos becomes the absolute
// position of an Exif block found in a stream-data chunk.
void DecodeAvi(Reader& f, bool intel, int32_t base, int32_t pos, TMakerResult& result);
// Walks one list; the reader stands at the list type and `length` is the
// list chunk's size (counting the list type).
void DecodeAviList(Reader& f, TMakerResult& result, int64_t length);

// Where a chunk's data lies in the file.
struct AviChunk {
    int64_t Position = 0;  // 0: not found
    int64_t Size = 0;
};
// The data of the "hymn" chunk of a top-level "hydt" list, where Pentax
// cameras keep a maker note in their movies; {} when the file has none.
AviChunk FindAviMakerNote(Reader& f);

}  // namespace varnel
