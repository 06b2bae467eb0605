// WebP chunks.
//
// A RIFF file of form "WEBP": after the 12-byte header, every chunk is a
// four-letter id, a 32-bit little-endian data length and the data, padded
// to an even length.  The walk ends at the end of the file or after
// kMaxChunks chunks.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"
#include "formats/chunk_list.h"
#include "formats/pictures.h"

namespace varnel {

namespace {

constexpr int kMaxChunks = 10000;
constexpr std::string_view kExifPrefix("Exif\0\0", 6);

uint32_t LittleEndianAt(std::string_view d, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | (at + i < d.size() ? uint8_t(d[at + i]) : 0);
    return v;
}

void Size(TMakerResult& result, uint32_t width, uint32_t height) {
    AddItem(result, Sj("画像の幅"), std::to_string(width));
    AddItem(result, Sj("画像の高さ"), std::to_string(height));
}

// "VP8 ": a frame tag of 3 bytes, the start code 9D 01 2A, then the width
// and the height in 14 bits each (the top two bits are a scale).
void LossyHeader(std::string_view d, TMakerResult& result, bool canvas) {
    AddItem(result, Sj("形式"), Sj("VP8 (非可逆圧縮)"));
    if (canvas || d.size() < 10 || d.substr(3, 3) != std::string_view("\x9D\x01\x2A", 3)) return;
    Size(result, LittleEndianAt(d, 6, 2) & 0x3FFF, LittleEndianAt(d, 8, 2) & 0x3FFF);
}

// "VP8L": the signature byte 2F, then width - 1 and height - 1 in 14 bits
// each, the alpha bit and a 3-bit version.
void LosslessHeader(std::string_view d, TMakerResult& result, bool canvas) {
    AddItem(result, Sj("形式"), Sj("VP8L (可逆圧縮)"));
    if (d.size() < 5 || uint8_t(d[0]) != 0x2F) return;
    const uint32_t bits = LittleEndianAt(d, 1, 4);
    if (!canvas) Size(result, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    AddItem(result, Sj("アルファ"), (bits >> 28) & 1 ? Sj("あり") : Sj("なし"));
}

// "VP8X": the flags, three reserved bytes, canvas width - 1 and height - 1
// in 24 bits each.
void ExtendedHeader(std::string_view d, TMakerResult& result) {
    AddItem(result, Sj("形式"), Sj("VP8X (拡張形式)"));
    if (d.size() < 10) return;
    const uint8_t flags = uint8_t(d[0]);
    Size(result, LittleEndianAt(d, 4, 3) + 1, LittleEndianAt(d, 7, 3) + 1);
    constexpr std::pair<uint8_t, const char*> kFlags[] = {
        {0x20, "ICC"}, {0x10, "アルファ"}, {0x08, "Exif"}, {0x04, "XMP"}, {0x02, "アニメーション"}};
    std::string text;
    for (const auto& [bit, name] : kFlags) {
        if ((flags & bit) == 0) continue;
        if (!text.empty()) text += ", ";
        text += Sj(name);
    }
    AddItem(result, Sj("拡張フラグ"), text.empty() ? Sj("なし") : text);
}

}  // namespace

bool IsWebp(Reader& f) {
    f.Seek(0);
    if (ReadRaw(f, 4) != "RIFF") return false;
    f.Seek(8);
    return ReadRaw(f, 4) == "WEBP";
}

void DecodeWebp(Reader& f, TMakerResult& result, BlockList& blocks, PictureFindings&) {
    ChunkList chunks;
    int frames = 0;
    bool canvas = false;  // the VP8X chunk gave the size; the bitstreams' is not repeated
    int64_t pos = 12;
    for (int i = 0; i < kMaxChunks && pos + 8 <= f.Size(); ++i) {
        f.Seek(pos);
        const std::string id = ReadRaw(f, 4);
        const int64_t length = ReadLong(f, true);
        const int64_t dataPos = pos + 8;
        if (length > f.Size() - dataPos) {
            AddItem(result, Sj("チャンク"), id + Sj(": 長さがファイルを超える"));
            break;
        }
        chunks.Add(id);
        // Only the headers are read; the bitstreams can be large.
        f.Seek(dataPos);
        const std::string d = ReadRaw(f, std::min<int64_t>(length, 16));
        if (id == "VP8 ") {
            LossyHeader(d, result, canvas);
        } else if (id == "VP8L") {
            LosslessHeader(d, result, canvas);
        } else if (id == "VP8X") {
            ExtendedHeader(d, result);
            canvas = true;
        } else if (id == "ANIM" && d.size() >= 6) {
            const uint32_t loops = LittleEndianAt(d, 4, 2);
            AddItem(result, Sj("ループ回数"), loops == 0 ? Sj("無限") : std::to_string(loops));
        } else if (id == "ANMF") {
            ++frames;
        } else if (id == "ICCP") {
            blocks.Add(BlockKind::Icc, dataPos, length);
            AddItem(result, Sj("ICCプロファイル"), Fmt("%lldBytes", static_cast<long long>(length)));
        } else if (id == "EXIF") {
            // Some writers put the APP1 segment's "Exif\0\0" before the TIFF header.
            const int64_t skip = std::string_view(d).substr(0, 6) == kExifPrefix ? 6 : 0;
            blocks.Add(BlockKind::Exif, dataPos + skip, length - skip);
            AddItem(result, "EXIF", Fmt("Exif (%lldBytes)", static_cast<long long>(length - skip)));
        } else if (id == "XMP ") {
            blocks.Add(BlockKind::Xmp, dataPos, length);
            AddItem(result, "XMP", Fmt("%lldBytes", static_cast<long long>(length)));
        }
        pos = dataPos + length + (length & 1);
    }
    if (frames > 0) AddItem(result, Sj("フレーム数"), std::to_string(frames));
    AddItem(result, Sj("チャンク"), chunks.Text());
}

}  // namespace varnel
