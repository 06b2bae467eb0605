// Bounded decompression of zlib streams (PNG texts) and brotli streams
// (JPEG XL "brob" boxes).  The output never grows past the cap the caller
// gives, so a small hostile input cannot fill the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

struct Decompressed {
    std::string Bytes;       // what was decompressed, at most the cap
    bool Capped = false;     // the stream holds more than the cap
    bool Damaged = false;    // the stream is broken or cut short
};

// The cap the picture decoders use for one text or box.
inline constexpr size_t kMaxDecompressed = 4 * 1024 * 1024;

// Inflates a zlib stream (header, deflate data, Adler-32).
Decompressed InflateZlib(std::string_view in, size_t cap = kMaxDecompressed);
// Decompresses a brotli stream.
Decompressed DecompressBrotli(std::string_view in, size_t cap = kMaxDecompressed);
// Carries a CRC-32 (zlib's, as PNG chunks hold it) over `bytes`; start with
// 0.  Gives 0 when zlib is not installed.
uint32_t UpdateCrc32(uint32_t crc, std::string_view bytes);

}  // namespace varnel
