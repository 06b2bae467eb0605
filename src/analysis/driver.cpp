// The analysis driver: preparation, the JPEG segment walk, and the hand-over
// to the TIFF walk or the routing by extension.
#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>
#include <system_error>

#include "analysis/analysis.h"
#include "analysis/state.h"
#include "core/text.h"
#include "formats/iptc.h"
#include "formats/photoshop.h"
#include "makernote/makernote.h"
#include "makernote/registry.h"

namespace varnel {

namespace {

// The same cap bounds the segment walk, the number of extended XMP chunks kept and the number of
// FLIR chunks kept, so a malformed or looping file stops after 100.
constexpr int kMaxSegments = 100;
// The signatures of the XMP segments, with their NUL.
constexpr std::string_view kXmpSignature{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::string_view kExtendedXmpSignature{"http://ns.adobe.com/xmp/extension/\0", 35};
// Signature, GUID, full length and offset before an extended chunk's data.
constexpr int64_t kExtendedXmpHeader = 35 + 32 + 4 + 4;

std::string ReadFourAt(Reader& f, int64_t pos) {
    f.Seek(pos);
    return ReadRaw(f, 4);
}

// An APP1 segment that may hold an XMP packet or a chunk of extended XMP.
void NoteXmpSegment(AnalysisState& s, int64_t d, int64_t length) {
    Reader& f = s.File;
    f.Seek(d);
    // Reads 35 bytes, enough for the longer signature. The shorter one is then matched as a prefix
    // of those bytes. Near the end of the file fewer bytes may come back, and then neither test
    // matches.
    std::string head = ReadRaw(f, static_cast<int64_t>(kExtendedXmpSignature.size()));
    if (head.rfind(kXmpSignature, 0) == 0) {
        // The packet follows the 29-byte signature. For a length field of 1000, `length` is 998
        // and the packet is 969 bytes starting at d+29.
        s.Blocks.Add(BlockKind::Xmp, d + 29, length - 29);
    } else if (head == kExtendedXmpSignature && length > kExtendedXmpHeader &&
               s.XmpChunks.size() < static_cast<size_t>(kMaxSegments)) {
        AnalysisState::XmpChunk chunk;
        // The reader already stands at d+35, just past the signature, so the GUID, full length and
        // offset are read in their stored order.
        chunk.Guid = ReadRaw(f, 32);
        chunk.FullLength = ReadBigEndian(f, 4);
        chunk.Offset = ReadBigEndian(f, 4);
        chunk.Position = d + kExtendedXmpHeader;
        // The length is clamped to the bytes the file really has, then the 75-byte header is taken
        // off. For d=1000, length 5000 and a file of 3000 bytes: min(5000, 2000) - 75 = 1925.
        chunk.Length = std::min(length, f.Size() - d) - kExtendedXmpHeader;
        if (chunk.Length > 0) s.XmpChunks.push_back(std::move(chunk));
    }
}

// One segment's row; returns false when the walk ends at a frame marker.
bool ListSegment(AnalysisState& s, uint32_t marker, int64_t d, int64_t n) {
    Reader& f = s.File;
    int kind = kSecondary;
    std::string name, text;
    // SOF0 and SOF2 end the walk before any row is added for them, since the picture data follows.
    if (marker == 0xFFC0 || marker == 0xFFC2) return false;
    switch (marker) {
        case 0xFFE1: {
            // `d` is where the payload starts, just after the length field. `n` is the length
            // field, which counts its own two bytes, so the payload has n-2 bytes.
            std::string id = ReadFourAt(f, d);
            name = id == "Exif" ? "Exif" : "JFIF_APP1";
            text = id;
            if (id == "Exif") {
                // "Exif" and two NULs take 6 bytes, so the TIFF header starts at d+6. This
                // replaces any base guessed from a JFIF segment.
                s.ExifSegmentPos = static_cast<int32_t>(d + 6);
                s.TiffBase = static_cast<int32_t>(d + 6);
            } else if (id == "Meta") {
                s.MetaPos = static_cast<int32_t>(d + 4);
            } else if (id == "QVCI") {
                s.QvciPos = d;
                s.QvciLength = n - 2;
            } else if (id == "http") {
                // Both XMP signatures begin with "http"; NoteXmpSegment tells them apart.
                NoteXmpSegment(s, d, n - 2);
            } else if (id == "FLIR" && s.Extended() && n > 10 &&
                       s.FlirChunks.size() < static_cast<size_t>(kMaxSegments)) {
                // Only with the extended information. The data starts 8 bytes in, so it is n-2-8
                // bytes long.
                s.FlirChunks.emplace_back(d + 8, n - 10);
            }
            break;
        }
        case 0xFFE2: {
            name = "JFIF_APP2";
            f.Seek(d);
            text = ReadRaw(f, 11);
            if (text == "ICC_PROFILE") {
                kind = kKey;
                text = Fmt("ICC Profile (offset:%lld size:%lldbytes)", static_cast<long long>(d + 11),
                           static_cast<long long>(n - 9));
            } else if (text.rfind("FPXR", 0) == 0) {
                text = Fmt("FXPR (offset:%lld size:%lldbytes)", static_cast<long long>(d),
                           static_cast<long long>(n - 9));
                // Both lists grow together and stay the same length. The end recorded is the last
                // byte of the segment's payload.
                if (s.FpxrPositions.size() < static_cast<size_t>(kMaxItems)) {
                    s.FpxrPositions.push_back(static_cast<int32_t>(d));
                    s.FpxrEnds.push_back(d + n - 2);
                }
            }
            break;
        }
        case 0xFFE3: {
            name = "JFIF_APP3";
            text = ReadFourAt(f, d);
            if (text == "Meta") {
                text = "Kodak Meta IFD";
                s.MetaPos = static_cast<int32_t>(d + 4);
            }
            break;
        }
        case 0xFFEC:
            name = "JFIF_APP12";
            f.Seek(d);
            text = ReadTextNoNul(f, n - 2);
            break;
        case 0xFFED: {
            name = "JFIF_APP13";
            f.Seek(d);
            std::string data = ReadTextNoNul(f, n - 2);
            if (data.rfind("Photoshop 3.0", 0) == 0) {
                text = "Photoshop 3.0";
                // The resources start just past the 13-character "Photoshop 3.0". The position is
                // decoded only after the walk, in DecodeJpegPhotoshopBlock.
                s.MainTemp.PhotoshopPos = static_cast<int32_t>(d + 13);
                s.MainTemp.PhotoshopLength = static_cast<int32_t>(n);
            } else if (data.rfind("Adobe_Photoshop2.5", 0) == 0) {
                text = "Adobe_Photoshop2.5";
                s.MainTemp.PhotoshopPos = static_cast<int32_t>(d + 27);
                s.MainTemp.PhotoshopLength = static_cast<int32_t>(n);
            } else {
                text = "Unknown:FFED";
            }
            break;
        }
        case 0xFFEE:
            name = "JFIF_APP14";
            f.Seek(d);
            text = ReadRaw(f, 13);
            break;
        case 0xFFFE:
            name = Sj("コメント");
            f.Seek(d);
            text = ReadRaw(f, n - 2);
            break;
        default:
            // A GoPro APP6 segment is noted here. Because 0xFFE6 lies in 0xFFE4 to 0xFFEB, it
            // still gets the generic APPx row below. Its data follows the 6-byte "GoPro\0" id and
            // is n-2-6 bytes long.
            if (marker == 0xFFE6 && s.Extended() && n > 8) {
                f.Seek(d);
                if (ReadRaw(f, 6) == std::string_view("GoPro\0", 6)) {
                    s.GoProPos = d + 6;
                    s.GoProLength = n - 8;
                }
            }
            if (marker >= 0xFFE4 && marker <= 0xFFEB) {
                name = "JFIF_APPx";
                text = Fmt("Unknown:%04X", marker);
            }
            break;
    }
    // Markers without a name, such as the tables, get no row, but the walk still goes past them.
    if (!name.empty()) s.AddRow(kind, name, text);
    return true;
}

void WalkJpegSegments(AnalysisState& s) {
    Reader& f = s.File;
    // Offset 4 is the first segment's length field, after SOI and the marker.
    f.Seek(4);
    uint32_t firstLength = ReadBigEndian(f, 2);
    // This guesses the TIFF base of an Exif APP1 that comes right after the JFIF APP0. The next
    // segment starts at 4+firstLength, and its marker, length field and 6-byte id add 10 more. For
    // firstLength 16 the base is 30.
    if (ReadFourAt(f, 6) == "JFIF") s.TiffBase = static_cast<int32_t>(firstLength + 14);
    // Skips SOI so that the loop starts at the first marker.
    f.Seek(2);
    for (int i = 0; i < kMaxSegments; ++i) {
        uint32_t marker = ReadBigEndian(f, 2);
        int64_t n = ReadBigEndian(f, 2);
        int64_t d = f.Position();
        if (!ListSegment(s, marker, d, n)) return;
        // Moves to the next marker; `n` includes the two length bytes already read.
        f.Seek(d + n - 2);
        if (f.AtEnd()) return;
    }
}

void DecodeJpegPhotoshopBlock(AnalysisState& s) {
    // A position of 0 means the walk found no Photoshop APP13.
    if (s.MainTemp.PhotoshopPos == 0) return;
    DecodePhotoshopResources(s.File, false, s.MainTemp.PhotoshopPos, s.DecoderResult, true,
                             s.MainTemp.PhotoshopLength, &s.Blocks);
    s.AddRow(kSection, Sj("▼AdobeResource"));
    s.AddItems(s.DecoderResult, kSecondary);
    // DecoderResult is shared, so its count is cleared once the items are listed. Clearing the
    // position means a second call does nothing.
    s.DecoderResult.Count = 0;
    s.MainTemp.PhotoshopPos = 0;
    // A non-zero SubOffset is where the resource decoder found IPTC data. That offset and SubValue
    // are passed on.
    if (s.Request.Options.ShowIPTC && s.DecoderResult.SubOffset != 0) {
        s.AddRow(kSection, Sj("▼IPTC"));
        auto scratch = std::make_unique<TMakerResult>();
        DecodeIPTC(s.File, false, s.DecoderResult.SubOffset, *scratch, s.DecoderResult.SubValue);
        // The IPTC items are decoded into a fresh record and then replace the shared one.
        s.DecoderResult = *scratch;
        s.AddItems(s.DecoderResult, kSecondary);
    }
}

// The camera information of a "QVCI" segment, listed as the maker's notes.
void ListQvciSegment(AnalysisState& s) {
    if (s.QvciPos == 0) return;
    auto scratch = std::make_unique<TMakerResult>();
    DecodeCasioQvci(s.File, s.QvciPos, s.QvciLength, *scratch);
    // Without any items no section row is added.
    if (scratch->Count == 0) return;
    s.AddRow(kSection, Sj("▼メーカー独自情報"));
    s.AddItems(*scratch, kKey);
}

// The camera settings of a GoPro segment, listed as the maker's notes.
void ListGoProSegment(AnalysisState& s) {
    if (s.GoProPos == 0) return;
    auto scratch = std::make_unique<TMakerResult>();
    DecodeGoProSettings(s.File, s.GoProPos, s.GoProLength, *scratch);
    if (scratch->Count == 0) return;
    s.AddRow(kSection, Sj("▼メーカー独自情報"), "(GoPro)");
    // Each item is listed with the kind NoteItemKind gives it, through the filtering entry.
    for (int i = 0; i < ItemCount(*scratch); ++i) s.AddFilteredEntry(NoteItemKind(scratch->Items[i]), scratch->Items[i]);
}

// The camera information of FLIR's segments, their data joined, listed as
// the maker's notes.
void ListFlirSegments(AnalysisState& s) {
    if (s.FlirChunks.empty()) return;
    std::string fff;
    // The chunks are joined in the order of their segments, so a record split over several APP1
    // segments is decoded as one.
    for (const auto& [pos, length] : s.FlirChunks) {
        s.File.Seek(pos);
        fff += ReadRaw(s.File, length);
    }
    auto scratch = std::make_unique<TMakerResult>();
    DecodeFlirCameraInfo(fff, *scratch);
    if (scratch->Count == 0) return;
    s.AddRow(kSection, Sj("▼メーカー独自情報"), "(FLIR)");
    for (int i = 0; i < ItemCount(*scratch); ++i) s.AddFilteredEntry(NoteItemKind(scratch->Items[i]), scratch->Items[i]);
}

void Run(AnalysisState& s) {
    Reader& f = s.File;
    // With the extended information, what the content says wins over the
    // extension (phones name HEIC pictures ".jpg").
    if (s.Extended() && RouteByContent(s)) return;
    // Offset 6 holds the id of the first segment after SOI, marker and length: "JFIF" in APP0 or
    // "Exif" in APP1.
    std::string signature = ReadFourAt(f, 6);
    bool jpeg = signature == "JFIF" || signature == "Exif" || s.Extension == ".jpg";
    if (jpeg) {
        s.Out.Format = "jpeg";
        WalkJpegSegments(s);
    }
    // These run after the walk because it is the walk that sets their positions.
    DecodeJpegPhotoshopBlock(s);
    ListQvciSegment(s);
    // When the walk found an Exif segment, the TIFF walk starts at its header. Otherwise,
    // including for every file that is not treated as JPEG, the extension picks the route.
    if (s.ExifSegmentPos != 0) {
        f.Seek(s.ExifSegmentPos);
        WalkTiff(s, true);
    } else {
        RouteByExtension(s);
    }
    // GoPro, FLIR and XMP sections come after the TIFF rows. XMP uses the blocks and chunks
    // gathered by the walk or the routes.
    ListGoProSegment(s);
    ListFlirSegments(s);
    ListXmp(s);
}

}  // namespace

void AnalysisState::ShowThumbnail(int64_t pos, int64_t length) {
    File.Seek(pos);
    if (Request.Pictures) {
        // Take may return fewer bytes than asked near the end of the file, so the stored length is
        // the count really taken.
        std::string_view bytes = File.Take(length);
        Out.ThumbJpeg.assign(bytes.begin(), bytes.end());
        Out.ThumbLength = static_cast<int64_t>(bytes.size());
    } else {
        // The length the bytes would have had, without reading them.
        Out.ThumbLength = std::clamp<int64_t>(length, 0, File.Remaining());
        File.Skip(Out.ThumbLength);
    }
    // The offset is recorded in both branches, so the thumbnail can be saved later.
    Out.ThumbOffset = pos;
    Out.SaveEnabled = true;
}

AnalysisResult Analyse(const AnalysisRequest& request) {
    AnalysisResult out;
    const std::string& text = request.FileText;
    out.FileName = Utf8ToCp932(FileNamePart(text));
    // In internet mode the whole request text is shown, otherwise only the file name.
    out.Caption = "Varnel - " + (request.InternetMode ? Utf8ToCp932(text) : out.FileName);
    out.NameEdit = Sj(" 項目名");
    out.ZoomEnabled = true;

    // A non-empty OpenPath is opened instead of the text shown to the user.
    std::optional<Reader> file = Reader::Open(request.OpenPath.empty() ? text : request.OpenPath);
    if (!file) {
        // errno is read right after the failed open, before another call can change it.
        out.OpenError = std::generic_category().message(errno);
        out.Rows.push_back(Row{Sj("エラー"), Sj("ファイルが開けません"), kSection});
        return out;
    }
    out.FileSize = file->Size();
    // Room for the rows of most files, so that the list is not moved as it grows.
    out.Rows.reserve(64);
    // Every maker-note walk of this analysis uses the classic tables, or the
    // extended ones when the view asks for them.
    const ExtendedVocabularyScope vocabulary(request.Options.ShowExtended);
    // The records are large; keep them off the stack.
    auto state = std::make_unique<AnalysisState>(request, out, *file);
    try {
        // Run adds rows to `out` through the state, which holds the request, `out` and the reader.
        Run(*state);
    } catch (const std::exception&) {
        // An unexpected failure ends the analysis quietly; the rows so far stay.
    }
    // Returned whether Run ended normally or through an exception.
    return out;
}

}  // namespace varnel
