/*
 * Turns one directory entry into its display text, choosing a formatter by field type and then by
 * tag. EntryText is the single entry point. Each formatter takes small values from the entry's
 * stored field and reads the rest from the file's current position, which the caller has set.
 * Alongside the text, entries leave results in the shared context: image and strip values in Temp,
 * pointers, version and model in Result, and maker data through the Recognition hooks. A
 * Compression of 6 sets OldStyleJpeg, so strip entries copy into the JPEG offset and length only
 * when they come after it in the same directory.
 */
#include "exif/entry_text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>

#include "core/jis.h"
#include "core/numbers.h"
#include "core/text.h"
#include "exif/tag_numbers.h"
#include "exif/tags.h"
#include "exif/value_format.h"

namespace varnel {

namespace {

// How many of `count` values of `size` bytes to read from the current
// position: those that begin inside the file (and the first one in any case
// when `first` is set, so a single value past the end still reads as zero).
int64_t ValuesToRead(const Reader& f, int64_t count, int size, bool first = true) {
    // A zero or negative count reads nothing, even when first is set.
    if (count <= 0) return 0;
    // Rounds up, so a value that starts inside the file counts even if it runs past the end: 5
    // bytes left with size 4 gives 2.
    int64_t inFile = (f.Remaining() + size - 1) / size;
    // With 0 bytes left, count 10 and first set, this gives 1; with first clear it gives 0.
    return std::clamp<int64_t>(inFile, first ? 1 : 0, count);
}

// Combines two bytes into a 16-bit value, low byte first in Intel order: 0x34,0x12 gives 0x1234
// with intel and 0x3412 without.
uint32_t Word(uint8_t a, uint8_t b, bool intel) { return intel ? (a | b << 8) : (a << 8 | b); }

uint32_t FieldWord(const DirectoryEntry& e, bool intel) { return Word(e.Field[0], e.Field[1], intel); }

uint32_t FieldLong(const DirectoryEntry& e, bool intel) {
    uint32_t v = 0;
    // With intel, byte i supplies bits 8*i; otherwise the bytes are taken from the end, so the
    // field reads in the file's byte order.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(e.Field[intel ? i : 3 - i]) << (8 * i);
    return v;
}

// The separator goes only between values, so the first value stands alone.
void AppendListed(std::string& text, const std::string& value, const char* separator = ",") {
    if (!text.empty()) text += separator;
    text += value;
}

// Appends a decimal number, after a separator unless the text is empty.
void AppendNumber(std::string& text, int64_t value, char separator = ',') {
    if (!text.empty()) text += separator;
    // 24 bytes hold the longest int64 in decimal, which is 20 characters with the sign.
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    text.append(buf, end);
}

// Lists stop once the text is at or over the cap, so the last value appended may run past it.
bool Full(const std::string& text) { return text.size() >= kMaxValueListText; }

// ---- BYTE ----------------------------------------------------------------

std::string ByteText(DirectoryContext& ctx, const DirectoryEntry& e) {
    switch (e.Tag) {
        // The Photoshop block's absolute position and length are kept for later decoding, with a
        // negative count kept as 0. The entry is then shown as an offset, like the XMP and IPTC
        // blocks.
        case tag::PhotoshopResources:
            ctx.Temp.PhotoshopPos = static_cast<int32_t>(e.ValuePos);
            ctx.Temp.PhotoshopLength = std::max(e.Count, 0);
            [[fallthrough]];
        case tag::XmlMetadata:
        case tag::IptcNaa: return Fmt("Offset:%d (%dbyte)", e.ValueOffset, e.Count);
        default: break;
    }
    std::string bytes;
    // Up to four bytes lie in the field itself. Longer values are read from the file, at most half
    // the cap, since each byte may become two hex digits.
    if (e.Count <= 4)
        bytes.assign(e.Field.begin(), e.Field.begin() + std::max(e.Count, 0));
    else
        bytes = ReadRaw(ctx.File, std::min<int64_t>(e.Count, kMaxValueListText / 2));
    std::string text;
    switch (e.Tag) {
        case tag::TiffEpStandardId:
        case tag::DngVersion:
        case tag::DngBackwardVersion:
            for (char c : bytes) AppendNumber(text, static_cast<uint8_t>(c), '.');
            if (e.Tag == tag::TiffEpStandardId) ctx.Result.VersionText = std::string("EP").append(text);
            break;
        case tag::CfaPlaneColor:
            for (char c : bytes) text += CfaColourText(static_cast<uint8_t>(c));
            break;
        default:
            static constexpr char kHex[] = "0123456789ABCDEF";
            // Any other byte string is shown as upper-case hex, two digits per byte: 0xAB,0x01
            // gives AB01.
            for (char c : bytes) {
                const auto b = static_cast<uint8_t>(c);
                text += kHex[b >> 4];
                text += kHex[b & 0x0F];
            }
    }
    return text;
}

// ---- ASCII ---------------------------------------------------------------

std::string AsciiText(DirectoryContext& ctx, const DirectoryEntry& e) {
    // Reads at most the cap and drops trailing spaces and control bytes, so the hooks and records
    // get the text without padding.
    std::string text = ReadTextNoNul(ctx.File, std::min<int64_t>(e.Count, kMaxValueListText));
    while (!text.empty() && static_cast<uint8_t>(text.back()) <= 0x20) text.pop_back();
    switch (e.Tag) {
        case tag::Make:
            // The make and model go to the recognition hooks when present, and the hooks may set
            // MakerCode. The model is kept in Result whether or not a hook exists.
            if (ctx.Recognition.FromMake) ctx.Recognition.FromMake(text, ctx.MakerCode);
            break;
        case tag::Model:
            ctx.Result.ModelText = text;
            if (ctx.Recognition.FromModel) ctx.Recognition.FromModel(text, ctx.MakerCode, ctx.Result.MakerNoteText);
            break;
        case tag::ExifVersion: ctx.Result.VersionText = text; break;
        default: break;
    }
    return text;
}

// ---- SHORT and LONG side values --------------------------------------------

void StoreImageValue(DirectoryContext& ctx, uint16_t tag, uint32_t value) {
    const auto v = static_cast<int32_t>(value);
    switch (tag) {
        case tag::ImageWidth: ctx.Temp.ImageWidth = v; break;
        case tag::ImageLength: ctx.Temp.ImageLength = v; break;
        case tag::Photometric: ctx.Temp.Photometric = static_cast<uint8_t>(value); break;
        case tag::Compression: ctx.Temp.Compression = static_cast<uint16_t>(value); break;
        // With old-style JPEG compression, the strip offset and byte count double as the JPEG
        // offset and length.
        case tag::StripOffsets:
            ctx.Temp.StripOffset = v;
            if (ctx.OldStyleJpeg) ctx.Result.JpegOffset = v;
            break;
        case tag::StripByteCounts:
            ctx.Temp.StripByteCount = v;
            if (ctx.OldStyleJpeg) ctx.Result.JpegLength = v;
            break;
        default: break;
    }
}

std::string ShortText(DirectoryContext& ctx, const DirectoryEntry& e) {
    Reader& f = ctx.File;
    // A single value comes from the field; otherwise the first value is read from the file
    // position.
    uint32_t value = e.Count == 1 ? FieldWord(e, ctx.Intel) : ReadWord(f, ctx.Intel);
    std::string text;
    // Tags with a value table show only their first value, by name. Compression 6 marks the
    // directory as old-style JPEG for the strip tags that follow.
    if (HasValueTable(e.Tag)) {
        if (e.Tag == tag::Compression && value == 6) ctx.OldStyleJpeg = true;
        text = TagValueText(e.Tag, value);
    } else if (e.Tag == tag::YCbCrSubSampling) {
        // With one value the second is taken from the rest of the field.
        uint32_t vertical = e.Count == 1 ? Word(e.Field[2], e.Field[3], ctx.Intel) : ReadWord(f, ctx.Intel);
        text = SubSamplingText(value, vertical);
    } else if (e.Tag == tag::FocalLengthIn35mmFilm) {
        text = Fmt("%u(mm)", value);
    } else {
        // For a plain list, the first value is shown, then the rest that begin inside the file,
        // e.g. count 3 gives 10,20,30. A count of 0 shows nothing.
        if (e.Count >= 1) AppendNumber(text, value);
        int64_t rest = e.Count == 1 ? 0 : ValuesToRead(f, int64_t{e.Count} - 1, 2, false);
        for (int64_t i = 0; i < rest && !Full(text); ++i) {
            value = ReadWord(f, ctx.Intel);
            AppendNumber(text, value);
        }
    }
    // value is the last one read, so a list stores its last value, while YCbCrSubSampling stores
    // the horizontal one.
    StoreImageValue(ctx, e.Tag, value);
    return text;
}

void RecordFurtherDirectory(TempData& temp, int32_t offset, std::string name) {
    // Slots past kMaxSubIFDs, or a negative count, are dropped without any record.
    if (temp.SubIFDCount < 0 || temp.SubIFDCount >= TempData::kMaxSubIFDs) return;
    temp.SubIFDOffsets[static_cast<size_t>(temp.SubIFDCount)] = offset;
    temp.SubIFDNames[static_cast<size_t>(temp.SubIFDCount)] = std::move(name);
    ++temp.SubIFDCount;
}

// SubIFD-like pointers stop at this many, leaving room for PrintIM.
constexpr int32_t kMaxListedSubDirectories = 24;

std::string LongText(DirectoryContext& ctx, const DirectoryEntry& e) {
    Reader& f = ctx.File;
    std::string text;
    uint32_t value = 0;
    // A single value comes from the field. For any other positive count, at least one value is
    // read even when the file has ended.
    int64_t n = e.Count == 1 ? 1 : ValuesToRead(f, e.Count, 4);
    // The Kodak pointers put "Offset:" in front of the whole text after
    // every value, so n values give n prefixes.
    const bool prefixed = e.Tag == tag::KodakSpecialEffects || e.Tag == tag::KodakBorders;
    std::string prefixes;
    // The cap counts the prefixes too, since they end up in the same text.
    for (int64_t i = 0; i < n && text.size() + prefixes.size() < kMaxValueListText; ++i) {
        value = e.Count == 1 ? FieldLong(e, ctx.Intel) : ReadLong(f, ctx.Intel);
        const auto v = static_cast<int32_t>(value);
        AppendNumber(text, v);
        std::string name;
        switch (e.Tag) {
            // Each pointer in the list gets its own named slot, SubIFD(0), SubIFD(1) and so on.
            // KodakCameraInfo only keeps its offset.
            case tag::SubIFDs: name = Fmt("SubIFD(%lld)", static_cast<long long>(i)); break;
            case tag::GlobalParameterIFD:
                name = Fmt("GlobalParameterIFD(%lld)", static_cast<long long>(i));
                break;
            case tag::KodakSpecialEffects: name = "KodakSpecialEffects IFD"; break;
            case tag::KodakBorders: name = "KodakBorders IFD"; break;
            case tag::KodakCameraInfo: ctx.Temp.CameraInfoOffset = v; break;
            default: break;
        }
        // This limit applies only here. PrintIM, which UndefinedText records without it, can still
        // use the slots above it.
        if (!name.empty() && ctx.Temp.SubIFDCount < kMaxListedSubDirectories)
            RecordFurtherDirectory(ctx.Temp, v, std::move(name));
        if (prefixed) prefixes += "Offset:";
    }
    // Two Kodak values 100 and 200 give Offset:Offset:100,200.
    text.insert(0, prefixes);
    // FoveonData shows only its offset, but its values are still read and stored as below.
    if (e.Tag == tag::FoveonData) text = Fmt("Offset:%d", e.ValueOffset);
    // The pointers and JPEG fields take the last value read, which for a single value is that
    // value.
    const auto last = static_cast<int32_t>(value);
    switch (e.Tag) {
        case tag::JpegOffset: ctx.Result.JpegOffset = last; break;
        case tag::JpegLength: ctx.Result.JpegLength = last; break;
        case tag::ExifPointer: ctx.Result.ExifOffset = last; break;
        case tag::GpsPointer: ctx.Result.GPSOffset = last; break;
        case tag::InteropPointer: ctx.Result.InteropOffset = last; break;
        default: StoreImageValue(ctx, e.Tag, value); break;
    }
    return text;
}

// ---- RATIONAL and SRATIONAL ------------------------------------------------

std::string RationalListText(Reader& f, bool intel, int32_t count, SignedRational first) {
    // The caller has already read the first value. The rest are only those that begin inside the
    // file, and none when it has ended.
    std::string text = RationalText(first);
    int64_t rest = ValuesToRead(f, int64_t{count} - 1, 8, false);
    for (int64_t i = 0; i < rest && !Full(text); ++i) text.append(",").append(RationalText(ReadSignedRational(f, intel)));
    return text;
}

std::string RationalEntryText(DirectoryContext& ctx, const DirectoryEntry& e, bool isSigned) {
    Reader& f = ctx.File;
    // The DNG lens information is read as four rationals and shown as a range.
    if (!isSigned && e.Tag == tag::DngLensInfo) {
        std::array<SignedRational, 4> lens;
        for (auto& r : lens) r = ReadSignedRational(f, ctx.Intel);
        return LensRangeText(lens);
    }
    SignedRational first = ReadSignedRational(f, ctx.Intel);
    // Tags with a formatting rule show only their first value through it; all other tags list
    // every value.
    if (RationalRule rule = RationalRuleOf(e.Tag, isSigned)) return rule(first);
    return RationalListText(f, ctx.Intel, e.Count, first);
}

// ---- SSHORT and DOUBLE -----------------------------------------------------

std::string SignedShortText(DirectoryContext& ctx, const DirectoryEntry& e) {
    std::string text;
    int64_t n = ValuesToRead(ctx.File, e.Count, 2);
    for (int64_t i = 0; i < n && !Full(text); ++i)
        AppendNumber(text, static_cast<int16_t>(ReadWord(ctx.File, ctx.Intel)));
    return text;
}

std::string DoubleText(DirectoryContext& ctx, const DirectoryEntry& e) {
    std::string text;
    int64_t n = ValuesToRead(ctx.File, e.Count, 8);
    for (int64_t i = 0; i < n && !Full(text); ++i) AppendListed(text, GeneralText(ReadDouble(ctx.File, ctx.Intel)));
    return text;
}

// ---- UNDEFINED ---------------------------------------------------------------

// A text that starts with an 8-byte character code.  The JIS form of the user
// comment is converted; the camera owner keeps its bytes and follows the
// file's byte order for UTF-16.
std::string CodedText(DirectoryContext& ctx, const DirectoryEntry& e, bool ownerId) {
    Reader& f = ctx.File;
    // The code takes 8 bytes of the count, so a count of 8 or less leaves no text; the rest is
    // capped.
    std::string code = ReadRaw(f, 8);
    int64_t length = std::min<int64_t>(int64_t{e.Count} - 8, kMaxValueListText);
    if (length <= 0) return {};
    auto has = [&code](const char* word) { return code.find(word) != std::string::npos; };
    // For JIS, the user comment has its escape sequences decoded, while the owner id keeps its raw
    // bytes.
    if (has("JIS")) {
        std::string raw = ReadRaw(f, length);
        return ownerId ? raw : DecodeJisEscapes(raw);
    }
    // For UNICODE, the user comment is always read little-endian, while the owner id follows the
    // file's byte order.
    if (has("UNICODE")) return (ownerId && !ctx.Intel) ? ReadUnicodeBE(f, length) : ReadUnicodeLE(f, length);
    if (has("ASCII")) return ReadRaw(f, length);
    return ReadTextNoNul(f, length);
}

// Four bytes shown as characters: the value itself when it is longer than
// four bytes, else the entry's field.
std::string FourCharacters(DirectoryContext& ctx, const DirectoryEntry& e) {
    if (e.Count > 4) return ReadRaw(ctx.File, 4);
    return std::string(e.Field.begin(), e.Field.end());
}

std::string ComponentsText(const DirectoryEntry& e) {
    static constexpr const char* kComponents[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
    std::string text;
    // Maps each field byte from 1 to 6 to its component name and skips the rest, so 1,2,3,0 gives
    // YCbCr.
    for (uint8_t b : e.Field)
        if (b >= 1 && b <= 6) text += kComponents[b];
    return text;
}

std::string UndefinedText(DirectoryContext& ctx, const DirectoryEntry& e) {
    switch (e.Tag) {
        case tag::ExifVersion:
        case tag::FlashpixVersion:
        case tag::KodakMetadataVersion: {
            std::string text = FourCharacters(ctx, e);
            if (e.Tag == tag::ExifVersion) ctx.Result.VersionText = text;
            return text;
        }
        case tag::ComponentsConfiguration: return ComponentsText(e);
        case tag::MakerNote:
            // Without a maker-note hook only the size is shown. The hook gets the offset relative
            // to the base and may update MakerCode and the maker-note offset and text.
            if (!ctx.Recognition.FromNote) return Fmt("%d Bytes", e.Count);
            return ctx.Recognition.FromNote(ctx.File, ctx.Intel, ctx.Base, e.ValueOffset, e.Count, ctx.MakerCode,
                                            ctx.Result.MakerNoteOffset, ctx.Result.MakerNoteText);
        case tag::UserComment: return CodedText(ctx, e, false);
        case tag::CameraOwnerId: return CodedText(ctx, e, true);
        // Only the first field byte is checked. Any value but 3 for FileSource, or 1 for
        // SceneType, is shown as unknown.
        case tag::FileSource: return e.Field[0] == 3 ? std::string("DSC") : UnknownText(e.Field[0]);
        case tag::SceneType: return e.Field[0] == 1 ? Sj("直接撮影された画像") : UnknownText(e.Field[0]);
        case tag::PrintIm:
            // PrintIM is kept as a further directory at its offset, outside the limit LongText
            // applies to its pointers.
            RecordFurtherDirectory(ctx.Temp, e.ValueOffset, "PrintIM IFD");
            return Fmt("%dBytes", e.Count);
        default: return Fmt("%d Bytes", e.Count);
    }
}

}  // namespace

// Dispatches on the TIFF field type, which decides how each value is read.
std::string EntryText(DirectoryContext& ctx, const DirectoryEntry& e) {
    switch (e.Type) {
        case kTypeByte: return ByteText(ctx, e);
        case kTypeAscii: return AsciiText(ctx, e);
        case kTypeShort: return ShortText(ctx, e);
        case kTypeLong: return LongText(ctx, e);
        case kTypeRational: return RationalEntryText(ctx, e, false);
        case kTypeSRational: return RationalEntryText(ctx, e, true);
        case kTypeSShort: return SignedShortText(ctx, e);
        case kTypeDouble: return DoubleText(ctx, e);
        case kTypeUndefined: return UndefinedText(ctx, e);
        default: return {};  // SBYTE, SLONG, FLOAT and unknown types are listed without a text
    }
}

}  // namespace varnel
