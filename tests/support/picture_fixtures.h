// Byte fixtures for the picture formats: PNG chunks (with their CRCs and
// zlib-compressed texts), RIFF WebP chunks and JPEG XL boxes (with brotli
// for "brob" boxes), and a small Exif structure to put inside them.
#pragma once

#include <brotli/encode.h>
#include <zlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/bytes.h"

namespace varnel::test {

inline std::string Deflated(std::string_view text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

inline std::string Brotli(std::string_view text) {
    size_t size = BrotliEncoderMaxCompressedSize(text.size()) + 16;
    std::string out(size, '\0');
    BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                          reinterpret_cast<const uint8_t*>(text.data()), &size, reinterpret_cast<uint8_t*>(out.data()));
    out.resize(size);
    return out;
}

inline std::string AsString(const Bytes& b) { return std::string(b.Data().begin(), b.Data().end()); }

// A PNG file: the signature, then each (type, data) chunk with its CRC.
class Png {
public:
    Png() { b_.Str(std::string_view("\x89PNG\r\n\x1A\n", 8)); }
    // IHDR: width, height, depth, colour type, interlace.
    Png& Header(uint32_t width, uint32_t height, uint8_t depth = 8, uint8_t colour = 2, uint8_t interlace = 0) {
        Bytes d(false);
        d.U32BE(width).U32BE(height).U8(depth).U8(colour).U8(0).U8(0).U8(interlace);
        return Chunk("IHDR", AsString(d));
    }
    Png& Chunk(std::string_view type, std::string_view data, bool goodCrc = true) {
        b_.U32BE(static_cast<uint32_t>(data.size())).Str(type).Str(data);
        uLong crc = crc32(0L, Z_NULL, 0);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(type.data()), 4);
        if (!data.empty()) crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        b_.U32BE(static_cast<uint32_t>(goodCrc ? crc : crc ^ 1));
        return *this;
    }
    Png& Text(std::string_view keyword, std::string_view text) {
        return Chunk("tEXt", std::string(keyword) + '\0' + std::string(text));
    }
    Png& CompressedText(std::string_view keyword, std::string_view text) {
        return Chunk("zTXt", std::string(keyword) + '\0' + '\0' + Deflated(text));
    }
    // iTXt with an empty language and translated keyword.
    Png& InternationalText(std::string_view keyword, std::string_view text, bool compressed) {
        std::string d = std::string(keyword) + '\0' + char(compressed ? 1 : 0) + '\0' + '\0' + '\0';
        return Chunk("iTXt", d + (compressed ? Deflated(text) : std::string(text)));
    }
    Png& End() { return Chunk("IEND", {}); }
    size_t Size() const { return b_.Size(); }
    const std::vector<uint8_t>& Data() const { return b_.Data(); }

private:
    Bytes b_{false};
};

// A RIFF WebP file of the given (id, data) chunks; the RIFF size is set.
inline std::vector<uint8_t> Webp(const std::vector<std::pair<std::string, std::string>>& chunks) {
    Bytes b(true);
    b.Str("RIFF").U32(0).Str("WEBP");
    for (const auto& [id, data] : chunks) {
        b.Str(id).U32(static_cast<uint32_t>(data.size())).Str(data);
        if (data.size() % 2 != 0) b.U8(0);
    }
    b.PutU32(4, static_cast<uint32_t>(b.Size() - 8));
    return b.Data();
}

// A JPEG XL container: the signature box, then each (type, data) box.
inline std::vector<uint8_t> JxlContainer(const std::vector<std::pair<std::string, std::string>>& boxes) {
    Bytes b(false);
    b.Str(std::string_view("\0\0\0\x0CJXL \r\n\x87\n", 12));
    for (const auto& [type, data] : boxes) b.U32BE(static_cast<uint32_t>(data.size() + 8)).Str(type).Str(data);
    return b.Data();
}

// A TIFF structure with Make, Model, a date, an exposure time and a GPS
// latitude: the values every container is checked with.
inline std::string CameraTiff(bool intel = true) {
    Bytes t(intel);
    AppendTiffHeader(t);
    // The main directory at 8; its Exif and GPS pointers (entries 2 and 3)
    // are set once the directories after it are placed.
    AppendDirectory(t, 0, {Ascii(0x010F, "Maker"), Ascii(0x0110, "Cam 1"), Pointer(0x8769, 0), Pointer(0x8825, 0)});
    const uint32_t exifPos = static_cast<uint32_t>(t.Size());
    AppendDirectory(t, 0, {Rationals(0x829A, {{1, 250}}, intel), Ascii(0x9003, "2024:05:06 07:08:09")});
    const uint32_t gpsPos = static_cast<uint32_t>(t.Size());
    AppendDirectory(t, 0, {Typed(0x0000, 1, 4, {2, 2, 0, 0}), Ascii(0x0001, "N"),
                           Rationals(0x0002, {{35, 1}, {30, 1}, {0, 1}}, intel)});
    t.PutU32(8 + 2 + 12 * 2 + 8, exifPos);
    t.PutU32(8 + 2 + 12 * 3 + 8, gpsPos);
    return AsString(t);
}

}  // namespace varnel::test
