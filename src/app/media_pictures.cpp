/*
 * Recognises HEIF-family files by the brands in their file-type box, decodes their pictures with
 * libheif into packed RGB, and takes the JPEG preview out of CR3 files. libheif objects are held
 * in unique_ptrs with their release functions as deleters, so each early return frees the context,
 * handle and image. Decode checks the size against kMaxDecodedPixels before decoding and copies
 * the rows out of the strided plane. The public decoders are noexcept and turn any exception into
 * an empty result.
 */
#include "app/media_pictures.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/blocks.h"
#include "core/reader.h"
#include "formats/cr3.h"

namespace varnel::app {

namespace {

constexpr std::string_view kHeifBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx",
                                            "mif1", "msf1", "mif2", "avif", "avis"};
// Brands a file-type box is searched for.
constexpr int64_t kMaxBrandBytes = 256;

struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<heif_image, ImageRelease>;

// Returns null when the allocation or the read fails; the deleter frees a context that failed to
// read.
Context Open(const std::string& path) {
    Context context(heif_context_alloc());
    if (!context || heif_context_read_from_file(context.get(), path.c_str(), nullptr).code != heif_error_Ok)
        return nullptr;
    return context;
}

Handle Primary(heif_context* context) {
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(context, &handle).code != heif_error_Ok) return nullptr;
    return Handle(handle);
}

std::optional<DecodedPicture> Decode(heif_image_handle* handle) {
    const int width = heif_image_handle_get_width(handle);
    const int height = heif_image_handle_get_height(handle);
    // The pixel count is formed in 64 bits, so 50,000 by 50,000, about 2.5 billion, is compared
    // without int overflow and rejected before any decoding.
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxDecodedPixels) return std::nullopt;
    heif_image* decoded = nullptr;
    if (heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code !=
        heif_error_Ok)
        return std::nullopt;
    Image image(decoded);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int w = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int h = heif_image_get_height(image.get(), heif_channel_interleaved);
    // Each row copies w*3 bytes, so a stride smaller than that is rejected.
    if (plane == nullptr || w <= 0 || h <= 0 || stride < w * 3) return std::nullopt;
    DecodedPicture picture;
    picture.Image.Width = w;
    picture.Image.Height = h;
    picture.Image.Pixels.resize(static_cast<size_t>(w) * h * 3);
    // The copy goes row by row because the stride may include padding: with w 100 and stride 304,
    // 300 bytes of each row are copied and 4 skipped.
    for (int y = 0; y < h; ++y)
        std::memcpy(picture.Image.Pixels.data() + static_cast<size_t>(y) * w * 3,
                    plane + static_cast<size_t>(y) * stride, static_cast<size_t>(w) * 3);
    picture.NaturalWidth = w;
    picture.NaturalHeight = h;
    return picture;
}

}  // namespace

bool IsHeifFile(const std::string& path) {
    std::optional<Reader> f = Reader::Open(path);
    if (!f) return false;
    f->Seek(0);
    const int64_t size = ReadBigEndian(*f, 4);
    if (ReadRaw(*f, 4) != "ftyp") return false;
    // The box holds a 4-byte size, "ftyp", the major brand at 8, the minor version at 12 and
    // compatible brands from 16; a 24-byte box checks 8, 16 and 20.
    const int64_t end = std::min({size, f->Size(), kMaxBrandBytes});
    for (int64_t pos = 8; pos + 4 <= end; pos += 4) {
        if (pos == 12) continue;  // the minor version
        f->Seek(pos);
        const std::string brand = ReadRaw(*f, 4);
        for (std::string_view known : kHeifBrands)
            if (brand == known) return true;
    }
    return false;
}

std::optional<DecodedPicture> DecodeHeifThumbnail(const std::string& path) noexcept {
    try {
        Context context = Open(path);
        if (!context) return std::nullopt;
        Handle primary = Primary(context.get());
        if (!primary) return std::nullopt;
        heif_item_id id = 0;
        // Only the first thumbnail ID is asked for; without one, or when its decode fails, the
        // primary picture is decoded instead.
        if (heif_image_handle_get_list_of_thumbnail_IDs(primary.get(), &id, 1) == 1) {
            heif_image_handle* thumbnail = nullptr;
            if (heif_image_handle_get_thumbnail(primary.get(), id, &thumbnail).code == heif_error_Ok) {
                Handle owned(thumbnail);
                if (auto picture = Decode(owned.get())) return picture;
            }
        }
        return Decode(primary.get());
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<DecodedPicture> DecodeHeifPicture(const std::string& path) noexcept {
    try {
        Context context = Open(path);
        if (!context) return std::nullopt;
        Handle primary = Primary(context.get());
        if (!primary) return std::nullopt;
        return Decode(primary.get());
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<DecodedPicture> DecodeCr3Preview(const std::string& path) noexcept {
    try {
        std::optional<Reader> f = Reader::Open(path);
        if (!f) return std::nullopt;
        auto items = std::make_unique<TMakerResult>();
        BlockList blocks;
        // DecodeCr3 fills the block list, and the preview block gives the position and length of
        // the embedded JPEG.
        DecodeCr3(*f, *items, blocks);
        const EmbeddedBlock* preview = blocks.Find(BlockKind::Preview);
        if (preview == nullptr) return std::nullopt;
        f->Seek(preview->Position);
        // The preview's bytes are taken from its recorded position and decoded as a JPEG.
        const std::string_view bytes = f->Take(preview->Length);
        return DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace varnel::app
