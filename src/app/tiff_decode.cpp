/*
 * Decodes a TIFF file into a small RGB thumbnail through libtiff. The size is checked before any
 * pixels are read, the whole picture is read at once into a 32-bit RGBA raster, the colour
 * channels are copied into a QImage, and the result is scaled to the box that FitInBox computes.
 * Every failure returns a null QImage.
 */
#include "app/tiff_decode.h"

#include <tiffio.h>

#include <QFile>
#include <memory>
#include <vector>

#include "core/thumbnail.h"

namespace varnel::app {

namespace {

// Lets unique_ptr close the libtiff handle on every return path, early ones included.
struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

}  // namespace

QImage DecodeTiffThumbnail(const QString& path) {
    // Damaged files are common here; libtiff's complaints go nowhere.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(QFile::encodeName(path).constData(), "r"));
    if (!tiff) return {};
    uint32_t width = 0, height = 0;
    if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1)
        return {};
    // Rejects a zero side and anything over the core limit before the raster is allocated. This
    // also keeps the int casts below within range.
    if (width == 0 || height == 0 || width > uint32_t(kMaxRgbStripSide) || height > uint32_t(kMaxRgbStripSide))
        return {};
    // One packed pixel per position, with no row padding, so pixel (x, y) is at y*width + x.
    std::vector<uint32_t> raster(size_t(width) * height);
    // Stops at the first strip that fails: such a picture is not shown.
    if (TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 1) != 1)
        return {};
    // Copies the R, G and B bytes of each packed pixel into three bytes per pixel. Alpha is
    // dropped.
    QImage image(int(width), int(height), QImage::Format_RGB888);
    for (uint32_t y = 0; y < height; ++y) {
        uchar* line = image.scanLine(int(y));
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t pixel = raster[size_t(y) * width + x];
            *line++ = uchar(TIFFGetR(pixel));
            *line++ = uchar(TIFFGetG(pixel));
            *line++ = uchar(TIFFGetB(pixel));
        }
    }
    const Size2 fitted = FitInBox(int(width), int(height), kRgbThumbnailBox, kRgbThumbnailBox);
    // The fitted size already keeps the proportions, so IgnoreAspectRatio only stops a second
    // rounding. Fast scaling takes the nearest pixel, without smoothing.
    return image.scaled(fitted.Width, fitted.Height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace varnel::app
