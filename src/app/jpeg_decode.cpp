#include "app/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace varnel::app {

namespace {

struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
};

void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->Jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings are not shown

// The decoder keeps every coefficient of a progressive picture while it
// reads the scans; a frame may claim far more pixels than its data hold.
// Beyond this much memory the picture is refused.
constexpr long kMaxDecoderMemory = 512L * 1024 * 1024;
// Real progressive pictures have about a dozen scans; a stream of endless
// scans is refused rather than re-read over and over.
constexpr int kMaxScans = 500;

void OnProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
        info->err->msg_code = 0;
        info->err->error_exit(info);
    }
}

// The smallest reduction (1, 2, 4 or 8) that brings the picture within the
// limit; 0 when none does.
int ChooseDenominator(jpeg_decompress_struct& info, int64_t maxPixels) {
    for (int denom = 1; denom <= 8; denom *= 2) {
        info.scale_num = 1;
        info.scale_denom = static_cast<unsigned>(denom);
        jpeg_calc_output_dimensions(&info);
        if (int64_t(info.output_width) * info.output_height <= maxPixels) return denom;
    }
    return 0;
}

// Everything that may long-jump lives here, with only plain data on the
// stack; the pixels go into `out`, which the caller owns.
bool Decode(const uint8_t* data, size_t size, int64_t maxPixels, DecodedPicture& out,
            std::vector<uint8_t>& row) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnProgress;
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnError;
    errors.Base.emit_message = OnMessage;
    if (setjmp(errors.Jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    info.progress = &progress;
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    out.NaturalWidth = static_cast<int>(info.image_width);
    out.NaturalHeight = static_cast<int>(info.image_height);
    if (ChooseDenominator(info, maxPixels) == 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const int components = info.output_components;
    out.Image.Width = width;
    out.Image.Height = height;
    out.Image.Pixels.assign(size_t(width) * height * 3, 0);
    row.assign(size_t(width) * components, 0);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        uint8_t* target = out.Image.Pixels.data() + size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const uint8_t* s = row.data() + size_t(x) * components;
            if (components == 3) {
                target[x * 3] = s[0];
                target[x * 3 + 1] = s[1];
                target[x * 3 + 2] = s[2];
            } else if (components == 4) {
                // Adobe CMYK is stored inverted: each sample times K.
                const int k = info.saw_Adobe_marker ? s[3] : 255 - s[3];
                for (int c = 0; c < 3; ++c) {
                    const int v = info.saw_Adobe_marker ? s[c] : 255 - s[c];
                    target[x * 3 + c] = static_cast<uint8_t>(v * k / 255);
                }
            } else {
                target[x * 3] = target[x * 3 + 1] = target[x * 3 + 2] = s[0];
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<DecodedPicture> DecodeJpeg(const uint8_t* data, size_t size, int64_t maxPixels) noexcept {
    if (data == nullptr || size < 4) return std::nullopt;
    try {
        DecodedPicture picture;
        std::vector<uint8_t> row;
        if (!Decode(data, size, maxPixels, picture, row) || picture.Image.Empty()) return std::nullopt;
        return picture;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace varnel::app
