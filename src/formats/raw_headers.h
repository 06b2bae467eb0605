// The header rows of raw files whose TIFF structure sits after a header of
// their own: FUJIFILM RAF and Minolta MRW.
#pragma once

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// The RAF header ("FUJIFILMCCD-RAW "): version, model and the offsets and
// sizes of the embedded JPEG, the parameters and the raw data.  ExifPos is
// the embedded JPEG's position.  False (and no items) without the signature.
bool DecodeRafHeader(Reader& f, TMakerResult& result);

// The MRW header ("\0MRM"): the image-data offset, the size and the offset
// of the Minolta block.  False (and no items) without the signature.
bool DecodeMrwHeader(Reader& f, TMakerResult& result);

// Where an MRW file's TIFF structure starts.
constexpr int32_t kMrwTiffBase = 48;

}  // namespace varnel
