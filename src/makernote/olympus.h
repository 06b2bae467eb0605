// The sub-decoders of the Olympus, AGFA, EPSON and SANYO notes.
#pragma once

#include <cstdint>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// The special-mode LONG values at `position`: the shooting mode, and for a
// panorama its number and direction (items keyed 0, 1 and 2).
void DecodeSpecialMode(Reader& f, bool intel, TMakerResult& result, int32_t count, int32_t key, int64_t position);

// The picture-adjustment bytes of the SX552 and SX553 hardware, in the block
// starting at `position` (items keyed -1).
void DecodeImageAdjustSX552(Reader& f, bool intel, int64_t position, TMakerResult& result);
void DecodeImageAdjustSX553(Reader& f, bool intel, int64_t position, TMakerResult& result);

}  // namespace varnel
