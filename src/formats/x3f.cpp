// Sigma X3F raw files.
//
// The last four bytes of the file point to a section directory ("SECd"),
// whose 12-byte entries give each section's position, length and type.  The
// "PROP" section ("SECp") holds a table of character offsets, pairs of name
// and value, into NUL-terminated UTF-16 little-endian strings that follow
// the table.  All numbers are little-endian.
#include "formats/x3f.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/calendar.h"
#include "core/text.h"

namespace varnel {

namespace {

constexpr bool kIntel = true;
constexpr std::string_view kDirectorySignature = "SECd";
constexpr std::string_view kPropertySignature = "SECp";
constexpr std::string_view kPropertyType = "PROP";
constexpr int64_t kDirectoryEntrySize = 12;
// Signature, two versions, count, character format, reserved, total length.
constexpr int64_t kPropertyHeaderSize = 24;
constexpr int64_t kPairSize = 8;
constexpr int64_t kJstOffsetSeconds = 9 * 3600;

enum class ValueRule { AsRead, CaptureTime, Aperture, Trimmed, TrimmedMm };

struct PropertyRule {
    std::string_view Property;
    std::string_view Label;  // UTF-8
    ValueRule Rule;
};

constexpr std::array<PropertyRule, 19> kPropertyRules{{
    {"ISO", "ISO感度", ValueRule::AsRead},
    {"RESOLUTION", "解像度", ValueRule::AsRead},
    {"WB_DESC", "ホワイトバランス", ValueRule::AsRead},
    {"CAMMANUF", "カメラメーカー", ValueRule::AsRead},
    {"CAMMODEL", "機種名", ValueRule::AsRead},
    {"TIME", "撮影時刻", ValueRule::CaptureTime},
    {"CAMSERIAL", "シリアル番号", ValueRule::AsRead},
    {"FIRMVERS", "ファームウェア", ValueRule::AsRead},
    {"FOCUS", "フォーカスモード", ValueRule::AsRead},
    {"AFMODE", "AFモード", ValueRule::AsRead},
    {"SH_DESC", "シャッタースピード", ValueRule::AsRead},
    {"FLASH", "フラッシュ", ValueRule::AsRead},
    {"EXPNET", "露出補正", ValueRule::AsRead},
    {"DRIVE", "ドライブモード", ValueRule::AsRead},
    {"AEMODE", "測光モード", ValueRule::AsRead},
    {"AP_DESC", "絞り値", ValueRule::Aperture},
    {"FLENGTH", "焦点距離", ValueRule::TrimmedMm},
    {"LENSARANGE", "レンズ絞り範囲", ValueRule::Trimmed},
    {"LENSFRANGE", "レンズ焦点範囲", ValueRule::TrimmedMm},
}};

// Drops trailing characters of code 0x20 and below.  CP932 trail bytes are
// never that low, so a double-byte character is never cut.
std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && static_cast<uint8_t>(text.back()) <= 0x20) text.pop_back();
    return text;
}

// A whole decimal integer with an optional sign, from -2^31 to 2^32 - 1,
// taken as an unsigned 32-bit number; false for anything else.
bool ParseSeconds(std::string_view text, uint32_t& seconds) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 0xFFFFFFFFLL) return false;
    }
    if (negative && magnitude > 0x80000000LL) return false;
    seconds = static_cast<uint32_t>(negative ? -magnitude : magnitude);
    return true;
}

// The capture time text; empty when the value is not a whole number, so that
// one bad value does not cost the other properties.
std::string CaptureTimeValue(const std::string& value) {
    uint32_t seconds = 0;
    if (!ParseSeconds(value, seconds)) return {};
    return DateTimeText(int64_t{seconds} + kJstOffsetSeconds);
}

// The UTF-16 string at character `offset` of the character data, at most
// `maxUnits` units and no more bytes than are left in `budget`, which is
// reduced by the bytes read.
std::string ReadString(Reader& f, int64_t charData, int64_t offset, int64_t maxUnits, int64_t& budget) {
    if (maxUnits <= 0 || budget <= 0) return {};
    f.Seek(charData + 2 * offset);
    const int64_t before = f.Position();
    std::string text = ReadUnicodeName(f, std::min(2 * maxUnits, budget));
    budget -= f.Position() - before;
    return text;
}

}  // namespace

void X3FPropertyLabel(std::string& name, std::string& value) {
    const auto rule = std::find_if(kPropertyRules.begin(), kPropertyRules.end(),
                                   [&](const PropertyRule& r) { return r.Property == name; });
    if (rule == kPropertyRules.end()) return;
    name = Sj(rule->Label);
    switch (rule->Rule) {
        case ValueRule::AsRead: break;
        case ValueRule::CaptureTime: value = CaptureTimeValue(value); break;
        case ValueRule::Aperture: value = "F" + value; break;
        case ValueRule::Trimmed: value = TrimTrailingBlanks(std::move(value)); break;
        case ValueRule::TrimmedMm: value = TrimTrailingBlanks(std::move(value)) + "mm"; break;
    }
}

