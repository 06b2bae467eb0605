#include "core/text.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace varnel {

namespace {

struct Cp932Code {
    uint16_t CodePoint;
    uint16_t Code;
};

// The code page as data, written once from what iconv says about every code
// (see src/core/tables/make_cp932_table.cpp): no code-page module is loaded.
#include "core/cp932_table.inc"

constexpr uint16_t kNoChar = 0xFFFF;
constexpr uint16_t kLeadByte = 0xFFFE;

constexpr std::array<int8_t, 256> LeadPlaces() {
    std::array<int8_t, 256> places{};
    places.fill(-1);
    for (size_t i = 0; i < std::size(kCp932Leads); ++i) places[kCp932Leads[i]] = static_cast<int8_t>(i);
    return places;
}
constexpr std::array<int8_t, 256> kLeadPlace = LeadPlaces();

constexpr bool SortedByCodePoint() {
    for (size_t i = 1; i < std::size(kCp932Encode); ++i)
        if (kCp932Encode[i - 1].CodePoint >= kCp932Encode[i].CodePoint) return false;
    return true;
}
static_assert(SortedByCodePoint(), "the encoding table is looked up by binary search");

// The length of the UTF-8 sequence a lead byte starts (1 for a stray byte):
// how far a character that cannot be converted is stepped over.
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The code point of the well-formed UTF-8 sequence at the start of `s`
// (no overlong forms, no surrogates, at most U+10FFFF) and its length;
// length 0 when there is none.
uint32_t DecodeUtf8(std::string_view s, size_t& length) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = at(0);
    length = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (n == 0 || lead > 0xF4 || s.size() < n) return 0;
    uint32_t cp = lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((at(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (at(i) & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return 0;
    length = n;
    return cp;
}

bool Silent(uint32_t cp) {
    for (const auto& range : kCp932Silent)
        if (cp >= range[0] && cp <= range[1]) return true;
    return false;
}

// Appends the CP932 form of a code point; false when it has none.
bool AppendCp932(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return true;
    }
    if (Silent(cp)) return true;
    if (cp > 0xFFFF) return false;
    const Cp932Code* end = std::end(kCp932Encode);
    const Cp932Code* it = std::lower_bound(std::begin(kCp932Encode), end, cp,
                                           [](const Cp932Code& c, uint32_t v) { return c.CodePoint < v; });
    if (it == end || it->CodePoint != cp) return false;
    if (it->Code > 0xFF) out += static_cast<char>(it->Code >> 8);
    out += static_cast<char>(it->Code & 0xFF);
    return true;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        size_t length = 0;
        uint32_t cp = DecodeUtf8(utf8.substr(i), length);
        if (length != 0 && AppendCp932(out, cp)) {
            i += length;
            continue;
        }
        out += '?';
        i += std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    }
    return out;
}

std::string Utf16ToCp932(std::u16string_view units) {
    std::string out;
    out.reserve(units.size() * 2);
    size_t i = 0;
    while (i < units.size()) {
        uint32_t cp = units[i];
        size_t length = 1;
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            length = 2;
        }
        bool surrogate = cp >= 0xD800 && cp < 0xE000;
        if (!surrogate && AppendCp932(out, cp)) {
            i += length;
            continue;
        }
        out += '?';
        ++i;
    }
    return out;
}

std::string Cp932ToUtf8(std::string_view cp932) {
    if (IsAscii(cp932)) return std::string(cp932);
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    for (size_t i = 0; i < cp932.size(); ++i) {
        auto byte = static_cast<unsigned char>(cp932[i]);
        uint16_t cp = kCp932Single[byte];
        if (cp == kLeadByte) {
            cp = kNoChar;
            if (i + 1 < cp932.size()) {
                cp = kCp932Double[kLeadPlace[byte]][static_cast<unsigned char>(cp932[i + 1])];
                if (cp != kNoChar) ++i;
            }
        }
        AppendUtf8(out, cp == kNoChar ? 0xFFFD : cp);
    }
    return out;
}

namespace {

// Looked up by string_view, so that a lookup builds no string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

}  // namespace

const std::string& Sj(std::string_view utf8) {
    // One cache per thread: threads analysing at once share nothing.  Texts
    // are kept by content; the fixed texts of the tables come back at the
    // same address, so a small table by address finds them first (their
    // content compared, since a passing string may reuse an address).
    thread_local std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> cache;
    struct Recent {
        const char* Address = nullptr;
        const std::pair<const std::string, std::string>* Entry = nullptr;
    };
    thread_local std::array<Recent, 1024> recent{};
    Recent& slot = recent[(reinterpret_cast<uintptr_t>(utf8.data()) >> 2) % recent.size()];
    if (slot.Address == utf8.data() && slot.Entry->first == utf8) return slot.Entry->second;
    auto it = cache.find(utf8);
    if (it == cache.end()) it = cache.emplace(std::string(utf8), Utf8ToCp932(utf8)).first;
    slot = {utf8.data(), &*it};
    return it->second;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Fmt(const char* format, ...) {
    // One pass into a stack buffer; a longer text is formatted again.
    char small[256];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string s;
    if (n > 0 && static_cast<size_t>(n) < sizeof small) {
        s.assign(small, static_cast<size_t>(n));
    } else if (n > 0) {
        s.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(s.data(), s.size(), format, copy);
        s.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    return s;
}

std::string_view BeforeNul(std::string_view text) {
    size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace varnel
