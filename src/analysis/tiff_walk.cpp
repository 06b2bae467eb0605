// The TIFF structure walk: the sections of a TIFF structure in their order,
// the row kind of every item, the abridged view, the thumbnail and the map.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "analysis/state.h"
#include "core/directory_entry.h"
#include "core/text.h"
#include "core/thumbnail.h"
#include "exif/directory.h"
#include "exif/gps.h"
#include "exif/gps_tags.h"
#include "exif/tag_numbers.h"
#include "exif/tags.h"
#include "formats/iptc.h"
#include "formats/photoshop.h"
#include "makernote/makernote.h"
#include "makernote/registry.h"

namespace varnel {

namespace {

// Longest text an interoperability entry gives: its values are a few bytes,
// and a damaged count must not copy the whole file into each row.
constexpr int64_t kMaxInteropText = 64 * 1024;

bool HasUnknown(const std::string& name) { return name.find("Unknown") != std::string::npos; }

// An absolute position from a base and an offset read from the file.  The sum
// wraps like the records' 32-bit positions; one outside the file reads as its
// end.
int32_t Absolute(int64_t base, int64_t offset) { return static_cast<int32_t>(base + offset); }

// The maker-note recognition the directory decoder hands the Make, Model and
// MakerNote entries to.
constexpr MakerRecognition kRecognition{MakerFromMake, MakerFromModel, RecogniseMakerNote};

void Decode(AnalysisState& s, int64_t pos, TempData& temp, TSubIFDResult& result, bool intel) {
    DecodeDirectory(s.File, intel, s.TiffBase, static_cast<int32_t>(pos), s.MakerCode, temp, result, &kRecognition);
}

// Step 1: header; returns false when there is no byte-order mark.
bool ReadHeader(AnalysisState& s, int64_t base, int offsetSize, int64_t& dirOffset) {
    Reader& f = s.File;
    f.Seek(base);
    std::string order = ReadRaw(f, 2);
    if (order != "II" && order != "MM") return false;
    s.IntelOrder = order == "II";
    if (s.IntelOrder)
        SkipToPair(f, 0x2A, 0x00);
    else
        SkipToPairs(f, 0x00, 0x2A, 0x52, 0x4F);
    dirOffset = ReadUnsigned(f, s.IntelOrder, offsetSize);
    return true;
}

void ListSubDirectories(AnalysisState& s) {
    const TempData& temp = s.MainTemp;
    int count = std::clamp<int>(temp.SubIFDCount, 0, TempData::kMaxSubIFDs);
    for (int i = 0; i < count; ++i) {
        const std::string& name = temp.SubIFDNames[i];
        int32_t offset = temp.SubIFDOffsets[i];
        if (name == "PrintIM IFD") {
            if (!s.Request.Options.ShowPIM) continue;
            DecodePrintIM(s.File, s.IntelOrder, s.TiffBase, s.SecondResult, s.MainResult.MakerNoteText, s.MakerCode,
                          offset);
            if (s.SecondResult.Count > 0 && !s.Abridged()) {
                s.AddRow(kSection, Sj("▼PIM情報"));
                s.AddItems(s.SecondResult, kSecondary);
            }
        } else if (!s.Abridged()) {
            Decode(s, int64_t{s.TiffBase} + offset, s.ExtraTemp, s.ExtraResult, s.IntelOrder);
            s.AddRow(kSection, name);
            s.AddItems(s.ExtraResult, kSecondary);
        }
    }
}

// The Photoshop block (tag 0x8649) and the IPTC block (tag 0x83BB) are listed
// each on its own: many TIFF writers store the IPTC block without the other.
void ListEmbeddedBlocks(AnalysisState& s) {
    if (s.MainTemp.PhotoshopPos != 0) {
        s.AddRow(kSection, Sj("▼AdobeResource"));
        DecodePhotoshopResources(s.File, false, s.MainTemp.PhotoshopPos, s.DecoderResult, true,
                                 s.MainTemp.PhotoshopLength, &s.Blocks);
        s.AddItems(s.DecoderResult, kSecondary);
    }
    if (s.Request.Options.ShowIPTC && s.MainTemp.IPTCPos != 0) {
        s.AddRow(kSection, Sj("▼IPTC"));
        DecodeIPTC(s.File, false, s.MainTemp.IPTCPos, s.DecoderResult, s.MainTemp.IPTCLength);
        s.AddItems(s.DecoderResult, kSecondary);
    }
}

// The XMP packet of the main directory's entry 0x02BC, reported to the
// block list.
void NoteXmpEntry(AnalysisState& s, int64_t mainPos) {
    TiffDirectory dir(s.File, s.IntelOrder, s.TiffBase, mainPos);
    const uint32_t count = std::min<uint32_t>(dir.WholeEntries(), kMaxItems);
    for (uint32_t i = 0; i < count; ++i) {
        const TiffEntry e = dir.Entry(i);
        if (e.Tag != tag::XmlMetadata) continue;
        const int64_t length = int64_t{e.Count} * TypeSize(e.Type);
        s.Blocks.Add(BlockKind::Xmp, e.ValuePos, std::min(length, s.File.Size() - e.ValuePos));
        return;
    }
}

void SetMapPosition(AnalysisState& s) {
    const auto& t = s.SecondResult.Texts;
    s.Out.MapURL = "http://" + s.Request.MapionHost + "/c/f?nl=" + t[1] + "/" + t[2] + "/" + t[3] +
                   "&uc=1&grp=all&el=" + t[5] + "/" + t[6] + "/" + t[7];
    s.Out.MapX = t[8];
    s.Out.MapY = t[9];
    s.Out.MapEnabled = true;
}

// The GPS rows of a decoded GPS directory (in SecondResult); the first
// latitude sets the map position.
void ListGpsItems(AnalysisState& s) {
    bool mapSet = false;
    for (int i = 0; i < ItemCount(s.SecondResult); ++i) {
        const TIFDItem& item = s.SecondResult.Items[i];
        s.AddFilteredEntry(GpsRowKind(item.Tag), item);
        if (item.Tag == 2 && !mapSet) {
            SetMapPosition(s);
            mapSet = true;
        }
    }
}

void ListGps(AnalysisState& s) {
    if (s.MainResult.GPSOffset == 0) return;
    s.AddRow(kSection, Sj("▼GPS情報"));
    std::optional<GeoPosition> position;
    DecodeGPSDirectory(s.File, s.IntelOrder, s.TiffBase, Absolute(s.TiffBase, s.MainResult.GPSOffset),
                       s.SecondResult, &position);
    // The position as a link any machine can open (the window's
    // OpenStreetMap command); the rows are not touched.
    if (position && std::isfinite(position->Latitude) && std::isfinite(position->Longitude) &&
        std::abs(position->Latitude) <= 90 && std::abs(position->Longitude) <= 180)
        s.Out.OsmURL = Fmt("https://www.openstreetmap.org/?mlat=%.6f&mlon=%.6f#map=16/%.6f/%.6f", position->Latitude,
                           position->Longitude, position->Latitude, position->Longitude);
    ListGpsItems(s);
}

// The items of a maker note or a nested directory, each of the kind its
// label gives; the keys the maker lists late come after all others, the
// first of them as a section row.
void ListMakerItems(AnalysisState& s, const MakerInfo& maker, const TMakerResult& r) {
    bool lateSeen = false;
    for (int i = 0; i < ItemCount(r); ++i) {
        const TIFDItem& item = r.Items[i];
        if (maker.Late.Contains(item.Tag)) {
            lateSeen = true;
            continue;
        }
        if (maker.NamedOnly && HasUnknown(item.Name)) continue;
        s.AddFilteredEntry(NoteItemKind(item), item);
    }
    if (!lateSeen) return;
    for (int i = 0; i < ItemCount(r); ++i) {
        const TIFDItem& item = r.Items[i];
        if (!maker.Late.Contains(item.Tag)) continue;
        if (item.Tag == maker.Late.First) {
            s.AddRow(kSection, item.Name, item.Info);
            continue;
        }
        s.AddFilteredEntry(HasUnknown(item.Name) ? kSecondary : kKey, item);
    }
}

void ListWalkedNote(AnalysisState& s, const MakerInfo& maker, bool intel, int32_t origin, int32_t dirPos);

void ListMakerNote(AnalysisState& s) {
    const MakerInfo& maker = MakerInfoFor(s.MakerCode);
    if (maker.TextNote != nullptr) {
        maker.TextNote(s.ExifResult.MakerNoteText, s.DecoderResult);
        if (s.DecoderResult.Count > 0) {
            s.AddRow(kSection, Sj("▼メーカー独自情報"));
            // A maker with a table names its key rows; otherwise every row
            // is a secondary one.
            if (maker.Table != nullptr)
                ListMakerItems(s, maker, s.DecoderResult);
            else
                s.AddItems(s.DecoderResult, kSecondary);
        }
    }
    if (maker.FileNote != nullptr && s.ExifResult.MakerNoteOffset != 0) {
        maker.FileNote(s.File, Absolute(s.TiffBase, s.ExifResult.MakerNoteOffset), s.DecoderResult);
        if (s.DecoderResult.Count > 0) {
            s.AddRow(kSection, Sj("▼メーカー独自情報"));
            ListMakerItems(s, maker, s.DecoderResult);
        }
    }
    if (s.ExifResult.MakerNoteOffset == 0 || !maker.Walked) return;
    const bool intel = NoteIntel(maker, s.IntelOrder, s.ExifResult.MakerNoteText);
    // A note whose offsets count from its own start is walked from there.
    const int32_t base = maker.HeaderSize > 0
                             ? Absolute(s.TiffBase, int64_t{s.ExifResult.MakerNoteOffset} - maker.HeaderSize)
                             : Absolute(s.TiffBase, -int64_t{s.JpegStart});
    ListWalkedNote(s, maker, intel, base, Absolute(s.TiffBase, s.ExifResult.MakerNoteOffset));
}

// A walked maker note whose offsets count from `origin`, with its thumbnail
// directory and nested directories.
void ListWalkedNote(AnalysisState& s, const MakerInfo& maker, bool intel, int32_t origin, int32_t dirPos) {
    DecodeMakerNote(s.File, intel, origin, dirPos, maker.Code, s.DecoderResult);
    if (s.DecoderResult.Count > 0) {
        s.AddRow(kSection, Sj("▼メーカー独自情報"));
        ListMakerItems(s, maker, s.DecoderResult);
    }
    if (s.DecoderResult.ThumbIFDOffset != 0) {
        Decode(s, int64_t{s.TiffBase} + s.DecoderResult.ThumbIFDOffset, s.MainTemp, s.ExtraResult, intel);
        s.AddRow(kSection, Sj("▼メーカー独自情報"), Sj("(サムネイル情報 IFD)"));
        s.AddItems(s.ExtraResult, kSecondary);
    }
    const int nestedCount = std::clamp(s.DecoderResult.NestedCount, 0, TMakerResult::kMaxNested);
    for (int i = 0; i < nestedCount; ++i) {
        const NestedDirectory& d = s.DecoderResult.Nested[static_cast<size_t>(i)];
        const MakerInfo& nested = MakerInfoFor(d.Code);
        DecodeMakerNote(s.File, intel, d.Origin, d.DirPos, nested.Code, s.SecondResult);
        s.AddRow(kSection, Sj("▼メーカー独自情報"), nested.NestedCaption.empty() ? std::string() : Sj(nested.NestedCaption));
        if (nested.NestedFiltered)
            ListMakerItems(s, nested, s.SecondResult);
        else
            s.AddItems(s.SecondResult, kSecondary);
    }
}

void ListPrintIM(AnalysisState& s) {
    int32_t& offset = s.DecoderResult.PrintIMOffset;
    if (offset == -1) {
        s.File.Seek(0);
        if (!SearchMarker(s.File, "PrintIM").empty())
            offset = static_cast<int32_t>(s.File.Position() - s.TiffBase - 7);
        else
            offset = 0;
    }
    if (!s.Request.Options.ShowPIM || offset == 0) return;
    DecodePrintIM(s.File, s.IntelOrder, s.TiffBase, s.SecondResult, s.MainResult.MakerNoteText, s.MakerCode, offset);
    if (s.SecondResult.Count > 0 && !s.Abridged()) {
        s.AddRow(kSection, Sj("▼PIM情報"));
        s.AddItems(s.SecondResult, kSecondary);
    }
}

void ListInterop(AnalysisState& s) {
    if (s.Abridged() || s.ExifResult.InteropOffset == 0) return;
    Reader& f = s.File;
    const bool intel = s.IntelOrder;
    const TiffDirectory dir(f, intel, s.TiffBase, int64_t{s.TiffBase} + s.ExifResult.InteropOffset);
    const uint32_t n = dir.Count();
    if (n >= 100) {
        s.AddRow(kSection, Sj("▼ExifR98情報"), Sj("情報が破損"));
        return;
    }
    s.AddRow(kSection, Sj("▼ExifR98情報"));
    for (uint32_t i = 0; i < n; ++i) {
        const TiffEntry e = dir.Entry(i);
        const uint16_t tag = e.Tag, type = e.Type;
        const uint32_t count = e.Count;
        f.Seek(e.ValuePos);
        std::string text;
        if (type == 2) {
            text = ReadRaw(f, std::min<int64_t>(count, kMaxInteropText));
        } else if (type == 3) {
            text = std::to_string(ReadWord(f, intel));
        } else if (type == 4) {
            text = std::to_string(static_cast<int32_t>(ReadLong(f, intel)));
        } else if (type == 5) {
            int32_t num = static_cast<int32_t>(ReadLong(f, intel));
            int32_t den = static_cast<int32_t>(ReadLong(f, intel));
            text = std::to_string(num) + "/" + std::to_string(den);
        } else if (type == 7 && tag == 2) {
            text = ReadRaw(f, 4);
        }
        std::string name = tag == 1   ? Sj("互換性識別子")
                           : tag == 2 ? Sj("バージョン")
                                      : "Unknown (" + std::to_string(tag) + ")";
        s.AddRow(kSecondary, name, text);
    }
}

void ListMainItems(AnalysisState& s) {
    for (int i = 0; i < ItemCount(s.MainResult); ++i) {
        const TIFDItem& item = s.MainResult.Items[i];
        const char* label = s.MainLabel != nullptr ? s.MainLabel(item.Tag) : nullptr;
        s.AddFilteredEntry(MainRowKind(item.Tag), item, label != nullptr ? &Sj(label) : nullptr);
    }
}

// The sub directory at dirPos: its section and rows; a user comment goes to
// the detail panel.
void ListExifDirectory(AnalysisState& s, int64_t dirPos) {
    s.AddRow(kSection, Sj("▼サブ情報"));
    Decode(s, dirPos, s.MainTemp, s.ExifResult, s.IntelOrder);
    for (int i = 0; i < ItemCount(s.ExifResult); ++i) {
        const TIFDItem& item = s.ExifResult.Items[i];
        s.AddFilteredEntry(ExifRowKind(item.Tag), item);
        if (item.Tag == 0x9286) {
            s.Out.NameEdit = Sj(" ▼") + item.Name;
            s.Out.Memo = item.Info;
        }
    }
}

// A DNG converter keeps the camera's maker note in the DNG private data:
// "Adobe\0", "MakN", the size of what follows (big-endian), the note's
// byte order ("MM" or "II"), its offset in the original file (big-endian),
// then the note, whose value offsets still count from the original file's
// TIFF header.
void ListDngMakerNote(AnalysisState& s) {
    constexpr int64_t kNoteAt = 20;
    const int64_t block = s.MainTemp.DngPrivatePos;
    if (block <= 0 || s.MainTemp.DngPrivateLength <= kNoteAt) return;
    Reader& f = s.File;
    f.Seek(block);
    if (ReadRaw(f, 10) != std::string_view("Adobe\0MakN", 10)) return;
    const int64_t size = ReadLong(f, false);
    const std::string order = ReadRaw(f, 2);
    const int64_t original = ReadLong(f, false);
    if (order != "MM" && order != "II") return;
    const bool intel = order == "II";
    const int64_t note = block + kNoteAt;
    const int64_t count = std::min<int64_t>(size - 6, int64_t{s.MainTemp.DngPrivateLength} - kNoteAt);
    const int64_t origin = note - original;
    if (count <= 0 || origin <= 0 || origin > INT32_MAX || original > INT32_MAX) return;
    int32_t code = s.MakerCode;
    int32_t noteOffset = 0;
    std::string noteText;
    f.Seek(note);
    RecogniseMakerNote(f, intel, static_cast<int32_t>(origin), static_cast<int32_t>(original),
                       static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)), code, noteOffset, noteText);
    const MakerInfo& maker = MakerInfoFor(code);
    if (!maker.Walked || noteOffset == 0) return;
    const int64_t start = maker.HeaderSize > 0 ? origin + noteOffset - maker.HeaderSize : origin;
    ListMakerNoteAt(s, code, NoteIntel(maker, intel, noteText), start, origin + noteOffset);
}