int64_t FindX3fExif(Reader& f) {
    constexpr int64_t kImageHeaderSize = 28;  // "SECi", version, type, format, columns, rows, row size
    constexpr uint32_t kJpegFormat = 18;
    constexpr int kMaxSegments = 64;
    constexpr int kMaxImageSections = 8;  // files hold two or three
    int imageSections = 0;
    f.Seek(f.Size() - 4);
    f.Seek(ReadLong(f, kIntel));
    if (ReadRaw(f, 4) != kDirectorySignature) return 0;
    f.Skip(4);
    const int64_t entries = std::min<int64_t>(ReadLong(f, kIntel), f.Remaining() / kDirectoryEntrySize);
    const int64_t directory = f.Position();
    for (int64_t i = 0; i < entries; ++i) {
        f.Seek(directory + i * kDirectoryEntrySize);
        const int64_t section = ReadLong(f, kIntel);
        f.Skip(4);
        const std::string type = ReadRaw(f, 4);
        if (type != "IMA2" && type != "IMAG") continue;
        if (++imageSections > kMaxImageSections) return 0;
        f.Seek(section);
        if (ReadRaw(f, 4) != "SECi") continue;
        f.Skip(8);  // version, image type
        if (ReadLong(f, kIntel) != kJpegFormat) continue;
        int64_t p = section + kImageHeaderSize;
        f.Seek(p);
        if (ReadBigEndian(f, 2) != 0xFFD8) continue;
        p += 2;
        // The segments before the picture data: an APP1 "Exif" one holds the structure.
        for (int s = 0; s < kMaxSegments && !f.AtEnd(); ++s) {
            f.Seek(p);
            const uint32_t marker = ReadBigEndian(f, 2);
            const int64_t length = ReadBigEndian(f, 2);
            if ((marker & 0xFF00) != 0xFF00 || marker == 0xFFDA || length < 2) break;
            if (marker == 0xFFE1 && length >= 8 && ReadRaw(f, 6) == std::string_view("Exif\0\0", 6)) return p + 10;
            p += 2 + length;
        }
    }
    return 0;
}

void DecodeX3F(Reader& f, TMakerResult& result) {
    ClearDecoderFields(result);

    f.Seek(f.Size() - 4);
    f.Seek(ReadLong(f, kIntel));
    if (ReadRaw(f, 4) != kDirectorySignature) return;
    f.Skip(4);  // major and minor version
    // Only the entries the file holds are read; the rest would read as zeros.
    const int64_t entries = std::min<int64_t>(ReadLong(f, kIntel), f.Remaining() / kDirectoryEntrySize);
    int64_t section = -1;
    for (int64_t i = 0; i < entries; ++i) {
        const uint32_t position = ReadLong(f, kIntel);
        f.Skip(4);  // length
        if (ReadRaw(f, 4) == kPropertyType) section = position;  // the last one counts
    }
    if (section < 0) return;

    f.Seek(section);
    if (ReadRaw(f, 4) != kPropertySignature) return;
    f.Skip(4);  // versions
    const int64_t count = ReadLong(f, kIntel);
    const int64_t table = section + kPropertyHeaderSize;
    const int64_t charData = table + kPairSize * count;
    // Pairs past the end of the file are not read.
    const int64_t pairs = std::min<int64_t>(count, std::max<int64_t>(f.Size() - table, 0) / kPairSize);
    // Offsets may point anywhere, even at the same long string again and
    // again: no more characters are read in all than the file holds.
    int64_t budget = f.Size();

    for (int64_t i = 0; i < pairs && result.Count < kMaxItems && budget > 0; ++i) {
        f.Seek(table + kPairSize * i);
        const int64_t nameOffset = ReadLong(f, kIntel);
        const int64_t valueOffset = ReadLong(f, kIntel);
        const bool last = i + 1 >= count;
        const int64_t nextName = last ? 0 : static_cast<int64_t>(ReadLong(f, kIntel));

        std::string name = ReadString(f, charData, nameOffset, valueOffset - nameOffset - 1, budget);
        // The last value runs to its NUL.
        const int64_t valueUnits = last ? budget / 2 : nextName - valueOffset - 1;
        std::string value = ReadString(f, charData, valueOffset, valueUnits, budget);
        X3FPropertyLabel(name, value);
        AddItem(result, std::move(name), std::move(value));
    }
}

}  // namespace varnel
