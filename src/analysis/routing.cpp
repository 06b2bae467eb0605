// Files without an Exif segment, routed by their extension: raw headers,
// TIFF-based raw files and containers.
#include <memory>

#include "analysis/state.h"
#include "core/text.h"
#include "formats/avi.h"
#include "formats/crw.h"
#include "formats/dicom.h"
#include "formats/photoshop.h"
#include "formats/quicktime.h"
#include "formats/x3f.h"
#include "makernote/canon_settings.h"

namespace varnel {

namespace {

void NoExif(AnalysisState& s) { s.AddRow(kSection, Sj("エラー"), Sj("Exif情報が見つかりません")); }

std::string Decimal(uint32_t v) { return std::to_string(v); }

// FUJIFILM RAF: the header rows, then the TIFF structure of the embedded JPEG.
void RouteRaf(AnalysisState& s) {
    Reader& f = s.File;
    f.Seek(0);
    if (ReadRaw(f, 16) != "FUJIFILMCCD-RAW ") {
        WalkTiff(s, true);
        return;
    }
    s.AddRow(kSection, Sj("▼FUJIFILM CCDRAW 情報"));
    f.Seek(16);
    s.AddRow(kPlain, Sj("バージョン"), ReadRaw(f, 4));
    s.AddRow(kPlain, "Unknown", ReadRaw(f, 8));
    s.AddRow(kPlain, Sj("機種"), ReadTextNoNul(f, 32));
    s.AddRow(kPlain, "Unknown", ReadTextNoNul(f, 4));
    f.Seek(84);
    uint32_t jpegPos = ReadBigEndian(f, 4);
    s.AddRow(kPlain, "JPEG Offset", Decimal(jpegPos));
    s.TiffBase = static_cast<int32_t>(jpegPos + 12);
    s.JpegStart = static_cast<int32_t>(jpegPos);
    s.AddRow(kPlain, "JPEG Size", Decimal(ReadBigEndian(f, 4)));
    s.AddRow(kPlain, Sj("パラメータ Offset"), Decimal(ReadBigEndian(f, 4)));
    s.AddRow(kPlain, Sj("パラメータ Size"), Decimal(ReadBigEndian(f, 4)));
    s.AddRow(kPlain, "RAW Offset", Decimal(ReadBigEndian(f, 4)));
    s.AddRow(kPlain, "RAW Size", Decimal(ReadBigEndian(f, 4)));
    WalkTiff(s, true);
}

// Minolta MRW: the header rows, then the TIFF structure at 48.
void RouteMrw(AnalysisState& s) {
    Reader& f = s.File;
    f.Seek(1);
    if (ReadRaw(f, 3) != "MRM") {
        WalkTiff(s, true);
        return;
    }
    s.AddRow(kSection, Sj("▼Dimage CCDRAW 情報"));
    f.Seek(4);
    s.AddRow(kPlain, "Image Data Offset", Fmt("%04X", ReadBigEndian(f, 4)));
    f.Seek(24);
    s.AddRow(kPlain, "Image Width", Decimal(ReadBigEndian(f, 2)));
    s.AddRow(kPlain, "Image Height", Decimal(ReadBigEndian(f, 2)));
    f.Seek(44);
    s.AddRow(kPlain, "Minolta Offset", Fmt("%04X", ReadBigEndian(f, 4)));
    s.TiffBase = 48;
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

void RouteQuickTime(AnalysisState& s) {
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

void RouteX3f(AnalysisState& s) {
    s.AddRow(kSection, Sj("▼X3F"));
    DecodeX3F(s.File, s.DecoderResult);
    s.AddItems(s.DecoderResult, kKey);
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

}  // namespace

std::vector<std::string> ReadableExtensions() {
    std::vector<std::string> extensions = {".jpeg", ".jpg"};
    for (const Route& route : kRoutes) extensions.emplace_back(route.Extension);
    AddExtendedExtensions(extensions);
    return extensions;
}

void RouteByExtension(AnalysisState& s) {
    if (s.Extended() && RouteExtended(s)) return;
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
