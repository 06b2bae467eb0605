// Compressed TIFF pictures for the thumbnail panel, decoded by libtiff.
#pragma once

#include <QImage>
#include <QString>

namespace varnel::app {

// The first picture of the TIFF file at `path`, fitted in the thumbnail
// box (160x160) as the uncompressed strip is; a null image when it is
// larger than 200 pixels either way or libtiff cannot decode it (never a
// half-drawn picture).
QImage DecodeTiffThumbnail(const QString& path);

}  // namespace varnel::app
