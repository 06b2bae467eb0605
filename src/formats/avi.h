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

}  // namespace varnel
