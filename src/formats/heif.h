// HEIF, HEIC and AVIF pictures: the items of the "meta" box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// One stretch of an item's data, as an absolute position in the file.
struct ItemExtent {
    int64_t Position = 0;
    int64_t Length = 0;
};

struct HeifItem {
    uint32_t Id = 0;
    std::string Type;         // "hvc1", "av01", "jpeg", "grid", "Exif", "mime", ...
    std::string ContentType;  // of a "mime" item
    std::vector<ItemExtent> Extents;
    uint32_t Width = 0, Height = 0;  // from its "ispe" property
    int Rotation = -1;               // quarter turns anticlockwise; -1 = none
    int Mirror = -1;                 // 0 = about the vertical axis, 1 = the horizontal
    std::string Colour;              // the kind of its "colr" property
    std::string Depth;               // the bits per channel of its "pixi" property
    uint32_t ThumbnailOf = 0;        // "thmb" reference
    uint32_t Describes = 0;          // "cdsc" reference
};

struct HeifFile {
    std::string MajorBrand;
    std::vector<std::string> Brands;  // the compatible brands
    uint32_t Primary = 0;
    std::vector<HeifItem> Items;

    const HeifItem* Find(uint32_t id) const;
    bool Avif() const { return MajorBrand == "avif" || MajorBrand == "avis"; }
};

// Reads the file-type box and the top-level "meta" box.  Every count is
// bounded by the size of its box, every extent by the file; items beyond
// kMaxHeifItems are ignored.
HeifFile ReadHeif(Reader& f);
constexpr size_t kMaxHeifItems = 1024;

// The container's items (brands, primary item, its size and rotation, the
// number of items, thumbnails, the Exif and XMP items), and the blocks of the
// file: the Exif item's TIFF structure, the XMP packet of the "mime" item, a
// JPEG thumbnail or primary picture, an ICC profile.
void DecodeHeif(Reader& f, const HeifFile& heif, TMakerResult& result, BlockList& blocks);

}  // namespace varnel
