/*
 * Makes a small picture from an uncompressed 24-bit strip. ShowRgbThumbnail reads the strip into a
 * zero-filled buffer and swaps the outer bytes of each pixel when the samples are stored blue
 * first. It then fits the strip's size into the square box with FitInBox and scales it with
 * ResampleNearest. ResampleNearest only accepts a source whose buffer holds at least width ×
 * height × 3 bytes, so later indexing stays inside it.
 */
#include "core/thumbnail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/numbers.h"

namespace varnel {

namespace {

constexpr size_t kBytesPerPixel = 3;

// Rounds with RoundHalfEven and clamps to 0..INT32_MAX, so a huge or negative quotient still gives
// a usable side length.
int RoundedSide(double value) noexcept {
    const int64_t r = RoundHalfEven(value);
    return static_cast<int>(std::clamp<int64_t>(r, 0, INT32_MAX));
}

bool WellFormed(const RgbImage& image) {
    return !image.Empty() &&
           image.Pixels.size() >= static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * kBytesPerPixel;
}

}  // namespace

Size2 FitInBox(int width, int height, int boxWidth, int boxHeight) noexcept {
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return {};
    const double rw = static_cast<double>(width) / boxWidth;
    const double rh = static_cast<double>(height) / boxHeight;
    // The side with the larger ratio fills the box. For 400x100 in a 160 box, rw=2.5 and rh=0.625,
    // giving (160, 40). For 100x200, rh=1.25 wins, giving (80, 160). Equal ratios take this
    // branch.
    if (rh >= rw) return {RoundedSide(width / rh), boxHeight};
    return {boxWidth, RoundedSide(height / rw)};
}

RgbImage ResampleNearest(int newWidth, int newHeight, const RgbImage& source) {
    RgbImage target;
    if (!WellFormed(source) || newWidth <= 0 || newHeight <= 0) return target;
    newWidth = std::min(newWidth, kMaxResampleSide);
    newHeight = std::min(newHeight, kMaxResampleSide);
    const int64_t sw = source.Width;
    const int64_t sh = source.Height;

    // The column table has a fixed size of kMaxResampleSide, which is why both sides are clamped
    // first. It is filled once and reused for every row.
    std::array<int, kMaxResampleSide> column{};
    // The arithmetic is 64-bit, so x*sw cannot overflow. For sw=3 and newWidth=4, the columns are
    // 0, 0, 1, 2.
    for (int x = 0; x < newWidth; ++x) column[static_cast<size_t>(x)] = static_cast<int>(std::min(x * sw / newWidth, sw - 1));

    target.Width = newWidth;
    target.Height = newHeight;
    target.Pixels.resize(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * kBytesPerPixel);
    uint8_t* out = target.Pixels.data();
    for (int y = 0; y < newHeight; ++y) {
        const int64_t row = std::min(y * sh / newHeight, sh - 1);
        const uint8_t* in = source.Pixels.data() + static_cast<size_t>(row * sw) * kBytesPerPixel;
        for (int x = 0; x < newWidth; ++x) {
            const uint8_t* pixel = in + static_cast<size_t>(column[static_cast<size_t>(x)]) * kBytesPerPixel;
            *out++ = pixel[0];
            *out++ = pixel[1];
            *out++ = pixel[2];
        }
    }
    return target;
}

RgbImage ShowRgbThumbnail(Reader& f, const TempData& info, int64_t base, bool blueFirst) {
    const int w = info.ImageWidth;
    const int h = info.ImageLength;
    // The strip buffer is at most 200x200x3 bytes.
    if (w > kMaxRgbStripSide || h > kMaxRgbStripSide || w <= 0 || h <= 0) return {};

    RgbImage strip;
    strip.Width = w;
    strip.Height = h;
    strip.Pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * kBytesPerPixel, 0);
    // Only the pixels' bytes matter, however large the stored byte count.
    f.Seek(base + info.StripOffset);
    f.Read(strip.Pixels.data(), strip.Pixels.size());
    // The i+2 bound stops the swap from running past a partial pixel.
    if (blueFirst) {
        for (size_t i = 0; i + 2 < strip.Pixels.size(); i += kBytesPerPixel) std::swap(strip.Pixels[i], strip.Pixels[i + 2]);
    }

    // A 200x100 strip becomes 160x80, and a 50x50 strip is enlarged to 160x160.
    const Size2 size = FitInBox(w, h, kRgbThumbnailBox, kRgbThumbnailBox);
    return ResampleNearest(size.Width, size.Height, strip);
}

RgbImage ShowRgbThumbnail(Reader& f, const TempData& info, bool blueFirst) {
    return ShowRgbThumbnail(f, info, 0, blueFirst);
}

}  // namespace varnel
