// GoPro camera settings (code 41): the "GoPro\0" APP6 segment of the
// cameras' JPEG pictures, a tree of key-length-value records with
// four-character keys.  Read only with the extended vocabulary.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "core/value_table.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

constexpr uint32_t FourCC(const char (&k)[5]) {
    return uint32_t{static_cast<uint8_t>(k[0])} << 24 | uint32_t{static_cast<uint8_t>(k[1])} << 16 |
           uint32_t{static_cast<uint8_t>(k[2])} << 8 | uint32_t{static_cast<uint8_t>(k[3])};
}

// Single-letter settings, keyed by the letter's code.
constexpr ValueText kRotation[] = {{'A', "自動"}, {'D', "下"}, {'U', "上"}};
constexpr ValueText kNoYes[] = {{'N', "いいえ"}, {'Y', "はい"}};
constexpr ValueText kOffOnLetter[] = {{'N', "オフ"}, {'Y', "オン"}};
static_assert(ValuesAscending(kRotation) && ValuesAscending(kNoYes) && ValuesAscending(kOffOnLetter));

enum class Shown : uint8_t {
    Plain,     // as its type says: text, or the numbers separated by blanks
    Letter,    // the first letter looked up in Values
    HexWords,  // the 32-bit numbers as eight hexadecimal digits each, joined
};

struct GpmfTag {
    uint32_t Key;
    std::string_view Label;  // UTF-8
    Shown Rule = Shown::Plain;
    std::span<const ValueText> Values{};
    bool Secondary = true;
};

// Sorted by key.  The serial number and the white balance are key rows.
constexpr GpmfTag kGpmf[] = {
    {FourCC("CASN"), "カメラのシリアル番号", Shown::Plain, {}, false},
    {FourCC("DVID"), "デバイスID"},
    {FourCC("DVNM"), "デバイス名"},
    {FourCC("DZOM"), "デジタルズーム", Shown::Letter, kNoYes},
    {FourCC("EXPT"), "最大シャッター角度"},
    {FourCC("FMWR"), "ファームウェアのバージョン"},
    {FourCC("MINF"), "機種名"},
    {FourCC("MUID"), "メディア固有ID", Shown::HexWords},
    {FourCC("OREN"), "自動回転", Shown::Letter, kRotation},
    {FourCC("PHDR"), "HDR設定"},
    {FourCC("PIMN"), "自動ISO感度の下限"},
    {FourCC("PIMX"), "自動ISO感度の上限"},
    {FourCC("PRES"), "記録画素数"},
    {FourCC("PRTN"), "Protune", Shown::Letter, kOffOnLetter},
    {FourCC("PTCL"), "カラーモード"},
    {FourCC("PTEV"), "露出補正"},
    {FourCC("PTSH"), "シャープネス"},
    {FourCC("PTWB"), "ホワイトバランス", Shown::Plain, {}, false},
    {FourCC("RATE"), "撮影レート"},
    {FourCC("TICK"), "開始時刻(ミリ秒)"},
    {FourCC("TSMP"), "サンプル総数"},
};
static_assert(StrictlyAscending(kGpmf, &GpmfTag::Key));

// The registry's view of the rows: an item's key is its row's place + 1.
constexpr auto kGoProKeys = [] {
    std::array<NoteTag, std::size(kGpmf)> rows{};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {static_cast<uint32_t>(i + 1), kGpmf[i].Label, 0, nullptr, kGpmf[i].Secondary};
    return rows;
}();

constexpr int kMaxDepth = 4;
constexpr size_t kMaxShownValues = 64;

