// The uncompressed RGB strip thumbnail.
#pragma once

#include <cstdint>

#include "core/analysis.h"
#include "core/reader.h"
#include "core/records.h"

namespace varnel {

struct Size2 {
    int Width = 0;
    int Height = 0;
};

// Scales (width, height) to fit inside the box, keeping the proportions.
Size2 FitInBox(int width, int height, int boxWidth, int boxHeight);
// Nearest-neighbour resize of a 24-bit picture.
RgbImage ResampleNearest(int newWidth, int newHeight, const RgbImage& source);
// Converts the uncompressed strip described by `info` into a picture fitted
// in 160x160.  An empty picture when the strip cannot be read.
RgbImage ShowRgbThumbnail(Reader& f, const TempData& info, bool blueFirst);

}  // namespace varnel
