// Files without an Exif segment, routed by their extension: raw headers,
// TIFF-based raw files and containers.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "analysis/state.h"
#include "core/text.h"
#include "formats/avi.h"
#include "formats/cr3.h"
#include "formats/crw.h"
#include "formats/dicom.h"
#include "formats/heif.h"
#include "formats/movie.h"
#include "formats/photoshop.h"
#include "formats/quicktime.h"
#include "formats/raw_headers.h"
#include "formats/x3f.h"
#include "makernote/canon_settings.h"
#include "makernote/maker_codes.h"
#include "makernote/sigma_lenses.h"

namespace varnel {

namespace {

void NoExif(AnalysisState& s) { s.AddRow(kSection, Sj("エラー"), Sj("Exif情報が見つかりません")); }

// A header decoded into a scratch record: the section row and its items.
template <typename Decode>
bool ListHeader(AnalysisState& s, const char* section, Decode decode, TMakerResult& header) {
    if (!decode(s.File, header)) return false;
    s.AddRow(kSection, Sj(section));
    s.AddItems(header, kPlain);
    return true;
}

// FUJIFILM RAF: the header rows, then the TIFF structure of the embedded JPEG.
void RouteRaf(AnalysisState& s) {
    auto header = std::make_unique<TMakerResult>();
    if (ListHeader(s, "▼FUJIFILM CCDRAW 情報", DecodeRafHeader, *header)) {
        const auto jpegPos = static_cast<uint32_t>(header->ExifPos);
        s.TiffBase = static_cast<int32_t>(jpegPos + 12);
        s.JpegStart = static_cast<int32_t>(jpegPos);
    }
    WalkTiff(s, true);
}

// Minolta MRW: the header rows, then the TIFF structure at 48.
void RouteMrw(AnalysisState& s) {
    auto header = std::make_unique<TMakerResult>();
    if (ListHeader(s, "▼Dimage CCDRAW 情報", DecodeMrwHeader, *header)) s.TiffBase = kMrwTiffBase;
    WalkTiff(s, true);
}

void RoutePsd(AnalysisState& s) {
    s.TiffBase = 0;
    s.AddRow(kSection, Sj("▼Photoshop PSD"));
    DecodePsdHeader(s.File, false, 0, s.DecoderResult);
    s.AddItems(s.DecoderResult, kPlain);
    if (s.DecoderResult.SubOffset != 0) {
        auto scratch = std::make_unique<TMakerResult>();
        DecodePhotoshopResources(s.File, false, s.DecoderResult.SubOffset, *scratch, false, s.DecoderResult.SubValue,
                                 &s.Blocks);
        s.DecoderResult = *scratch;
        if (!s.Abridged()) {
            s.AddRow(kSection, Sj("▼AdobeResource"));
            s.AddItems(s.DecoderResult, kSecondary);
        }
        if (s.DecoderResult.ExifPos != 0) s.TiffBase = s.DecoderResult.ExifPos;
    }
    WalkTiff(s, true);
}

// Canon CRW: the records of the heaps, and the embedded JPEG as the thumbnail.
void RouteCrw(AnalysisState& s) {
    s.TiffBase = 0;
    s.AddRow(kSection, Sj("▼Canon CRW 情報"));
    int32_t width = 0, height = 0, rotation = 0;
    DecodeCrw(s.File, 0, width, height, rotation, s.DecoderResult, DecodeCanonSettings);
    const TMakerResult& r = s.DecoderResult;
    for (int i = 0; i < ItemCount(r); ++i) {
        const TIFDItem& item = r.Items[i];
        if (item.Name.find("Unknown") == std::string::npos)
            s.AddRow(kKey, item.Name, item.Info);
        else if (!s.Abridged())
            s.AddRow(kPlain, item.Name, item.Info);
    }
    if (r.PreviewPos != 0 && r.PreviewLength != 0) s.ShowThumbnail(r.PreviewPos, r.PreviewLength);
}

void RouteDicom(AnalysisState& s) {
    s.Out.ZoomEnabled = false;
    s.File.Seek(0);
    const int64_t start = FindDicomPrefix(s.File);
    if (start < 0) {
        s.AddRow(kSection, Sj("エラー"), Sj("ファイルが開けません"));
        return;
    }
    s.AddRow(kSection, Sj("▼DICOMヘッダー"));
    ReadDicomElements(s.File, true, start, s.DecoderResult);
    s.AddItems(s.DecoderResult, kPlain);
}

// Movies read box by box (the extended information): the classic section
// with the 64-bit header and the named user-data texts, then the "meta"
// lists, the tracks and the position as the GPS section.
void RouteMovie(AnalysisState& s) {
    s.AddRow(kSection, Sj("▼QuickTime Movie"));
    auto parts = std::make_unique<MovieParts>();
    DecodeMovie(s.File, *parts, s.Blocks);
    s.TiffBase = 0;
    s.AddItems(parts->Header, kKey);
    if (parts->Metadata.Count > 0) {
        s.AddRow(kSection, Sj("▼メタデータ"));
        s.AddItems(parts->Metadata, kKey);
    }
    if (parts->Tracks.Count > 0) {
        s.AddRow(kSection, Sj("▼トラック情報"));
        s.AddItems(parts->Tracks, kKey);
    }
    const MoviePosition& p = parts->Position;
    if (p.Present) ListGpsPosition(s, p.Latitude, p.Longitude, p.HasHeight ? &p.Height : nullptr);
    if (parts->Header.PreviewPos != 0 && parts->Header.PreviewLength != 0)
        s.ShowThumbnail(parts->Header.PreviewPos, parts->Header.PreviewLength);
}

void RouteQuickTime(AnalysisState& s) {
    if (s.Extended()) {
        RouteMovie(s);
        return;
    }
    s.AddRow(kSection, Sj("▼QuickTime Movie"));
    DecodeQuickTime(s.File, false, 0, 0, s.DecoderResult);
    s.TiffBase = 0;
    s.AddItems(s.DecoderResult, kKey);
    if (s.DecoderResult.PreviewPos != 0 && s.DecoderResult.PreviewLength != 0)
        s.ShowThumbnail(s.DecoderResult.PreviewPos, s.DecoderResult.PreviewLength);
}

void RouteJpeg2000(AnalysisState& s) {
    s.AddRow(kSection, Sj("▼JPEG2000"));
    ListBoxes(s.File, false, 0, 0, s.DecoderResult);
    s.AddItems(s.DecoderResult, kKey);
}

// The focal range of an X3F lens-range text ("15 to 30mm", "24.2mm").
void X3fFocalRange(const std::string& text, double& shortFocal, double& longFocal) {
    shortFocal = std::strtod(text.c_str(), nullptr);
    const size_t to = text.find(" to ");
    longFocal = to == std::string::npos ? shortFocal : std::strtod(text.c_str() + to + 4, nullptr);
}

// With the extended information the lens type property is named and its
// code turned into the lens, narrowed by the lens's focal range.
void NameX3fLens(TMakerResult& r) {
    TIFDItem* lens = nullptr;
    double shortFocal = 0, longFocal = 0;
    for (int i = 0; i < std::clamp(r.Count, 0, kMaxItems); ++i) {
        TIFDItem& item = r.Items[static_cast<size_t>(i)];
        if (item.Name == "LENSMODEL") lens = &item;
        if (item.Name == Sj("レンズ焦点範囲")) X3fFocalRange(item.Info, shortFocal, longFocal);
    }
    if (lens == nullptr) return;
    const std::string name = SigmaLensName(lens->Info, shortFocal, longFocal);
    if (name.empty()) return;
    lens->Name = Sj("レンズ");
    lens->Info = Sj(name);
}

void RouteX3f(AnalysisState& s) {
    s.AddRow(kSection, Sj("▼X3F"));
    DecodeX3F(s.File, s.DecoderResult);
    if (s.Extended()) NameX3fLens(s.DecoderResult);
    s.AddItems(s.DecoderResult, kKey);
    // The later cameras keep a JPEG picture with its Exif structure (and the
    // maker's note) in an image section.
    if (!s.Extended()) return;
    const int64_t exif = FindX3fExif(s.File);
    if (exif <= 0 || exif > INT32_MAX) return;
    s.TiffBase = static_cast<int32_t>(exif);
    s.JpegStart = 0;
    WalkTiff(s, true);
}

// The maker note a Pentax movie keeps in its "hydt" list: "PENTAX \0", a
// byte-order mark, then the directory; offsets count from the note's start.
void ListAviMakerNote(AnalysisState& s) {
    const AviChunk note = FindAviMakerNote(s.File);
    constexpr int64_t kDirectoryAt = 10;
    if (note.Position == 0 || note.Size <= kDirectoryAt) return;
    s.File.Seek(note.Position);
    if (ReadRaw(s.File, 8) != std::string_view("PENTAX \0", 8)) return;
    const std::string mark = ReadRaw(s.File, 2);
    if (mark != "MM" && mark != "II") return;
    ListMakerNoteAt(s, maker::PentaxMarked, mark == "II", note.Position, note.Position + kDirectoryAt);
}

void RouteAvi(AnalysisState& s) {
    s.AddRow(kSection, Sj("▼AVI 情報"));
    DecodeAvi(s.File, false, 0, 0, s.DecoderResult);
    s.AddItems(s.DecoderResult, kKey);
    if (s.DecoderResult.ExifPos != 0) {
        // The Exif directory starts right at the block, without a TIFF header.
        s.IntelOrder = true;
        s.TiffBase = s.DecoderResult.ExifPos;
        s.JpegStart = s.DecoderResult.ExifPos - 12;
        WalkTiff(s, false);
    }
    if (s.Extended()) ListAviMakerNote(s);
}

// A JPEG picture reported as a block of a kind, shown as the thumbnail.
bool ShowBlock(AnalysisState& s, BlockKind kind) {
    const EmbeddedBlock* block = s.Blocks.Find(kind);
    if (block == nullptr) return false;
    s.ShowThumbnail(block->Position, block->Length);
    return true;
}

// HEIF, HEIC and AVIF pictures: the container's rows, then the TIFF
// structure of the Exif item as for a JPEG.
void RouteHeif(AnalysisState& s) {
    const HeifFile heif = ReadHeif(s.File);
    s.AddRow(kSection, Sj(heif.Avif() ? "▼AVIF 情報" : "▼HEIF 情報"));
    auto items = std::make_unique<TMakerResult>();
    DecodeHeif(s.File, heif, *items, s.Blocks);
    s.AddItems(*items, kKey);
    if (const EmbeddedBlock* exif = s.Blocks.Find(BlockKind::Exif)) {
        s.TiffBase = static_cast<int32_t>(std::min<int64_t>(exif->Position, INT32_MAX));
        s.JpegStart = 0;
        WalkTiff(s, true);
    }
    if (s.Out.ThumbLength == 0 && !ShowBlock(s, BlockKind::Thumbnail)) ShowBlock(s, BlockKind::Preview);
}

// Canon CR3: the container's rows, then its four TIFF structures, each at
// its own base, in the order of a JPEG's sections.
void RouteCr3(AnalysisState& s) {
    s.AddRow(kSection, Sj("▼Canon CR3 情報"));
    auto items = std::make_unique<TMakerResult>();
    const Cr3Structures parts = DecodeCr3(s.File, *items, s.Blocks);
    s.AddItems(*items, kKey);
    WalkTiffPart(s, TiffPart::Main, parts.Main);
    WalkTiffPart(s, TiffPart::Exif, parts.Exif);
    WalkTiffPart(s, TiffPart::Gps, parts.Gps);
    WalkTiffPart(s, TiffPart::MakerNote, parts.MakerNote);
    ShowBlock(s, BlockKind::Thumbnail);
}

// TIFF-based raw files: the structure starts the file; there is no picture
// to view.
void RouteTiffRaw(AnalysisState& s) {
    s.TiffBase = 0;
    s.Out.ZoomEnabled = false;
    WalkTiff(s, true);
}

// An XMP file opened by itself (a sidecar): the whole file is its packet.
void RouteXmpFile(AnalysisState& s) {
    if (!s.Extended()) {
        NoExif(s);
        return;
    }
    s.Out.ZoomEnabled = false;
    s.Blocks.Add(BlockKind::Xmp, 0, s.File.Size());
}

struct Route {
    std::string_view Extension;  // lower case, with its dot
    void (*Handler)(AnalysisState&);
};

// The routing table; extensions not listed end with the error row.
constexpr Route kRoutes[] = {
    {".mov", RouteQuickTime}, {".jp2", RouteJpeg2000}, {".x3f", RouteX3f},     {".avi", RouteAvi},
    {".crw", RouteCrw},       {".raf", RouteRaf},      {".mrw", RouteMrw},     {".cr2", RouteTiffRaw},
    {".dcr", RouteTiffRaw},   {".orf", RouteTiffRaw},  {".nsk", RouteTiffRaw}, {".nef", RouteTiffRaw},
    {".pef", RouteTiffRaw},   {".erf", RouteTiffRaw},  {".srf", RouteTiffRaw}, {".dng", RouteTiffRaw},
    {".tiff", RouteTiffRaw},  {".tif", RouteTiffRaw},  {".psd", RoutePsd},     {".dcm", RouteDicom},
    {".xmp", RouteXmpFile},
};

using Handler = void (*)(AnalysisState&);

// Files recognised by a signature at a fixed position, whatever their
// extension.  The extended information only: without it, files are routed
// by their extension alone.
struct ContentRoute {
    int64_t Offset;
    std::string_view Signature;
    Handler Route;
};

constexpr ContentRoute kContentRoutes[] = {
    {0, std::string_view("\0\0\0\x0CjP  \r\n\x87\n", 12), RouteJpeg2000},
};

// Files that begin with a file-type box ("ftyp"), by brand: the major brand
// first, then the compatible brands in their order.
struct BrandRoute {
    std::string_view Brand;
    Handler Route;
};

constexpr BrandRoute kBrandRoutes[] = {
    {"heic", RouteHeif},      {"heix", RouteHeif},      {"heim", RouteHeif},      {"heis", RouteHeif},
    {"hevc", RouteHeif},      {"hevx", RouteHeif},      {"avif", RouteHeif},      {"avis", RouteHeif},
    {"mif1", RouteHeif},      {"msf1", RouteHeif},      {"mif2", RouteHeif},      {"crx ", RouteCr3},
    {"qt  ", RouteQuickTime}, {"isom", RouteQuickTime}, {"iso2", RouteQuickTime}, {"iso4", RouteQuickTime},
    {"iso5", RouteQuickTime}, {"iso6", RouteQuickTime}, {"mp41", RouteQuickTime}, {"mp42", RouteQuickTime},
    {"avc1", RouteQuickTime}, {"M4V ", RouteQuickTime}, {"M4VP", RouteQuickTime}, {"M4A ", RouteQuickTime},
    {"3gp4", RouteQuickTime}, {"3gp5", RouteQuickTime}, {"3gp6", RouteQuickTime}, {"3g2a", RouteQuickTime},
    {"3g2b", RouteQuickTime}, {"3g2c", RouteQuickTime}, {"mmp4", RouteQuickTime}, {"MSNV", RouteQuickTime},
    {"XAVC", RouteQuickTime}, {"f4v ", RouteQuickTime},
};

// The most brands a file-type box is searched for.
constexpr int kMaxBrands = 64;

Handler BrandHandler(std::string_view brand) {
    for (const BrandRoute& route : kBrandRoutes)
        if (route.Brand == brand) return route.Route;
    return nullptr;
}

Handler FileTypeHandler(Reader& f) {
    f.Seek(0);
    const int64_t size = ReadBigEndian(f, 4);
    if (ReadRaw(f, 4) != "ftyp") return nullptr;
    if (Handler major = BrandHandler(ReadRaw(f, 4))) return major;
    f.Skip(4);  // minor version
    const int64_t end = std::min(size, f.Size());
    for (int i = 0; i < kMaxBrands && f.Position() + 4 <= end; ++i)
        if (Handler compatible = BrandHandler(ReadRaw(f, 4))) return compatible;
    return nullptr;
}

// Extensions routed with the extended information only (their files are
// usually recognised by content first).
constexpr Route kMediaRoutes[] = {
    {".heic", RouteHeif},      {".heif", RouteHeif},      {".hif", RouteHeif},       {".avif", RouteHeif},
    {".cr3", RouteCr3},        {".mp4", RouteQuickTime},  {".m4v", RouteQuickTime},  {".3gp", RouteQuickTime},
    {".3g2", RouteQuickTime},
};

}  // namespace

std::vector<std::string> ReadableExtensions() {
    std::vector<std::string> extensions = {".jpeg", ".jpg"};
    for (const Route& route : kRoutes) extensions.emplace_back(route.Extension);
    AddExtendedExtensions(extensions);
    return extensions;
}

void RouteByExtension(AnalysisState& s) {
    if (s.Extended()) {
        for (const Route& route : kMediaRoutes) {
            if (s.Extension == route.Extension) {
                route.Handler(s);
                return;
            }
        }
        if (RouteExtended(s)) return;
    }
    for (const Route& route : kRoutes) {
        if (s.Extension == route.Extension) {
            s.Out.Format = std::string(route.Extension.substr(1));
            route.Handler(s);
            return;
        }
    }
    if (s.Extended()) ListJpegPicture(s);
    NoExif(s);
}

bool IsKnownFileKind(const std::string& fileText, bool extended) {
    std::string extension = LowerExtension(fileText);
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe") return true;
    if (extended && IsExtendedRoute(extension)) return true;
    for (const Route& route : kRoutes)
        if (extension == route.Extension) return true;
    return false;
}

}  // namespace varnel

namespace varnel {

bool RouteByContent(AnalysisState& s) {
    Handler route = FileTypeHandler(s.File);
    for (const ContentRoute& row : kContentRoutes) {
        if (route != nullptr) break;
        s.File.Seek(row.Offset);
        if (ReadRaw(s.File, static_cast<int64_t>(row.Signature.size())) == row.Signature) route = row.Route;
    }
    if (route == nullptr) return false;
    route(s);
    return true;
}

}  // namespace varnel
