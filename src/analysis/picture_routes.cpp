// The routes beyond the classic table, taken with the extended information
// on: PNG, WebP and JPEG XL pictures, the TIFF-based raw files of today's
// cameras with their own headers, and the section about a JPEG picture that
// has no Exif.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "analysis/state.h"
#include "core/directory_entry.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "formats/pictures.h"

namespace varnel {

namespace {

void NoExif(AnalysisState& s) { s.AddRow(kSection, Sj("エラー"), Sj("Exif情報が見つかりません")); }

// Walks a TIFF structure held in memory (decoded from a text or a
// compressed box) with a state of its own that adds to the same rows.
void WalkTiffBytes(AnalysisState& s, const std::string& bytes) {
    Reader memory(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    auto inner = std::make_unique<AnalysisState>(s.Request, s.Out, memory);
    inner->TiffBase = 0;
    WalkTiff(*inner, true);
}

// The Exif structure a picture decoder found: a block of the file, or bytes
// it decoded; the error row when there is none.
void WalkPictureExif(AnalysisState& s, const PictureFindings& found) {
    if (const EmbeddedBlock* exif = s.Blocks.Find(BlockKind::Exif)) {
        s.TiffBase = static_cast<int32_t>(exif->Position);
        s.JpegStart = 0;
        WalkTiff(s, true);
    } else if (!found.ExifBytes.empty()) {
        WalkTiffBytes(s, found.ExifBytes);
    } else {
        NoExif(s);
    }
}

using PictureDecoder = void (*)(Reader&, TMakerResult&, BlockList&, PictureFindings&);

void RoutePicture(AnalysisState& s, const char* section, PictureDecoder decode) {
    PictureFindings found;
    s.AddRow(kSection, Sj(section));
    decode(s.File, s.DecoderResult, s.Blocks, found);
    s.AddItems(s.DecoderResult, kKey);
    WalkPictureExif(s, found);
}

bool RoutePng(AnalysisState& s) {
    if (!IsPng(s.File)) return false;
    RoutePicture(s, "▼PNG 情報", DecodePng);
    return true;
}

bool RouteWebp(AnalysisState& s) {
    if (!IsWebp(s.File)) return false;
    RoutePicture(s, "▼WebP 情報", DecodeWebp);
    return true;
}

bool RouteJxl(AnalysisState& s) {
    if (!IsJxl(s.File)) return false;
    s.Out.ZoomEnabled = false;  // no decoder for the picture itself
    RoutePicture(s, "▼JPEG XL 情報", DecodeJxl);
    return true;
}

// The Panasonic raw directory: tags below the TIFF range in the main
// directory of RW2 and RWL files.
struct RawLabel {
    int32_t Tag;
    const char* Label;
};
constexpr RawLabel kPanasonicRaw[] = {
    {0x0001, "Panasonic RAW バージョン"},
    {0x0002, "センサーの幅"},
    {0x0003, "センサーの高さ"},
    {0x0004, "センサーの上端"},
    {0x0005, "センサーの左端"},
    {0x0006, "センサーの下端"},
    {0x0007, "センサーの右端"},
    {0x0008, "ピクセル当たりのサンプル数"},
    {0x0009, "CFA パターン"},
    {0x000A, "画素のビットの深さ"},
    {0x000B, "RAW 圧縮"},
    {0x000E, "リニアリティ限界 (赤)"},
    {0x000F, "リニアリティ限界 (緑)"},
    {0x0010, "リニアリティ限界 (青)"},
    {0x0017, "ISO感度"},
    {0x0018, "高感度倍率 (赤)"},
    {0x0019, "高感度倍率 (緑)"},
    {0x001A, "高感度倍率 (青)"},
    {0x001B, "ノイズリダクション"},
    {0x001C, "黒レベル (赤)"},
    {0x001D, "黒レベル (緑)"},
    {0x001E, "黒レベル (青)"},
    {0x0024, "ホワイトバランス (赤)"},
    {0x0025, "ホワイトバランス (緑)"},
    {0x0026, "ホワイトバランス (青)"},
    {0x0027, "ホワイトバランス情報"},
    {0x002D, "RAW 形式"},
    {0x002E, "JPEG プレビュー"},
    {0x002F, "クロップ (上)"},
    {0x0030, "クロップ (左)"},
    {0x0031, "クロップ (下)"},
    {0x0032, "クロップ (右)"},
    {0x0118, "RAW データの位置"},
    {0x0119, "歪曲補正情報"},
};
static_assert(StrictlyAscending(kPanasonicRaw, &RawLabel::Tag));

const char* PanasonicRawLabel(int32_t tag) {
    const RawLabel* row = FindSorted(kPanasonicRaw, tag, &RawLabel::Tag);
    return row != nullptr ? row->Label : nullptr;
}

constexpr uint16_t kPanasonicJpeg = 0x002E;

// The embedded JPEG of a Panasonic raw file: its Exif structure walked with
// a state of its own, the picture shown as the thumbnail and the picture.
void WalkPanasonicJpeg(AnalysisState& s, int64_t dirPos) {
    const TiffDirectory dir(s.File, s.IntelOrder, 0, dirPos);
    for (uint32_t i = 0; i < dir.WholeEntries(); ++i) {
        const TiffEntry e = dir.Entry(i);
        if (e.Tag != kPanasonicJpeg || e.InEntry) continue;
        const int64_t at = e.ValuePos;
        Reader& f = s.File;
        f.Seek(at);
        if (ReadBigEndian(f, 2) != 0xFFD8) return;
        s.AddRow(kSection, Sj("▼埋め込みJPEG"), BlockFormatText("JPEG", e.Count, at));
        if (ReadBigEndian(f, 2) == 0xFFE1) {
            f.Skip(2);
            if (ReadRaw(f, 6) == std::string("Exif\0\0", 6)) {
                auto inner = std::make_unique<AnalysisState>(s.Request, s.Out, f);
                inner->TiffBase = static_cast<int32_t>(at + 12);
                inner->JpegStart = static_cast<int32_t>(at);
                WalkTiff(*inner, true);
            }
        }
        // The JPEG is the raw file's preview: larger than the thumbnail its
        // Exif may hold, and shown in the thumbnail panel and the picture view.
        s.ShowThumbnail(at, e.Count);
        s.Out.ZoomEnabled = true;
        return;
    }
}

constexpr uint16_t kSubDirectories = 0x014A, kJpegOffset = 0x0201, kJpegLength = 0x0202;
// The most sub-directories of the main directory searched for a preview.
constexpr uint32_t kMaxPreviewDirectories = 8;

// The largest JPEG picture that the main directory or one of its
// sub-directories points to (JPEGInterchangeFormat and its length): the
// preview raw files keep there.  Shown as the thumbnail when the walk found
// none.
void ShowRawPreview(AnalysisState& s, int64_t mainPos) {
    if (s.Out.ThumbLength != 0) return;
    Reader& f = s.File;
    std::vector<int64_t> directories{mainPos};
    const TiffDirectory main(f, s.IntelOrder, 0, mainPos);
    for (uint32_t i = 0; i < main.WholeEntries(); ++i) {
        const TiffEntry e = main.Entry(i);
        if (e.Tag != kSubDirectories || (e.Type != 4 && e.Type != 13)) continue;
        const uint32_t n = std::min(e.Count, kMaxPreviewDirectories);
        f.Seek(e.ValuePos);
        for (uint32_t k = 0; k < n; ++k) directories.push_back(ReadLong(f, s.IntelOrder));
    }
    int64_t bestPos = 0, bestLength = 0;
    for (const int64_t at : directories) {
        const TiffDirectory dir(f, s.IntelOrder, 0, at);
        int64_t pos = 0, length = 0;
        for (uint32_t i = 0; i < dir.WholeEntries(); ++i) {
            const TiffEntry e = dir.Entry(i);
            // A SHORT value stands in the first two bytes of the field.
            const int64_t value = e.Type != 3       ? int64_t{e.FieldValue}
                                  : s.IntelOrder ? e.Field[0] | (e.Field[1] << 8)
                                                 : (e.Field[0] << 8) | e.Field[1];
            if (e.Tag == kJpegOffset) pos = value;
            if (e.Tag == kJpegLength) length = value;
        }
        if (pos <= 0 || length <= bestLength || length > f.Size() - pos) continue;
        f.Seek(pos);
        if (ReadBigEndian(f, 2) != 0xFFD8) continue;
        bestPos = pos;
        bestLength = length;
    }
    if (bestLength == 0) return;
    s.ShowThumbnail(bestPos, bestLength);
    s.Out.ZoomEnabled = true;
}

// TIFF-based raw files, with the headers of the makers that changed the
// magic number: "IIU\0" (Panasonic), "IIRO", "IIRS" and "MMOR" (Olympus).
// False when the file holds no TIFF header at all.
bool RouteRaw(AnalysisState& s) {
    Reader& f = s.File;
    f.Seek(0);
    const std::string head = ReadRaw(f, 4);
    const bool intel = head.rfind("II", 0) == 0;
    if (!intel && head.rfind("MM", 0) != 0) return false;
    const std::string_view magic = std::string_view(head).substr(2);
    const bool panasonic = magic == std::string_view("U\0", 2);
    const bool classic = magic == (intel ? std::string_view("*\0", 2) : std::string_view("\0*", 2));
    if (!classic && !panasonic && magic != "RO" && magic != "RS" && magic != "OR") return false;
    s.TiffBase = 0;
    s.Out.ZoomEnabled = false;
    s.IntelOrder = intel;
    const int64_t mainPos = ReadLong(f, intel);
    if (panasonic) s.MainLabel = PanasonicRawLabel;
    WalkTiffFrom(s, mainPos);
    if (panasonic) WalkPanasonicJpeg(s, mainPos);
    ShowRawPreview(s, mainPos);
    return true;
}

struct ExtendedRoute {
    std::string_view Extension;  // lower case, with its dot
    bool (*Handler)(AnalysisState&);
};

constexpr ExtendedRoute kExtendedRoutes[] = {
    {".png", RoutePng}, {".webp", RouteWebp}, {".jxl", RouteJxl}, {".arw", RouteRaw},
    {".sr2", RouteRaw}, {".srw", RouteRaw},   {".nrw", RouteRaw}, {".rw2", RouteRaw},
    {".rwl", RouteRaw}, {".3fr", RouteRaw},   {".iiq", RouteRaw}, {".mos", RouteRaw},
    {".mef", RouteRaw}, {".kdc", RouteRaw},   {".fff", RouteRaw}, {".raw", RouteRaw},
    {".orf", RouteRaw},
};

}  // namespace

void AddExtendedExtensions(std::vector<std::string>& extensions) {
    for (const ExtendedRoute& route : kExtendedRoutes)
        if (std::find(extensions.begin(), extensions.end(), route.Extension) == extensions.end())
            extensions.emplace_back(route.Extension);
}

bool RouteExtended(AnalysisState& s) {
    for (const ExtendedRoute& route : kExtendedRoutes) {
        if (s.Extension == route.Extension) {
            s.Out.Format = std::string(route.Extension.substr(1));
            if (route.Handler(s)) return true;
            s.Out.Format.clear();
            return false;
        }
    }
    return false;
}

bool IsExtendedRoute(std::string_view extension) {
    for (const ExtendedRoute& route : kExtendedRoutes)
        if (extension == route.Extension) return true;
    return false;
}

void ListJpegPicture(AnalysisState& s) {
    auto frame = std::make_unique<TMakerResult>();
    if (!DecodeJpegFrame(s.File, *frame)) return;
    s.AddRow(kSection, Sj("▼画像情報"));
    s.AddItems(*frame, kKey);
}

}  // namespace varnel
