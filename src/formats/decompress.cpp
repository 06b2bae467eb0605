// Bounded zlib and brotli decompression.
#include "formats/decompress.h"

#include <brotli/decode.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace varnel {

namespace {

// Output is produced in pieces of this size, so that a cap of megabytes is
// never allocated for a stream of a few bytes.
constexpr size_t kPiece = 64 * 1024;

}  // namespace

Decompressed InflateZlib(std::string_view in, size_t cap) {
    Decompressed out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        out.Damaged = true;
        return out;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(std::min<size_t>(in.size(), UINT32_MAX));
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (out.Bytes.size() >= cap) {
            out.Capped = true;
            break;
        }
        const size_t before = out.Bytes.size();
        const size_t piece = std::min(kPiece, cap - before);
        out.Bytes.resize(before + piece);
        z.next_out = reinterpret_cast<Bytef*>(out.Bytes.data() + before);
        z.avail_out = static_cast<uInt>(piece);
        rc = inflate(&z, Z_NO_FLUSH);
        out.Bytes.resize(before + piece - z.avail_out);
        // No progress with input left means the stream needs what is not there.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)) break;
    }
    if (rc != Z_STREAM_END && !out.Capped) out.Damaged = true;
    inflateEnd(&z);
    return out;
}

Decompressed DecompressBrotli(std::string_view in, size_t cap) {
    Decompressed out;
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (state == nullptr) {
        out.Damaged = true;
        return out;
    }
    const uint8_t* next = reinterpret_cast<const uint8_t*>(in.data());
    size_t available = in.size();
    BrotliDecoderResult rc = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (rc == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        if (out.Bytes.size() >= cap) {
            out.Capped = true;
            break;
        }
        const size_t before = out.Bytes.size();
        const size_t piece = std::min(kPiece, cap - before);
        out.Bytes.resize(before + piece);
        uint8_t* dst = reinterpret_cast<uint8_t*>(out.Bytes.data() + before);
        size_t room = piece;
        rc = BrotliDecoderDecompressStream(state, &available, &next, &room, &dst, nullptr);
        out.Bytes.resize(before + piece - room);
    }
    if (rc != BROTLI_DECODER_RESULT_SUCCESS && !out.Capped) out.Damaged = true;
    BrotliDecoderDestroyInstance(state);
    return out;
}

}  // namespace varnel