void ListExif(AnalysisState& s) {
    if (s.MainResult.ExifOffset == 0) return;
    ListExifDirectory(s, int64_t{s.TiffBase} + s.MainResult.ExifOffset);
    ListGps(s);
    ListMakerNote(s);
    if (s.Extended() && s.ExifResult.MakerNoteOffset == 0) ListDngMakerNote(s);
    ListPrintIM(s);
    ListInterop(s);
}

void ListThumbnail(AnalysisState& s) {
    if (s.Extension == ".avi") {
        s.DecoderResult.PreviewPos = Absolute(s.TiffBase, s.MainResult.JpegOffset);
        s.DecoderResult.PreviewLength = s.MainResult.JpegLength;
    }
    if (s.DecoderResult.PreviewPos != 0) {
        s.ShowThumbnail(s.DecoderResult.PreviewPos, s.DecoderResult.PreviewLength);
        return;
    }
    if (s.MainResult.NextOffset == 0) return;
    Decode(s, int64_t{s.TiffBase} + s.MainResult.NextOffset, s.MainTemp, s.MainResult, s.IntelOrder);
    if (!s.Abridged()) {
        s.AddRow(kSection, Sj("▼サムネイル情報"));
        s.AddItems(s.MainResult, kSecondary);
    }
    if (s.MainResult.JpegOffset != 0 && s.MainResult.JpegLength != 0)
        s.ShowThumbnail(int64_t{s.TiffBase} + s.MainResult.JpegOffset, s.MainResult.JpegLength);
}

