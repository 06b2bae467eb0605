// The state of one analysis, shared by the driver's steps.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "analysis/analysis.h"
#include "core/blocks.h"
#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// The number of items a result holds, within 0..kMaxItems.
template <typename Result>
int ItemCount(const Result& r) {
    return std::clamp<int>(r.Count, 0, kMaxItems);
}

struct AnalysisState {
    AnalysisState(const AnalysisRequest& request, AnalysisResult& result, Reader& file)
        : Request(request), Out(result), File(file), Extension(LowerExtension(request.FileText)) {}

    const AnalysisRequest& Request;
    AnalysisResult& Out;
    Reader& File;
    std::string Extension;  // lower-cased, with its dot

    int32_t TiffBase = 12;
    int32_t JpegStart = 0;
    bool IntelOrder = false;
    int32_t MakerCode = 0;
    int32_t ExifSegmentPos = 0;
    int32_t MetaPos = 0;
    int64_t QvciPos = 0;     // a Casio "QVCI" segment's data, when the file has one
    int64_t QvciLength = 0;
    int64_t GoProPos = 0;    // a GoPro "GoPro\0" APP6 segment's data after its identifier
    int64_t GoProLength = 0;
    // The data of each "FLIR" APP1 segment after its eight-byte header, in
    // file order (with the extended information only).
    std::vector<std::pair<int64_t, int64_t>> FlirChunks;
    // The data start of every FlashPix extension segment (at most kMaxItems),
    // and the end of its data.
    std::vector<int32_t> FpxrPositions;
    std::vector<int64_t> FpxrEnds;
    std::array<std::string, kMaxItems> FpxrNames;

    // Blocks the decoders found for other decoders to read.
    BlockList Blocks;
    // The chunks of extended XMP segments (JPEG APP1), in file order.
    struct XmpChunk {
        std::string Guid;   // 32 hexadecimal digits as stored
        uint32_t FullLength = 0;
        uint32_t Offset = 0;
        int64_t Position = 0;  // of the chunk's data
        int64_t Length = 0;
    };
    std::vector<XmpChunk> XmpChunks;
    // Labels of main-directory tags that a raw format gives its own meaning
    // (the Panasonic raw directory); nullptr keeps the dictionary's labels.
    const char* (*MainLabel)(int32_t tag) = nullptr;

    TSubIFDResult MainResult, ExtraResult, ExifResult;
    TMakerResult DecoderResult, SecondResult;
    TempData MainTemp, ExtraTemp;

    bool Abridged() const { return Request.Options.Abridged; }
    // True when rows beyond the classic ones are wanted.
    bool Extended() const { return Request.Options.ShowExtended; }
    void AddRow(int kind, std::string name, std::string info = {}) {
        Out.Rows.push_back(Row{std::move(name), std::move(info), kind});
    }
    // Adds every item of a result as a row of one kind, with its key: every
    // entry of a directory has its tag (0 included); other decoders give a
    // key when it is not 0.
    template <typename Result>
    void AddItems(const Result& r, int kind) {
        constexpr bool kDirectory = std::is_same_v<Result, TSubIFDResult>;
        for (int i = 0; i < ItemCount(r); ++i) {
            const TIFDItem& item = r.Items[static_cast<size_t>(i)];
            Out.Rows.push_back(Row{item.Name, item.Info, kind, item.Tag, kDirectory || item.Tag != 0});
        }
    }
    // Adds a kind 2 row unless the view is abridged.
    void AddFiltered(int kind, const std::string& name, const std::string& info) {
        if (kind == kSecondary && Abridged()) return;
        AddRow(kind, name, info);
    }
    // The same for an item of a walked directory, which keeps its tag as key;
    // `name`, when given, replaces the item's name.
    void AddFilteredEntry(int kind, const TIFDItem& item, const std::string* name = nullptr) {
        if (kind == kSecondary && Abridged()) return;
        Out.Rows.push_back(Row{name != nullptr ? *name : item.Name, item.Info, kind, item.Tag, true});
    }
    // Copies `length` bytes at the absolute position `pos` as the thumbnail.
    void ShowThumbnail(int64_t pos, int64_t length);
};

// The TIFF structure walk.  `fromHeader` false starts at the main directory
// at TiffBase itself (no header to read).
void WalkTiff(AnalysisState& s, bool fromHeader);
// The parts of a TIFF structure a file may store each as a structure of its
// own, with its own header (Canon CR3 does).
enum class TiffPart { Main, Exif, Gps, MakerNote };
// Walks the structure whose header is at `base` as the given part: the
// section and rows that part has in a whole walk.  The maker note uses the
// maker the main part's Make entry recognised.
void WalkTiffPart(AnalysisState& s, TiffPart part, int64_t base);
// A maker note found outside a maker-note entry (a movie's chunk, a DNG
// file's private data), walked with the table of `code`: its offsets count
// from `origin`, its directory is at `dirPos` (absolute positions).
void ListMakerNoteAt(AnalysisState& s, int32_t code, bool intel, int64_t origin, int64_t dirPos);
// A WGS-84 position known from elsewhere as the GPS section, with the map
// position; `height` may be null.
void ListGpsPosition(AnalysisState& s, double latitude, double longitude, const double* height);
// Routing by content (a signature or the brands of a file-type box): true
// when the file was recognised and listed.
bool RouteByContent(AnalysisState& s);
// The walk from the main directory at the absolute position `mainPos`, the
// byte order already set (for headers the classic reading does not know).
void WalkTiffFrom(AnalysisState& s, int64_t mainPos);
// Routing by extension for files without an Exif segment.
void RouteByExtension(AnalysisState& s);
// The XMP sections: every XMP block of the list (with its extended packet),
// then a sidecar beside the file.  Lists nothing unless the view is extended.
void ListXmp(AnalysisState& s);
// The routes beyond the classic table (pictures, today's raw files); false
// when none takes the file.  Only called with the extended information on.
bool RouteExtended(AnalysisState& s);
// Appends the extensions of those routes that are not in `extensions` yet.
void AddExtendedExtensions(std::vector<std::string>& extensions);
// True when `extension` (lower case, with its dot) has an extended route.
bool IsExtendedRoute(std::string_view extension);
// The section about the picture of a JPEG file without Exif; nothing for
// other files.  Only called with the extended information on.
void ListJpegPicture(AnalysisState& s);

}  // namespace varnel
