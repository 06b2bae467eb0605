#include "exif/entry_text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>

#include "core/numbers.h"
#include "core/text.h"
#include "exif/tags.h"
#include "exif/value_format.h"
#include "formats/iptc.h"
#include "makernote/makernote.h"

namespace varnel {

namespace {

enum FieldType : uint16_t {
    kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kSByte = 6, kUndefined = 7,
    kSShort = 8, kSLong = 9, kSRational = 10, kFloat = 11, kDouble = 12,
};

// How many of `count` values of `size` bytes to read from the current
// position: those that begin inside the file (and the first one in any case
// when `first` is set, so a single value past the end still reads as zero).
int64_t ValuesToRead(const Reader& f, int64_t count, int size, bool first = true) {
    if (count <= 0) return 0;
    int64_t inFile = (f.Remaining() + size - 1) / size;
    return std::clamp<int64_t>(inFile, first ? 1 : 0, count);
}

uint32_t Word(uint8_t a, uint8_t b, bool intel) { return intel ? (a | b << 8) : (a << 8 | b); }

uint32_t FieldWord(const DirectoryEntry& e, bool intel) { return Word(e.Field[0], e.Field[1], intel); }

uint32_t FieldLong(const DirectoryEntry& e, bool intel) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(e.Field[intel ? i : 3 - i]) << (8 * i);
    return v;
}

void AppendListed(std::string& text, const std::string& value, const char* separator = ",") {
    if (!text.empty()) text += separator;
    text += value;
}

// Appends a decimal number, after a separator unless the text is empty.
void AppendNumber(std::string& text, int64_t value, char separator = ',') {
    if (!text.empty()) text += separator;
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    text.append(buf, end);
}

bool Full(const std::string& text) { return text.size() >= kMaxValueListText; }

SignedRational ReadSigned(Reader& f, bool intel) {
    Rational r = ReadRational(f, intel);
    return {static_cast<int32_t>(r.Numerator), static_cast<int32_t>(r.Denominator)};
}

// ---- BYTE ----------------------------------------------------------------

std::string ByteText(DirectoryContext& ctx, const DirectoryEntry& e) {
    switch (e.Tag) {
        case 0x8649:
            ctx.Temp.PhotoshopPos = static_cast<int32_t>(e.ValuePos);
            ctx.Temp.PhotoshopLength = std::max(e.Count, 0);
            [[fallthrough]];
        case 0x02BC:
        case 0x83BB: return Fmt("Offset:%d (%dbyte)", e.ValueOffset, e.Count);
        default: break;
    }
    std::string bytes;
    if (e.Count <= 4)
        bytes.assign(e.Field.begin(), e.Field.begin() + std::max(e.Count, 0));
    else
        bytes = ReadRaw(ctx.File, std::min<int64_t>(e.Count, kMaxValueListText / 2));
    std::string text;
    switch (e.Tag) {
        case 0x9216:
        case 0xC612:
        case 0xC613:
            for (char c : bytes) AppendNumber(text, static_cast<uint8_t>(c), '.');
            if (e.Tag == 0x9216) ctx.Result.VersionText = std::string("EP").append(text);
            break;
        case 0xC616:
            for (char c : bytes) text += CfaColourText(static_cast<uint8_t>(c));
            break;
        default:
            static constexpr char kHex[] = "0123456789ABCDEF";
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
    std::string text = ReadTextNoNul(ctx.File, std::min<int64_t>(e.Count, kMaxValueListText));
    while (!text.empty() && static_cast<uint8_t>(text.back()) <= 0x20) text.pop_back();
    switch (e.Tag) {
        case 0x010F: MakerFromMake(text, ctx.MakerCode); break;
        case 0x0110:
            ctx.Result.ModelText = text;
            MakerFromModel(text, ctx.MakerCode, ctx.Result.MakerNoteText);
            break;
        case 0x9000: ctx.Result.VersionText = text; break;
        default: break;
    }
    return text;
}

// ---- SHORT and LONG side values --------------------------------------------

void StoreImageValue(DirectoryContext& ctx, uint16_t tag, uint32_t value) {
    const auto v = static_cast<int32_t>(value);
    switch (tag) {
        case 0x0100: ctx.Temp.ImageWidth = v; break;
        case 0x0101: ctx.Temp.ImageLength = v; break;
        case 0x0106: ctx.Temp.Photometric = static_cast<uint8_t>(value); break;
        case 0x0111:
            ctx.Temp.StripOffset = v;
            if (ctx.OldStyleJpeg) ctx.Result.JpegOffset = v;
            break;
        case 0x0117:
            ctx.Temp.StripByteCount = v;
            if (ctx.OldStyleJpeg) ctx.Result.JpegLength = v;
            break;
        default: break;
    }
}

std::string ShortText(DirectoryContext& ctx, const DirectoryEntry& e) {
    Reader& f = ctx.File;
    uint32_t value = e.Count == 1 ? FieldWord(e, ctx.Intel) : ReadWord(f, ctx.Intel);
    std::string text;
    if (HasValueTable(e.Tag)) {
        if (e.Tag == 0x0103 && value == 6) ctx.OldStyleJpeg = true;
        text = TagValueText(e.Tag, value).value_or(UnknownText(value));
    } else if (e.Tag == 0x0212) {
        // With one value the second is taken from the rest of the field.
        uint32_t vertical = e.Count == 1 ? Word(e.Field[2], e.Field[3], ctx.Intel) : ReadWord(f, ctx.Intel);
        text = SubSamplingText(value, vertical);
    } else if (e.Tag == 0xA405) {
        text = Fmt("%u(mm)", value);
    } else {
        if (e.Count >= 1) AppendNumber(text, value);
        int64_t rest = e.Count == 1 ? 0 : ValuesToRead(f, int64_t{e.Count} - 1, 2, false);
        for (int64_t i = 0; i < rest && !Full(text); ++i) {
            value = ReadWord(f, ctx.Intel);
            AppendNumber(text, value);
        }
    }
    StoreImageValue(ctx, e.Tag, value);
    return text;
}

void RecordFurtherDirectory(TempData& temp, int32_t offset, std::string name) {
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
    int64_t n = e.Count == 1 ? 1 : ValuesToRead(f, e.Count, 4);
    for (int64_t i = 0; i < n && !Full(text); ++i) {
        value = e.Count == 1 ? FieldLong(e, ctx.Intel) : ReadLong(f, ctx.Intel);
        const auto v = static_cast<int32_t>(value);
        AppendNumber(text, v);
        std::string name;
        switch (e.Tag) {
            case 0x014A: name = Fmt("SubIFD(%lld)", static_cast<long long>(i)); break;
            case 0x0190: name = Fmt("GlobalParameterIFD(%lld)", static_cast<long long>(i)); break;
            case 0xC36E: name = "KodakSpecialEffects IFD"; break;
            case 0xC36F: name = "KodakBorders IFD"; break;
            case 0x8290: ctx.Temp.CameraInfoOffset = v; break;
            default: break;
        }
        if (!name.empty() && ctx.Temp.SubIFDCount < kMaxListedSubDirectories)
            RecordFurtherDirectory(ctx.Temp, v, std::move(name));
        if (e.Tag == 0xC36E || e.Tag == 0xC36F) text.insert(0, "Offset:");
    }
    if (e.Tag == 0x9355) text = Fmt("Offset:%d", e.ValueOffset);
    const auto last = static_cast<int32_t>(value);
    switch (e.Tag) {
        case 0x0201: ctx.Result.JpegOffset = last; break;
        case 0x0202: ctx.Result.JpegLength = last; break;
        case 0x8769: ctx.Result.ExifOffset = last; break;
        case 0x8825: ctx.Result.GPSOffset = last; break;
        case 0xA005: ctx.Result.InteropOffset = last; break;
        default: StoreImageValue(ctx, e.Tag, value); break;
    }
    return text;
}

// ---- RATIONAL and SRATIONAL ------------------------------------------------

struct RationalRule {
    uint16_t Tag;
    std::string (*Text)(SignedRational) noexcept;
};

constexpr RationalRule kRationalRules[] = {
    {0x829A, ExposureTimeText}, {0x829D, FNumberText},         {0x9102, BitsPerPixelText},
    {0x9202, ApexApertureText}, {0x9203, BrightnessText},      {0x9205, ApexApertureText},
    {0x9206, SubjectDistanceText}, {0x920A, FocalLengthText}, {0xA405, FocalLengthText},
};

constexpr RationalRule kSignedRationalRules[] = {
    {0x9201, ShutterSpeedText},
    {0x9203, SignedBrightnessText},
    {0x9204, ExposureBiasText},
};

auto FindRule(std::span<const RationalRule> rules, uint16_t tag) {
    auto rule = std::find_if(rules.begin(), rules.end(), [tag](const RationalRule& r) { return r.Tag == tag; });
    return rule == rules.end() ? nullptr : rule->Text;
}

std::string RationalListText(Reader& f, bool intel, int32_t count, SignedRational first) {
    std::string text = RationalText(first);
    int64_t rest = ValuesToRead(f, int64_t{count} - 1, 8, false);
    for (int64_t i = 0; i < rest && !Full(text); ++i) text.append(",").append(RationalText(ReadSigned(f, intel)));
    return text;
}

std::string RationalEntryText(DirectoryContext& ctx, const DirectoryEntry& e, bool isSigned) {
    Reader& f = ctx.File;
    if (!isSigned && e.Tag == 0xC630) {
        std::array<SignedRational, 4> lens;
        for (auto& r : lens) r = ReadSigned(f, ctx.Intel);
        return LensRangeText(lens);
    }
    SignedRational first = ReadSigned(f, ctx.Intel);
    std::span<const RationalRule> rules = isSigned ? std::span<const RationalRule>(kSignedRationalRules)
                                                   : std::span<const RationalRule>(kRationalRules);
    if (auto rule = FindRule(rules, e.Tag)) return rule(first);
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
    std::string code = ReadRaw(f, 8);
    int64_t length = std::min<int64_t>(int64_t{e.Count} - 8, kMaxValueListText);
    if (length <= 0) return {};
    auto has = [&code](const char* word) { return code.find(word) != std::string::npos; };
    if (has("JIS")) {
        std::string raw = ReadRaw(f, length);
        return ownerId ? raw : DecodeJisEscapes(raw);
    }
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
    for (uint8_t b : e.Field)
        if (b >= 1 && b <= 6) text += kComponents[b];
    return text;
}

std::string UndefinedText(DirectoryContext& ctx, const DirectoryEntry& e) {
    switch (e.Tag) {
        case 0x9000:
        case 0xA000:
        case 0xC365: {
            std::string text = FourCharacters(ctx, e);
            if (e.Tag == 0x9000) ctx.Result.VersionText = text;
            return text;
        }
        case 0x9101: return ComponentsText(e);
        case 0x927C:
            return RecogniseMakerNote(ctx.File, ctx.Intel, ctx.Base, e.ValueOffset, e.Count, ctx.MakerCode,
                                      ctx.Result.MakerNoteOffset, ctx.Result.MakerNoteText);
        case 0x9286: return CodedText(ctx, e, false);
        case 0xC353: return CodedText(ctx, e, true);
        case 0xA300: return e.Field[0] == 3 ? std::string("DSC") : UnknownText(e.Field[0]);
        case 0xA301: return e.Field[0] == 1 ? Sj("直接撮影された画像") : UnknownText(e.Field[0]);
        case 0xC4A5:
            RecordFurtherDirectory(ctx.Temp, e.ValueOffset, "PrintIM IFD");
            return Fmt("%dBytes", e.Count);
        default: return Fmt("%d Bytes", e.Count);
    }
}

}  // namespace

std::string EntryText(DirectoryContext& ctx, const DirectoryEntry& e) {
    switch (e.Type) {
        case kByte: return ByteText(ctx, e);
        case kAscii: return AsciiText(ctx, e);
        case kShort: return ShortText(ctx, e);
        case kLong: return LongText(ctx, e);
        case kRational: return RationalEntryText(ctx, e, false);
        case kSRational: return RationalEntryText(ctx, e, true);
        case kSShort: return SignedShortText(ctx, e);
        case kDouble: return DoubleText(ctx, e);
        case kUndefined: return UndefinedText(ctx, e);
        default: return {};  // SBYTE, SLONG, FLOAT and unknown types are listed without a text
    }
}

}  // namespace varnel
