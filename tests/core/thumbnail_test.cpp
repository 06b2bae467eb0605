/*
 * Tests the picture helpers behind thumbnails. FitInBox computes the target size, ResampleNearest
 * copies pixels at that size, and ShowRgbThumbnail reads an RGB strip through a Reader and
 * TempData and produces the fitted picture. The test pictures store each pixel's own x and y as
 * its first two bytes, so an output pixel shows which source pixel it came from.
 */
#include "core/thumbnail.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace varnel {
namespace {

// A picture whose pixel (x, y) is (x, y, 7), so a resampled pixel shows
// where it came from.
RgbImage Gradient(int w, int h) {
    RgbImage image;
    image.Width = w;
    image.Height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // uint8_t(x) wraps after 255, so the coordinates stay unique only for pictures up to
            // 256 pixels on a side.
            image.Pixels.push_back(uint8_t(x));
            image.Pixels.push_back(uint8_t(y));
            image.Pixels.push_back(7);
        }
    return image;
}

const uint8_t* PixelAt(const RgbImage& image, int x, int y) {
    // Pixels are three bytes each, stored row by row. The size_t cast is made before multiplying
    // so large pictures don't overflow int. For example, (37, 91) in a 160-wide picture starts at
    // byte (91 * 160 + 37) * 3 = 43791.
    return image.Pixels.data() + (static_cast<size_t>(y) * image.Width + x) * 3;
}

// The picture is scaled by the smaller of the two box ratios. 100x75 in 160x160 uses 1.6 and gives
// 160x120. 200x3 uses 0.8, giving a height of 2.4 that rounds to 2. 256x5 and 256x7 use 0.5,
// giving 2.5 and 3.5, which round half to even to 2 and 4. 1x1 in 160x120 uses 120. A zero or
// negative side anywhere gives 0x0.
TEST(FitInBox, ScalesToTheBoxKeepingProportions) {
    struct Case {
        int W, H, BoxW, BoxH;
        int Width, Height;
    };
    const Case cases[] = {
        {100, 75, 160, 160, 160, 120},
        {75, 100, 160, 160, 120, 160},
        {160, 160, 160, 160, 160, 160},
        {160, 120, 160, 160, 160, 120},
        {80, 60, 160, 160, 160, 120},    // small pictures are enlarged
        {200, 200, 160, 160, 160, 160},
        {200, 3, 160, 160, 160, 2},      // 2.4
        {256, 5, 128, 128, 128, 2},      // 2.5: half to even
        {256, 7, 128, 128, 128, 4},      // 3.5: half to even
        {5, 256, 128, 128, 2, 128},
        {1, 1, 160, 120, 120, 120},
        {0, 10, 160, 160, 0, 0},         // nothing to fit
        {10, -1, 160, 160, 0, 0},
        {10, 10, 0, 160, 0, 0},
    };
    for (const Case& c : cases) {
        const Size2 s = FitInBox(c.W, c.H, c.BoxW, c.BoxH);
        EXPECT_EQ(s.Width, c.Width) << c.W << "x" << c.H;
        EXPECT_EQ(s.Height, c.Height) << c.W << "x" << c.H;
    }
}

TEST(ResampleNearest, PicksTheNearestSourcePixel) {
    const RgbImage source = Gradient(4, 2);
    // Enlarged: every source pixel repeated.
    const RgbImage big = ResampleNearest(8, 4, source);
    ASSERT_EQ(big.Width, 8);
    ASSERT_EQ(big.Height, 4);
    ASSERT_EQ(big.Pixels.size(), 8u * 4 * 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint8_t* p = PixelAt(big, x, y);
            EXPECT_EQ(p[0], x / 2);
            EXPECT_EQ(p[1], y / 2);
            EXPECT_EQ(p[2], 7);
        }
    // Reduced: column trunc(x * 4 / 3), row 0.
    const RgbImage small = ResampleNearest(3, 1, source);
    ASSERT_EQ(small.Pixels.size(), 9u);
    EXPECT_EQ(PixelAt(small, 0, 0)[0], 0);
    EXPECT_EQ(PixelAt(small, 1, 0)[0], 1);
    EXPECT_EQ(PixelAt(small, 2, 0)[0], 2);
    EXPECT_EQ(PixelAt(small, 2, 0)[1], 0);
}

// Non-positive target sides, an empty source, or a pixel buffer shorter than width * height * 3
// (here 5 bytes instead of 12) all give an empty picture rather than a read past the data.
TEST(ResampleNearest, RefusesOrClampsWhatCannotBeMade) {
    const RgbImage source = Gradient(2, 2);
    EXPECT_TRUE(ResampleNearest(0, 5, source).Empty());
    EXPECT_TRUE(ResampleNearest(5, -1, source).Empty());
    EXPECT_TRUE(ResampleNearest(5, 5, RgbImage{}).Empty());
    RgbImage shortPixels = source;
    shortPixels.Pixels.resize(5);  // fewer bytes than 2x2 pixels
    EXPECT_TRUE(ResampleNearest(5, 5, shortPixels).Empty());

    // A side above kMaxResampleSide is clamped to it and not refused. The last column still maps
    // onto source column 1.
    const RgbImage wide = ResampleNearest(100000, 3, source);
    EXPECT_EQ(wide.Width, kMaxResampleSide);
    EXPECT_EQ(wide.Height, 3);
    EXPECT_EQ(PixelAt(wide, kMaxResampleSide - 1, 2)[0], 1);
}

