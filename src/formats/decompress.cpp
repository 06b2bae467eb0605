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

// Grows the output piece by piece up to `cap`: `step` writes at most `room`
// bytes at `dst`, leaves in `room` what it did not write, and says whether
// the stream wants more output.  Stops with Capped set at the cap.
template <typename Step>
void FillInPieces(Decompressed& out, size_t cap, Step step) {
    for (bool more = true; more;) {
        if (out.Bytes.size() >= cap) {
            out.Capped = true;
            return;
        }
        const size_t before = out.Bytes.size();
        const size_t piece = std::min(kPiece, cap - before);
        out.Bytes.resize(before + piece);
        size_t room = piece;
        more = step(reinterpret_cast<uint8_t*>(out.Bytes.data() + before), room);
        out.Bytes.resize(before + piece - room);
    }
}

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
    FillInPieces(out, cap, [&](uint8_t* dst, size_t& room) {
        z.next_out = dst;
        z.avail_out = static_cast<uInt>(room);
        rc = inflate(&z, Z_NO_FLUSH);
        room = z.avail_out;
        // No progress with input left means the stream needs what is not there.
        return rc == Z_OK && !(z.avail_in == 0 && z.avail_out != 0);
    });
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
    FillInPieces(out, cap, [&](uint8_t* dst, size_t& room) {
        rc = BrotliDecoderDecompressStream(state, &available, &next, &room, &dst, nullptr);
        return rc == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    });
    if (rc != BROTLI_DECODER_RESULT_SUCCESS && !out.Capped) out.Damaged = true;
    BrotliDecoderDestroyInstance(state);
    return out;
}

}  // namespace varnel