void ListKodakMeta(AnalysisState& s) {
    if (s.MetaPos == 0) return;
    int64_t dirOffset = 0;
    int32_t base = s.MetaPos + 2;
    if (!ReadHeader(s, base, 4, dirOffset)) return;
    DecodeDirectory(s.File, s.IntelOrder, base, Absolute(base, dirOffset), s.MakerCode, s.MainTemp, s.ExtraResult,
                    &kRecognition);
    s.AddRow(kSection, Sj("▼Kodak Meta IFD"));
    s.AddItems(s.ExtraResult, kSecondary);
    int count = std::clamp<int>(s.MainTemp.SubIFDCount, 0, TempData::kMaxSubIFDs);
    for (int i = 0; i < count; ++i) {
        const std::string& name = s.MainTemp.SubIFDNames[i];
        DecodeMakerNote(s.File, s.IntelOrder, base, Absolute(base, s.MainTemp.SubIFDOffsets[i]), KodakMetaCode(name),
                        s.SecondResult);
        s.AddRow(kSection, Sj("▼") + name);
        s.AddItems(s.SecondResult, kSecondary);
    }
}

void ListFlashPix(AnalysisState& s) {
    Reader& f = s.File;
    for (size_t i = 0; i < s.FpxrPositions.size(); ++i) {
        const int32_t d = s.FpxrPositions[i];
        // A contents list lies within its segment; the entries a damaged
        // count announces beyond it are not read.
        const int64_t end = i < s.FpxrEnds.size() ? s.FpxrEnds[i] : f.Size();
        f.Seek(int64_t{d} + 5);
        ReadByte(f);  // version
        uint8_t type = ReadByte(f);
        if (type == 1) {
            s.AddRow(kSection, Sj("▼FlashPix拡張情報"), Sj("コンテンツリスト"));
            uint32_t entries = ReadBigEndian(f, 2);
            for (uint32_t j = 0; j < entries && f.Position() < end && !f.AtEnd(); ++j) {
                uint32_t size = ReadBigEndian(f, 4);
                ReadByte(f);  // default value
                std::string name = ReadUnicodeName(f, 10000);
                s.AddRow(kPlain, name, Fmt("%08X", size));
                if (j < static_cast<uint32_t>(kMaxItems)) s.FpxrNames[j] = name;
                if (size == 0xFFFFFFFFu) f.Skip(16);
            }
        } else if (type == 2) {
            uint32_t k = ReadBigEndian(f, 2);
            std::string name = k < static_cast<uint32_t>(kMaxItems) ? s.FpxrNames[k] : std::string();
            s.AddRow(kSection, Sj("▼FlashPix拡張情報"), name);
            if (name.rfind("/Audio_bd0100609719a180/Audio Stream", 0) == 0) s.AddRow(kPlain, "DataType", "WAVE AUDIO");
        }
    }
}

}  // namespace

