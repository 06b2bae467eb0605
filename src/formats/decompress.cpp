// Bounded zlib and brotli decompression.
#include "formats/decompress.h"

#include <brotli/decode.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "core/shared_library.h"

namespace varnel {

namespace {

// zlib and the brotli decoder, opened when a compressed chunk is first met.
struct ZlibLibrary {
    decltype(&crc32) Crc32 = nullptr;
    decltype(&inflateInit_) InflateInit = nullptr;
    decltype(&inflate) Inflate = nullptr;
    decltype(&inflateEnd) InflateEnd = nullptr;
    bool Loaded = false;
};

const ZlibLibrary& Zlib() {
    static const ZlibLibrary library = [] {
        ZlibLibrary l;
        if (void* h = OpenSharedLibrary("libz.so.1"))
            l.Loaded = BindSymbol(h, "crc32", l.Crc32) && BindSymbol(h, "inflateInit_", l.InflateInit) && BindSymbol(h, "inflate", l.Inflate) &&
                       BindSymbol(h, "inflateEnd", l.InflateEnd);
        return l;
    }();
    return library;
}

struct BrotliLibrary {
    decltype(&BrotliDecoderCreateInstance) CreateInstance = nullptr;
    decltype(&BrotliDecoderDecompressStream) DecompressStream = nullptr;
    decltype(&BrotliDecoderDestroyInstance) DestroyInstance = nullptr;
    bool Loaded = false;
};

const BrotliLibrary& Brotli() {
    static const BrotliLibrary library = [] {
        BrotliLibrary l;
        if (void* h = OpenSharedLibrary("libbrotlidec.so.1"))
            l.Loaded = BindSymbol(h, "BrotliDecoderCreateInstance", l.CreateInstance) &&
                       BindSymbol(h, "BrotliDecoderDecompressStream", l.DecompressStream) &&
                       BindSymbol(h, "BrotliDecoderDestroyInstance", l.DestroyInstance);
        return l;
    }();
    return library;
}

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
    const ZlibLibrary& zlib = Zlib();
    z_stream z{};
    if (!zlib.Loaded || zlib.InflateInit(&z, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) != Z_OK) {
        out.Damaged = true;
        return out;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(std::min<size_t>(in.size(), UINT32_MAX));
    int rc = Z_OK;
    FillInPieces(out, cap, [&](uint8_t* dst, size_t& room) {
        z.next_out = dst;
        z.avail_out = static_cast<uInt>(room);
        rc = zlib.Inflate(&z, Z_NO_FLUSH);
        room = z.avail_out;
        // No progress with input left means the stream needs what is not there.
        return rc == Z_OK && !(z.avail_in == 0 && z.avail_out != 0);
    });
    if (rc != Z_STREAM_END && !out.Capped) out.Damaged = true;
    zlib.InflateEnd(&z);
    return out;
}

Decompressed DecompressBrotli(std::string_view in, size_t cap) {
    Decompressed out;
    const BrotliLibrary& brotli = Brotli();
    BrotliDecoderState* state = brotli.Loaded ? brotli.CreateInstance(nullptr, nullptr, nullptr) : nullptr;
    if (state == nullptr) {
        out.Damaged = true;
        return out;
    }
    const uint8_t* next = reinterpret_cast<const uint8_t*>(in.data());
    size_t available = in.size();
    BrotliDecoderResult rc = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    FillInPieces(out, cap, [&](uint8_t* dst, size_t& room) {
        rc = brotli.DecompressStream(state, &available, &next, &room, &dst, nullptr);
        return rc == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    });
    if (rc != BROTLI_DECODER_RESULT_SUCCESS && !out.Capped) out.Damaged = true;
    brotli.DestroyInstance(state);
    return out;
}

uint32_t UpdateCrc32(uint32_t crc, std::string_view bytes) {
    const ZlibLibrary& zlib = Zlib();
    if (!zlib.Loaded) return 0;
    // zlib takes at most 4 GiB at once.
    while (!bytes.empty()) {
        const size_t n = std::min<size_t>(bytes.size(), UINT32_MAX);
        crc = static_cast<uint32_t>(zlib.Crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n)));
        bytes.remove_prefix(n);
    }
    return crc;
}

}  // namespace varnel
