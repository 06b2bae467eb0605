// Canon CR3 raw files: the Canon box of the movie box and the preview box.
#pragma once

#include <cstdint>

#include "core/blocks.h"
#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Where the four TIFF structures of a CR3 file start (their "II"/"MM"
// header); 0 when absent.
struct Cr3Structures {
    int64_t Main = 0;       // CMT1: the main directory
    int64_t Exif = 0;       // CMT2: the sub directory
    int64_t MakerNote = 0;  // CMT3: the Canon note
    int64_t Gps = 0;        // CMT4: the GPS directory
};

// The container's items (compressor version, thumbnail and preview sizes),
// the four structures, and the JPEG thumbnail ("THMB") and preview ("PRVW")
// as blocks.
Cr3Structures DecodeCr3(Reader& f, TMakerResult& result, BlockList& blocks);

}  // namespace varnel