void WalkTiff(AnalysisState& s, bool fromHeader) {
    int64_t mainPos = s.TiffBase;
    if (fromHeader) {
        int64_t dirOffset = 0;
        // Kodak raw files (.dcr) store the first offset in two bytes.
        if (!ReadHeader(s, s.TiffBase, s.Extension == ".dcr" ? 2 : 4, dirOffset)) {
            s.AddRow(kSection, Sj("エラー"), Sj("Exif情報が見つかりません"));
            return;
        }
        mainPos = s.TiffBase + dirOffset;
    }
    WalkTiffFrom(s, mainPos);
}

void WalkTiffFrom(AnalysisState& s, int64_t mainPos) {
    Reader& f = s.File;
    // Step 2: main directory.
    s.AddRow(kSection, Sj("▼メイン情報"));
    Decode(s, mainPos, s.MainTemp, s.MainResult, s.IntelOrder);
    // The decoder met the directory where the position wraps to in 32 bits;
    // the link of one past that range is read where the position points.
    if (mainPos != static_cast<int32_t>(mainPos))
        s.MainResult.NextOffset = static_cast<int32_t>(TiffDirectory(f, s.IntelOrder, s.TiffBase, mainPos).NextLink());
    NoteXmpEntry(s, mainPos);
    // Step 3: an uncompressed RGB picture.  A compressed one read as raw
    // samples would be noise; a TIFF file's is left to the front end.
    if (s.MainTemp.Photometric == 2) {
        const uint16_t compression = s.MainTemp.Compression;
        if (compression == 0 || compression == 1) {
            if (s.Request.Pictures) s.Out.RgbThumb = ShowRgbThumbnail(f, s.MainTemp, s.TiffBase, false);
        } else {
            s.Out.CompressedRgbStrip = s.TiffBase == 0 && s.MainTemp.ImageWidth > 0 && s.MainTemp.ImageLength > 0 &&
                                       s.MainTemp.ImageWidth <= kMaxRgbStripSide &&
                                       s.MainTemp.ImageLength <= kMaxRgbStripSide;
        }
    }
    ListMainItems(s);  // step 4
    // Step 5: Kodak camera information.
    if (s.MainTemp.CameraInfoOffset != 0) {
        Decode(s, int64_t{s.TiffBase} + s.MainTemp.CameraInfoOffset, s.ExtraTemp, s.ExtraResult, s.IntelOrder);
        s.AddRow(kSection, Sj("▼Kodak CameraInfo IFD"));
        s.AddItems(s.ExtraResult, kSecondary);
    }
    ListSubDirectories(s);  // step 6
    ListEmbeddedBlocks(s);  // step 7
    ListExif(s);            // step 8
    ListThumbnail(s);       // step 9
    ListKodakMeta(s);       // step 10
    ListFlashPix(s);        // step 11
}

