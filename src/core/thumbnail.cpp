#include "core/thumbnail.h"

namespace varnel {

Size2 FitInBox(int width, int height, int, int) { return {width, height}; }
RgbImage ResampleNearest(int, int, const RgbImage& source) { return source; }
RgbImage ShowRgbThumbnail(Reader&, const TempData&, bool) { return {}; }

}  // namespace varnel