uint64_t BigEndianAt(std::string_view b, size_t at, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// One number of an element type: its size, and its text.
size_t NumberSize(char type) {
    switch (type) {
    case 'b': case 'B': case 'c': return 1;
    case 's': case 'S': return 2;
    case 'l': case 'L': case 'f': case 'q': case 'F': return 4;
    case 'j': case 'J': case 'd': case 'Q': return 8;
    default: return 0;
    }
}

std::string NumberText(char type, std::string_view b, size_t at) {
    const size_t n = NumberSize(type);
    const uint64_t v = BigEndianAt(b, at, n);
    switch (type) {
    case 'b': return std::to_string(static_cast<int8_t>(v));
    case 's': return std::to_string(static_cast<int16_t>(v));
    case 'l': return std::to_string(static_cast<int32_t>(v));
    case 'j': return std::to_string(static_cast<int64_t>(v));
    case 'f': {
        float x;
        const uint32_t u = static_cast<uint32_t>(v);
        std::memcpy(&x, &u, sizeof x);
        return Fmt("%g", static_cast<double>(x));
    }
    case 'd': {
        double x;
        std::memcpy(&x, &v, sizeof x);
        return Fmt("%g", x);
    }
    case 'q': return Fmt("%g", static_cast<int32_t>(v) / 65536.0);
    case 'Q': return Fmt("%g", static_cast<double>(static_cast<int64_t>(v)) / 4294967296.0);
    default: return std::to_string(v);
    }
}

// The generic text of a value: texts up to their first NUL, numbers
// separated by blanks, anything else as hexadecimal bytes.
std::string PlainText(char type, std::string_view data) {
    if (type == 'c' || type == 'U') return std::string(BeforeNul(data));
    if (type == 'F') return std::string(data.substr(0, 4));
    const size_t n = NumberSize(type);
    if (n == 0) return HexDump(data.substr(0, 4 * kMaxShownValues));
    std::string text;
    for (size_t at = 0, shown = 0; at + n <= data.size() && shown < kMaxShownValues; at += n, ++shown) {
        if (!text.empty()) text += ' ';
        text += NumberText(type, data, at);
    }
    return text;
}

std::string ValueText(const GpmfTag& tag, char type, std::string_view data) {
    switch (tag.Rule) {
    case Shown::Letter:
        if (type == 'c' && !data.empty()) return ValueTableText(tag.Values, static_cast<uint8_t>(data[0]));
        break;
    case Shown::HexWords:
        if (type == 'L' || type == 'l') {
            std::string text;
            for (size_t at = 0; at + 4 <= data.size() && at < 4 * kMaxShownValues; at += 4)
                text += Fmt("%08X", static_cast<uint32_t>(BigEndianAt(data, at, 4)));
            return text;
        }
        break;
    case Shown::Plain: break;
    }
    return PlainText(type, data);
}

// The records of one level; nested levels (type 0) are read in place.
void ReadLevel(std::string_view b, int depth, TMakerResult& result) {
    const int32_t prefix = maker::GoPro << 16;
    size_t at = 0;
    while (at + 8 <= b.size() && result.Count < kMaxItems) {
        const std::string_view key = b.substr(at, 4);
        // Keys are letters and digits; anything else is not a record.
        if (!std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<uint8_t>(c)); }))
            break;
        const char type = b[at + 4];
        const size_t size = static_cast<uint8_t>(b[at + 5]);
        const size_t repeat = static_cast<size_t>(BigEndianAt(b, at + 6, 2));
        const size_t length = size * repeat;
        at += 8;
        if (length > b.size() - at) break;
        const std::string_view data = b.substr(at, length);
        at += (length + 3) / 4 * 4;
        if (type == 0) {
            if (depth < kMaxDepth) ReadLevel(data, depth + 1, result);
            continue;
        }
        const uint32_t code = static_cast<uint32_t>(BigEndianAt(key, 0, 4));
        const GpmfTag* tag = FindSorted(kGpmf, code, &GpmfTag::Key);
        if (tag == nullptr) {
            AddItem(result, Fmt("Unknown (%.4s)%c,%zu", key.data(), type, repeat), PlainText(type, data), prefix);
            continue;
        }
        AddItem(result, Sj(tag->Label), ValueText(*tag, type, data),
                prefix + static_cast<int32_t>(tag - kGpmf) + 1);
    }
}

}  // namespace

void DecodeGoProSettings(Reader& f, int64_t pos, int64_t length, TMakerResult& result) {
    ClearDecoderFields(result);
    try {
        f.Seek(pos);
        const std::string bytes = ReadRaw(f, std::min<int64_t>(length, f.Size() - pos));
        ReadLevel(bytes, 0, result);
    } catch (...) {
        // The items so far stay.
    }
}

std::span<const NoteTag> GoProNoteTags() noexcept { return kGoProKeys; }

}  // namespace varnel