// A file holding `prefix` bytes, then a w x h strip of pixels (x, y, 200).
struct StripFile {
    std::vector<uint8_t> Bytes;
    TempData Info;

    // The prefix is filled with 0xEE, so a read starting at the wrong offset shows up as wrong
    // pixel values.
    StripFile(int w, int h, size_t prefix = 0) : Bytes(prefix, 0xEE) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Bytes.push_back(uint8_t(x));
                Bytes.push_back(uint8_t(y));
                Bytes.push_back(200);
            }
        Info.ImageWidth = w;
        Info.ImageLength = h;
        Info.StripOffset = 0;
        // The byte count covers the strip exactly, three bytes per pixel.
        Info.StripByteCount = w * h * 3;
        Info.Photometric = 2;
    }
};

// Strips are fitted into a 160x160 box like FitInBox, so 200x100 becomes 160x80 and a 1x1 strip is
// enlarged to 160x160.
TEST(RgbThumbnail, FittedInTheBox) {
    struct Case {
        int W, H;
        int Width, Height;
    };
    const Case cases[] = {
        {160, 120, 160, 120},
        {120, 160, 120, 160},
        {80, 60, 160, 120},
        {200, 200, 160, 160},
        {200, 100, 160, 80},
        {1, 1, 160, 160},
    };
    for (const Case& c : cases) {
        StripFile strip(c.W, c.H);
        Reader f{strip.Bytes};
        const RgbImage image = ShowRgbThumbnail(f, strip.Info, false);
        EXPECT_EQ(image.Width, c.Width) << c.W << "x" << c.H;
        EXPECT_EQ(image.Height, c.Height) << c.W << "x" << c.H;
    }
}

TEST(RgbThumbnail, SampleOrderAndBase) {
    constexpr int kBase = 12;
    // The strip starts at base 12 plus offset 8, which equals the 20-byte prefix. Any other
    // reading of the offset would pick up 0xEE bytes.
    StripFile strip(160, 120, kBase + 8);
    strip.Info.StripOffset = 8;  // relative to the base
    Reader f{strip.Bytes};

    // 160x120 already fits the box, so pixels are not rescaled, and (37, 91) keeps its own
    // coordinates.
    const RgbImage red = ShowRgbThumbnail(f, strip.Info, kBase, false);
    ASSERT_EQ(red.Width, 160);
    ASSERT_EQ(red.Height, 120);
    const uint8_t* p = PixelAt(red, 37, 91);
    EXPECT_EQ(p[0], 37);
    EXPECT_EQ(p[1], 91);
    EXPECT_EQ(p[2], 200);

    // The last argument reverses the channel order, so the same pixel comes out as (200, 91, 37).
    const RgbImage blue = ShowRgbThumbnail(f, strip.Info, kBase, true);
    p = PixelAt(blue, 37, 91);
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 91);
    EXPECT_EQ(p[2], 37);
}

TEST(RgbThumbnail, RefusedOrDamagedStrips) {
    // Only the sizes in TempData change. Sides above 200, zero or negative sides, and a
    // 100000x100000 claim are each refused before the two-by-two data is read.
    for (auto [w, h] : {std::pair{201, 100}, {100, 201}, {0, 10}, {10, 0}, {-5, 10}, {100000, 100000}}) {
        StripFile strip(2, 2);
        strip.Info.ImageWidth = w;
        strip.Info.ImageLength = h;
        Reader f{strip.Bytes};
        EXPECT_TRUE(ShowRgbThumbnail(f, strip.Info, false).Empty()) << w << "x" << h;
    }

    // A strip that runs past the end of the file: the missing pixels are black.
    StripFile cut(10, 10);
    // 150 bytes hold five of the ten rows, and the byte count claims far more. The 10x10 strip is
    // enlarged 16 times, so output row 0 comes from source row 0 (blue 200), while row 159 comes
    // from the missing source row 9 and stays 0.
    cut.Bytes.resize(10 * 5 * 3);  // the top half only
    cut.Info.StripByteCount = 0x7FFFFFFF;
    Reader f{cut.Bytes};
    const RgbImage image = ShowRgbThumbnail(f, cut.Info, false);
    ASSERT_EQ(image.Width, 160);
    EXPECT_EQ(PixelAt(image, 159, 0)[2], 200);
    EXPECT_EQ(PixelAt(image, 159, 159)[2], 0);

    // An offset outside the file gives a black picture.
    StripFile away(4, 4);
    // The offset lies far past the eight-byte file, so no pixel can be read. The result is still a
    // full picture, all zero.
    away.Info.StripOffset = 0x7FFFFFF0;
    Reader g{away.Bytes};
    const RgbImage black = ShowRgbThumbnail(g, away.Info, 0, false);
    ASSERT_FALSE(black.Empty());
    for (uint8_t b : black.Pixels) ASSERT_EQ(b, 0);
}

}  // namespace
}  // namespace varnel
