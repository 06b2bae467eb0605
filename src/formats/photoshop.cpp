// Photoshop image resources ("8BIM" blocks) and the PSD file header.
#include "formats/photoshop.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/text.h"

namespace varnel {

namespace {

constexpr std::string_view kPsdSignature = "8BPS";
constexpr std::string_view kResourceType = "8BIM";
constexpr int32_t kIptcResource = 1028;
constexpr int32_t kJpegQualityResource = 1030;
constexpr int32_t kThumbnailResourceOld = 1033;
constexpr int32_t kThumbnailResource = 1036;
constexpr int32_t kExifResource = 1058;
constexpr int32_t kXmpResource = 1060;
constexpr int64_t kThumbnailHeaderSize = 28;
// Type, number, the shortest name and the size field.
constexpr int64_t kMinResourceHeader = 4 + 2 + 1 + 4;
constexpr uint32_t kThumbnailJpeg = 1;
constexpr int32_t kThumbnailItemTag = -1;

// A length as the record keeps it: no more than the file holds from `pos`.
int32_t HeldLength(const Reader& f, int64_t pos, int64_t length) {
    int64_t held = std::clamp<int64_t>(f.Size() - pos, 0, std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(std::clamp<int64_t>(length, 0, held));
}

// The length-prefixed name: L bytes, plus the pad byte when L is even.
std::string ReadPrefixedName(Reader& f) {
    uint8_t length = ReadByte(f);
    return ReadRaw(f, length + (length % 2 == 0 ? 1 : 0));
}

std::string ResourceLabel(const std::string& name, int32_t number) {
    if (name.empty() || name == std::string_view("\0", 1)) return PhotoshopResourceLabel(number);
    return name;
}

std::string ThumbnailFormatText(uint32_t format) {
    switch (format) {
        case 0: return "Bitmap";
        case kThumbnailJpeg: return "JPEG";
        default: return UnknownText(static_cast<int32_t>(format));
    }
}

// The thumbnail resource: its format, width and height follow the data start.
void DecodeThumbnail(Reader& f, bool intel, int64_t dataStart, int64_t size, TMakerResult& result,
                     TIFDItem* item) {
    uint32_t format = ReadLong(f, intel);
    if (format == kThumbnailJpeg) {
        int64_t jpegPos = dataStart + kThumbnailHeaderSize;
        result.PreviewPos = static_cast<int32_t>(std::min<int64_t>(jpegPos, std::numeric_limits<int32_t>::max()));
        result.PreviewLength = HeldLength(f, dataStart, size);
        if (item != nullptr) item->Info = Fmt("JPEG Format (Offset:%lldSize:%lld)", static_cast<long long>(jpegPos),
                                              static_cast<long long>(size));
    }
    AddItem(result, Sj("サムネイルの種類"), ThumbnailFormatText(format), kThumbnailItemTag);
    int32_t width = static_cast<int32_t>(ReadLong(f, intel));
    int32_t height = static_cast<int32_t>(ReadLong(f, intel));
    AddItem(result, Sj("サムネイル幅"), std::to_string(width), kThumbnailItemTag);
    AddItem(result, Sj("サムネイル高さ"), std::to_string(height), kThumbnailItemTag);
}

// One "8BIM" resource whose data starts at the current position.
void DecodeResource(Reader& f, bool intel, int32_t number, const std::string& name, int64_t size,
                    TMakerResult& result, BlockList* blocks) {
    const int64_t dataStart = f.Position();
    const int32_t before = result.Count;
    AddItem(result, ResourceLabel(name, number), std::to_string(size) + "Byte", number);
    TIFDItem* item = result.Count > before ? &result.Items[static_cast<size_t>(result.Count - 1)] : nullptr;

    switch (number) {
        case kThumbnailResourceOld:
        case kThumbnailResource:
            DecodeThumbnail(f, intel, dataStart, size, result, item);
            break;
        case kIptcResource:
            result.SubOffset = static_cast<int32_t>(dataStart);
            result.SubValue = HeldLength(f, dataStart, size);
            break;
        case kJpegQualityResource: {
            ReadLong(f, intel);
            uint32_t quality = ReadLong(f, intel);
            if (item != nullptr) item->Info = Fmt("%08X", quality);
            break;
        }
        case kExifResource:
            result.ExifPos = static_cast<int32_t>(dataStart);
            break;
        case kXmpResource:
            if (blocks != nullptr) blocks->Add(BlockKind::Xmp, dataStart, HeldLength(f, dataStart, size));
            break;
        default:
            break;
    }
}

}  // namespace

std::string ReadTextToDoubleNul(Reader& f) {
    std::string text;
    uint8_t previous = 0xFF;
    while (!f.AtEnd()) {
        uint8_t b = f.Get();
        if (b == 0 && previous == 0) break;
        text.push_back(static_cast<char>(b));
        previous = b;
    }
    return text;
}

void ReadPsdHeader(Reader& f, bool intel, int32_t start, PsdHeader& header) {
    header = PsdHeader{};
    f.Seek(start);
    if (ReadRaw(f, 4) != kPsdSignature) return;
    if (ReadWord(f, intel) != 1) return;
    f.Skip(6);
    header.Channels = ReadWord(f, intel);
    header.Height = static_cast<int32_t>(ReadLong(f, intel));
    header.Width = static_cast<int32_t>(ReadLong(f, intel));
    header.Depth = ReadWord(f, intel);
    header.Mode = ReadWord(f, intel);
    uint32_t colourDataLength = ReadLong(f, intel);
    f.Skip(colourDataLength);
    uint32_t resourceLength = ReadLong(f, intel);
    if (resourceLength != 0) {
        header.ResourcePos = static_cast<int32_t>(f.Position());
        header.ResourceLength = HeldLength(f, f.Position(), resourceLength);
    }
}

void DecodePsdHeader(Reader& f, bool intel, int32_t start, TMakerResult& result) {
    result.Count = 0;
    result.SubOffset = 0;
    result.SubValue = 0;
    result.PreviewPos = 0;
    result.PreviewLength = 0;
    PsdHeader header;
    ReadPsdHeader(f, intel, start, header);
    AddItem(result, Sj("チャンネル数"), std::to_string(header.Channels));
    AddItem(result, Sj("モード"), PsdColourModeText(header.Mode));
    AddItem(result, Sj("色深度"), std::to_string(header.Depth));
    AddItem(result, Sj("画像の幅"), std::to_string(header.Width));
    AddItem(result, Sj("画像の高さ"), std::to_string(header.Height));
    result.SubOffset = header.ResourcePos;
    result.SubValue = header.ResourceLength;
}

void DecodePhotoshopResources(Reader& f, bool intel, int32_t start, TMakerResult& result, bool probe,
                              int32_t length, BlockList* blocks) {
    result.Count = 0;
    result.PreviewPos = 0;
    result.PreviewLength = 0;
    result.SubOffset = 0;
    result.SubValue = 0;
    result.ExifPos = 0;
    f.Seek(start);
    // A block that starts with a NUL byte uses length-prefixed names (and
    // begins after that byte); any other first byte means double-NUL names.
    bool prefixedNames = true;
    if (probe && ReadByte(f) != 0) {
        prefixedNames = false;
        f.Seek(start);
    }
    const int64_t end = static_cast<int64_t>(start) + length;
    // Each resource consumes at least its header, so the walk reaches the end
    // of the block or of the file; a header cut short by the file ends it.  Resources past the item limit are still
    // walked, so the positions they carry are recorded.
    while (f.Position() < end && f.Remaining() >= kMinResourceHeader) {
        std::string type = ReadRaw(f, 4);
        int32_t number = ReadWord(f, intel);
        std::string name = prefixedNames ? ReadPrefixedName(f) : ReadTextToDoubleNul(f);
        if (f.Remaining() < 4) break;  // the header runs past the end of the file
        int64_t size = ReadLong(f, intel);
        size += size % 2;
        const int64_t dataStart = f.Position();
        if (type == kResourceType) DecodeResource(f, intel, number, name, size, result, blocks);
        f.Seek(dataStart + size);
    }
}

}  // namespace varnel
