// JPEG XL files: the container's boxes, or a bare codestream.
//
// The container is a sequence of boxes: a 32-bit big-endian size counting
// the 8-byte header (1: a 64-bit size follows; 0: to the end of the file),
// a four-letter type and the data.  A codestream begins FF 0A and its size
// header follows, read bit by bit from the lowest bit of each byte.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/text.h"
#include "formats/chunk_list.h"
#include "formats/decompress.h"
#include "formats/pictures.h"

namespace varnel {

namespace {

constexpr std::string_view kContainerSignature("\0\0\0\x0CJXL \r\n\x87\n", 12);
constexpr int kMaxBoxes = 10000;

class BitReader {
public:
    explicit BitReader(std::string_view bytes) : bytes_(bytes) {}
    uint32_t Bits(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i, ++at_) {
            const size_t byte = at_ / 8;
            const uint32_t bit = byte < bytes_.size() ? (uint8_t(bytes_[byte]) >> (at_ % 8)) & 1 : 0;
            v |= bit << i;
        }
        return v;
    }
    // A size of the header: a 2-bit selector, then 9, 13, 18 or 30 bits, plus 1.
    uint32_t Size() {
        constexpr int kBits[] = {9, 13, 18, 30};
        return Bits(kBits[Bits(2)]) + 1;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// The codestream's size header; `bytes` start after FF 0A.
void SizeHeader(std::string_view bytes, TMakerResult& result) {
    BitReader bits(bytes);
    uint32_t height = 0, width = 0;
    const bool small = bits.Bits(1) != 0;
    height = small ? (bits.Bits(5) + 1) * 8 : bits.Size();
    const uint32_t ratio = bits.Bits(3);
    constexpr uint32_t kRatios[8][2] = {{0, 0}, {1, 1}, {12, 10}, {4, 3}, {3, 2}, {16, 9}, {5, 4}, {2, 1}};
    if (ratio == 0)
        width = small ? (bits.Bits(5) + 1) * 8 : bits.Size();
    else
        width = static_cast<uint32_t>(uint64_t{height} * kRatios[ratio][0] / kRatios[ratio][1]);
    AddItem(result, Sj("画像の幅"), std::to_string(width));
    AddItem(result, Sj("画像の高さ"), std::to_string(height));
}

bool IsCodestream(std::string_view bytes) { return bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0x0A; }

// An Exif box's data: a 32-bit offset to the TIFF header, then the bytes.
int64_t ExifStart(std::string_view data, int64_t length) {
    if (data.size() < 4 || length < 4) return -1;
    const uint32_t offset = (uint32_t{uint8_t(data[0])} << 24) | (uint32_t{uint8_t(data[1])} << 16) |
                            (uint32_t{uint8_t(data[2])} << 8) | uint8_t(data[3]);
    return offset <= length - 4 ? int64_t{offset} + 4 : -1;
}

// A "brob" box: the type of the box it stands for, then that box's data
// compressed with brotli.
// `budget` is what all compressed boxes of the file may still give.
void CompressedBox(Reader& f, int64_t dataPos, int64_t length, TMakerResult& result, PictureFindings& found,
                   size_t& budget) {
    f.Seek(dataPos);
    const std::string type = ReadRaw(f, 4);
    const std::string packed = ReadRaw(f, std::max<int64_t>(length - 4, 0));
    const Decompressed inner = DecompressBrotli(packed, std::min(kMaxDecompressed, budget));
    budget -= std::min(budget, inner.Bytes.size());
    std::string text = "brob " + type + Fmt(" (%zuBytes)", inner.Bytes.size());
    if (inner.Capped) text += Sj(" 打ち切り");
    else if (inner.Damaged) text += Sj(" 圧縮データが破損");
    AddItem(result, Sj("圧縮ボックス"), text);
    if (type == "Exif" && !inner.Capped && found.ExifBytes.empty()) {
        const int64_t start = ExifStart(inner.Bytes, static_cast<int64_t>(inner.Bytes.size()));
        if (start >= 0) found.ExifBytes = inner.Bytes.substr(static_cast<size_t>(start));
    }
}

}  // namespace

bool IsJxl(Reader& f) {
    f.Seek(0);
    const std::string head = ReadRaw(f, 12);
    return head == kContainerSignature || IsCodestream(head);
}

void DecodeJxl(Reader& f, TMakerResult& result, BlockList& blocks, PictureFindings& found) {
    f.Seek(0);
    const std::string head = ReadRaw(f, 12);
    if (IsCodestream(head)) {
        AddItem(result, Sj("形式"), Sj("JPEG XL (コードストリーム)"));
        f.Seek(2);
        SizeHeader(ReadRaw(f, 16), result);
        return;
    }
    AddItem(result, Sj("形式"), Sj("JPEG XL (コンテナ)"));
    ChunkList boxes;
    size_t budget = 4 * kMaxDecompressed;  // for all compressed boxes together
    bool sized = false;
    int64_t pos = 0;
    for (int i = 0; i < kMaxBoxes && pos + 8 <= f.Size(); ++i) {
        f.Seek(pos);
        int64_t size = ReadBigEndian(f, 4);
        const std::string type = ReadRaw(f, 4);
        int64_t header = 8;
        if (size == 1) {
            const uint64_t large = (uint64_t{ReadBigEndian(f, 4)} << 32) | ReadBigEndian(f, 4);
            size = large > static_cast<uint64_t>(f.Size()) ? f.Size() + 1 : static_cast<int64_t>(large);
            header = 16;
        } else if (size == 0) {
            size = f.Size() - pos;
        }
        if (size < header || size > f.Size() - pos) {
            AddItem(result, Sj("ボックス"), type + Sj(": 長さがファイルを超える"));
            break;
        }
        boxes.Add(type);
        const int64_t dataPos = pos + header, length = size - header;
        f.Seek(dataPos);
        if (type == "ftyp") {
            AddItem(result, Sj("ブランド"), ReadRaw(f, 4));
        } else if (type == "jxll") {
            AddItem(result, Sj("レベル"), std::to_string(ReadByte(f)));
        } else if (type == "Exif") {
            const int64_t start = ExifStart(ReadRaw(f, 4), length);
            if (start >= 0) blocks.Add(BlockKind::Exif, dataPos + start, length - start);
        } else if (type == "xml ") {
            blocks.Add(BlockKind::Xmp, dataPos, length);
            AddItem(result, "XMP", Fmt("%lldBytes", static_cast<long long>(length)));
        } else if (type == "brob") {
            CompressedBox(f, dataPos, length, result, found, budget);
        } else if ((type == "jxlc" || type == "jxlp") && !sized) {
            if (type == "jxlp") f.Skip(4);  // the part's index
            const std::string stream = ReadRaw(f, 18);
            if (IsCodestream(stream)) {
                SizeHeader(std::string_view(stream).substr(2), result);
                sized = true;
            }
        }
        pos += size;
    }
    AddItem(result, Sj("ボックス"), boxes.Text());
}

}  // namespace varnel