void WalkTiffPart(AnalysisState& s, TiffPart part, int64_t base) {
    int64_t dirOffset = 0;
    if (base <= 0 || base > INT32_MAX || !ReadHeader(s, base, 4, dirOffset)) return;
    s.TiffBase = static_cast<int32_t>(base);
    s.JpegStart = 0;
    const int64_t dirPos = base + dirOffset;
    switch (part) {
        case TiffPart::Main:
            s.AddRow(kSection, Sj("▼メイン情報"));
            Decode(s, dirPos, s.MainTemp, s.MainResult, s.IntelOrder);
            ListMainItems(s);
            break;
        case TiffPart::Exif:
            ListExifDirectory(s, dirPos);
            break;
        case TiffPart::Gps:
            s.AddRow(kSection, Sj("▼GPS情報"));
            DecodeGPSDirectory(s.File, s.IntelOrder, s.TiffBase, static_cast<int32_t>(dirPos), s.SecondResult);
            ListGpsItems(s);
            break;
        case TiffPart::MakerNote: {
            const MakerInfo& maker = MakerInfoFor(s.MakerCode);
            if (!maker.Walked) return;
            ListWalkedNote(s, maker, s.IntelOrder, s.TiffBase, static_cast<int32_t>(dirPos));
            break;
        }
    }
}

void ListMakerNoteAt(AnalysisState& s, int32_t code, bool intel, int64_t origin, int64_t dirPos) {
    const MakerInfo& maker = MakerInfoFor(code);
    if (!maker.Walked || origin <= 0 || dirPos < origin || dirPos > INT32_MAX) return;
    ListWalkedNote(s, maker, intel, static_cast<int32_t>(origin), static_cast<int32_t>(dirPos));
}

void ListGpsPosition(AnalysisState& s, double latitude, double longitude, const double* height) {
    s.AddRow(kSection, Sj("▼GPS情報"));
    DecodeGpsPosition(latitude, longitude, height, s.SecondResult);
    ListGpsItems(s);
}

}  // namespace varnel
