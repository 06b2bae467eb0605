// JPEG decoding for the thumbnail panel and the picture view (libjpeg).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "analysis/analysis.h"

namespace varnel::app {

struct DecodedPicture {
    RgbImage Image;          // possibly reduced in the decoder (1/2, 1/4, 1/8)
    int NaturalWidth = 0;    // the picture's own size
    int NaturalHeight = 0;
};

// Pictures larger than this many pixels are reduced while decoding.
constexpr int64_t kMaxDecodedPixels = int64_t(4096) * 4096;

// Decodes a JPEG stream from its start.  Nothing when the data cannot be
// decoded or the picture stays too large even at an eighth of its size.
std::optional<DecodedPicture> DecodeJpeg(const uint8_t* data, size_t size,
                                         int64_t maxPixels = kMaxDecodedPixels) noexcept;

}  // namespace varnel::app
