// The uncompressed RGB strip thumbnail.
#pragma once

#include <cstdint>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// A 24-bit picture, three bytes a pixel in red, green, blue order.
struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

struct Size2 {
    int Width = 0;
    int Height = 0;
};

// Largest strip, in pixels each way, that is converted into a thumbnail.
inline constexpr int kMaxRgbStripSide = 200;
// The box the converted strip is fitted in.
inline constexpr int kRgbThumbnailBox = 160;
// Largest picture ResampleNearest makes, in pixels each way.
inline constexpr int kMaxResampleSide = 1024;

// Scales (width, height) to fit inside the box, keeping the proportions;
// small pictures are enlarged.  (0, 0) for a size or box that is not positive.
Size2 FitInBox(int width, int height, int boxWidth, int boxHeight) noexcept;
// Nearest-neighbour resize of a 24-bit picture.  Each side of the result is
// clamped to kMaxResampleSide; an empty picture for an empty or malformed
// source or a size that is not positive.
RgbImage ResampleNearest(int newWidth, int newHeight, const RgbImage& source);
// Converts the uncompressed strip described by `info` (ImageWidth,
// ImageLength, StripOffset, StripByteCount) into a picture fitted in
// 160x160.  The strip lies at `base` + StripOffset, `base` being the TIFF
// base of the directory.  `blueFirst` says the samples are stored blue,
// green, red.  Pixels past the end of the file are black.  An empty picture
// when the strip is larger than 200 pixels either way or has no pixels.
RgbImage ShowRgbThumbnail(Reader& f, const TempData& info, int64_t base, bool blueFirst);
// The same for a TIFF structure whose base is the start of the file.
RgbImage ShowRgbThumbnail(Reader& f, const TempData& info, bool blueFirst);

}  // namespace varnel
