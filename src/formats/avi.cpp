// AVI RIFF chunks.
//
// A chunk is a four-character id, a 32-bit little-endian size counting its
// data, then the data; the next chunk follows right after (sizes are not
// rounded up to even).  A "LIST" chunk's data begins with its list type.
#include "formats/avi.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/text.h"

namespace varnel {

namespace {

constexpr bool kIntel = true;
constexpr int kMaxChunks = 100;
// Lists nest two deep in a real file ("hdrl" holds "strl"); deeper nesting
// is not followed, and a whole file visits at most this many chunks.
constexpr int kMaxListDepth = 16;
constexpr int kMaxChunksPerFile = 100000;
// The RIFF header: "RIFF", the size, the form type.
constexpr int64_t kRiffHeaderSize = 12;
constexpr int64_t kChunkHeaderSize = 8;
// Longest text one item takes from a chunk (see the user-data texts of movies).
constexpr int64_t kMaxItemText = 64 * 1024;

constexpr const char* kMainHeaderNames[] = {
    "dwMicroSecPerFrame", "dwMaxBytesPerSec", "dwReserved1", "dwFlags", "dwTotalFrames",
    "dwInitialFrames",    "dwStreams",        "dwSuggestedBufferSize", "dwWidth", "dwHeight",
    "dwScale",            "dwRate",           "dwStart",
};

// The state of one file's walk.
struct Walk {
    Reader& File;
    TMakerResult& Result;
    int Chunks = 0;  // chunk headers read so far
    bool Budget() { return ++Chunks <= kMaxChunksPerFile; }
};

bool AcceptedList(const std::string& type) { return type == "hdrl" || type == "strl" || type == "INFO"; }

std::string ChunkText(Reader& f, int64_t size) { return ReadTextNulToSpace(f, std::min(size, kMaxItemText)); }

void StreamHeader(Reader& f, TMakerResult& result) {
    const std::string type = ReadRaw(f, 4);
    if (type == "vids") {
        std::string codec = ReadRaw(f, 4);
        AddItem(result, Sj("ビデオ形式"), codec == "mjpg" ? std::string("Motion-JPEG") : codec);
    } else if (type == "auds") {
        std::string codec = ReadTextNoNul(f, 4);
        AddItem(result, Sj("オーディオ形式"), codec.empty() ? std::string("PCM") : codec);
    }
}

void MainHeader(Reader& f, TMakerResult& result) {
    for (const char* name : kMainHeaderNames)
        AddItem(result, name, std::to_string(static_cast<int32_t>(ReadLong(f, kIntel))));
}

void WalkList(Walk& walk, int64_t length, int depth) {
    Reader& f = walk.File;
    const int64_t listStart = f.Position();
    if (!AcceptedList(ReadRaw(f, 4))) return;
    const int64_t end = listStart + length;
    for (int i = 0; i < kMaxChunks && walk.Budget(); ++i) {
        const int64_t p = f.Position();
        const std::string id = ReadTextNoNul(f, 4);
        const int32_t size = static_cast<int32_t>(ReadLong(f, kIntel));
        if (size < 1 || id.empty()) return;
        if (id == "strd") {
            const int64_t exifPos = f.Position() + 8;
            if (ReadRaw(f, 4) == "AVIF" && exifPos <= std::numeric_limits<int32_t>::max())
                walk.Result.ExifPos = static_cast<int32_t>(exifPos);
        } else if (id == "strh") {
            StreamHeader(f, walk.Result);
        } else if (id == "avih") {
            MainHeader(f, walk.Result);
        } else if (id == "LIST") {
            if (depth < kMaxListDepth) WalkList(walk, size, depth + 1);
        } else if (id == "ISFT") {
            AddItem(walk.Result, Sj("作成ソフトウェア"), ChunkText(f, size));
        } else if (id == "IDIT") {
            AddItem(walk.Result, Sj("撮影日時"), ChunkText(f, size));
        }
        const int64_t next = p + kChunkHeaderSize + size;
        if (next >= end) return;
        f.Seek(next);
        if (f.AtEnd()) return;
    }
}

}  // namespace

void DecodeAviList(Reader& f, TMakerResult& result, int64_t length) {
    Walk walk{f, result};
    WalkList(walk, length, 1);
}

AviChunk FindAviMakerNote(Reader& f) {
    f.Seek(0);
    const std::string riff = ReadRaw(f, 4);
    const int64_t riffEnd = ReadLong(f, kIntel) + kRiffHeaderSize;
    if (riff != "RIFF" || ReadRaw(f, 4) != "AVI ") return {};
    for (int i = 0; i < kMaxChunks; ++i) {
        const std::string id = ReadRaw(f, 4);
        const int64_t size = ReadLong(f, kIntel);
        const int64_t data = f.Position();
        if (size == 0 || data + size > riffEnd || f.AtEnd()) return {};
        if (id == "LIST" && ReadRaw(f, 4) == "hydt") {
            const int64_t listEnd = data + size;
            for (int j = 0; j < kMaxChunks && f.Position() + kChunkHeaderSize <= listEnd; ++j) {
                const std::string inner = ReadRaw(f, 4);
                const int64_t innerSize = ReadLong(f, kIntel);
                const int64_t innerData = f.Position();
                if (innerSize <= 0 || innerData + innerSize > listEnd) return {};
                if (inner == "hymn") return {innerData, innerSize};
                f.Seek(innerData + innerSize);
            }
            return {};
        }
        f.Seek(data + size);
    }
    return {};
}

void DecodeAvi(Reader& f, bool /*intel*/, int32_t base, int32_t pos, TMakerResult& result) {
    ClearDecoderFields(result);
    result.ExifPos = 0;
    const int64_t start = int64_t{base} + pos;
    f.Seek(start);
    const std::string riff = ReadRaw(f, 4);
    const int64_t riffSize = ReadLong(f, kIntel);
    if (riff != "RIFF" || ReadRaw(f, 4) != "AVI ") return;
    const int64_t riffEnd = start + riffSize + kRiffHeaderSize;
    Walk walk{f, result};
    for (int i = 0; i < kMaxChunks && walk.Budget(); ++i) {
        const std::string id = ReadRaw(f, 4);
        const int64_t size = ReadLong(f, kIntel);
        if (size == 0) return;
        const int64_t data = f.Position();
        if (data + size > riffEnd) return;
        const std::string listType = ReadRaw(f, 4);
        f.Seek(data);
        if (id == "LIST" && (listType == "hdrl" || listType == "INFO")) WalkList(walk, size, 1);
        f.Seek(data + size);
        if (f.AtEnd()) return;
    }
}

}  // namespace varnel
