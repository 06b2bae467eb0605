// Pictures of HEIF/HEIC/AVIF files (decoded with libheif) and of Canon CR3
// files (their JPEG thumbnail and preview), for the thumbnail panel and the
// picture view.
#pragma once

#include <optional>
#include <string>

#include "app/jpeg_decode.h"

namespace varnel::app {

// True when the file begins with a file-type box naming a HEIF or AVIF brand.
bool IsHeifFile(const std::string& path);

// The HEIF file's first thumbnail, or its primary picture reduced when it has
// none; nothing when it cannot be decoded.
std::optional<DecodedPicture> DecodeHeifThumbnail(const std::string& path) noexcept;
// The HEIF file's primary picture (with its rotation and mirroring applied).
std::optional<DecodedPicture> DecodeHeifPicture(const std::string& path) noexcept;

// The CR3 file's preview JPEG ("PRVW"); nothing when the file has none.
std::optional<DecodedPicture> DecodeCr3Preview(const std::string& path) noexcept;

}  // namespace varnel::app
