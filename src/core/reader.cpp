#include "core/reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "core/text.h"

namespace varnel {

struct Reader::Mapping {
    void* address = nullptr;
    size_t length = 0;
    ~Mapping() {
        if (address != nullptr && address != MAP_FAILED) munmap(address, length);
    }
};

Reader::~Reader() = default;

std::optional<Reader> Reader::Open(const std::string& path) {
    // Non-blocking, so that naming a pipe or a device cannot hang the
    // analysis; only regular files are read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Reader r;
    r.mapping_ = std::make_unique<Mapping>();
    if (st.st_size > 0) {
        void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            ::close(fd);
            return std::nullopt;
        }
        r.mapping_->address = p;
        r.mapping_->length = static_cast<size_t>(st.st_size);
        r.data_ = static_cast<const uint8_t*>(p);
        r.size_ = st.st_size;
    }
    ::close(fd);
    return r;
}

Reader::Reader(std::vector<uint8_t> bytes) : owned_(std::move(bytes)) {
    data_ = owned_.data();
    size_ = static_cast<int64_t>(owned_.size());
}

void Reader::Seek(int64_t position) {
    pos_ = (position < 0 || position > size_) ? size_ : position;
}

size_t Reader::Read(uint8_t* dst, size_t n) {
    size_t avail = static_cast<size_t>(size_ - pos_);
    size_t got = std::min(n, avail);
    if (got > 0) std::memcpy(dst, data_ + pos_, got);
    if (got < n) std::memset(dst + got, 0, n - got);
    pos_ += static_cast<int64_t>(got);
    return got;
}

std::string_view Reader::Take(int64_t n) {
    if (n <= 0) return {};
    int64_t got = std::min(n, size_ - pos_);
    std::string_view view(reinterpret_cast<const char*>(data_ + pos_), static_cast<size_t>(got));
    pos_ += got;
    return view;
}

uint8_t ReadByte(Reader& f) { return f.Get(); }

uint32_t ReadUnsigned(Reader& f, bool intel, int size) {
    size = std::clamp(size, 1, 4);
    uint8_t b[4];
    f.Read(b, static_cast<size_t>(size));
    uint32_t v = 0;
    for (int i = 0; i < size; ++i) {
        uint32_t byte = b[intel ? size - 1 - i : i];
        v = (v << 8) | byte;
    }
    return v;
}

uint16_t ReadWord(Reader& f, bool intel) { return static_cast<uint16_t>(ReadUnsigned(f, intel, 2)); }
uint32_t ReadLong(Reader& f, bool intel) { return ReadUnsigned(f, intel, 4); }
uint32_t ReadBigEndian(Reader& f, int size) { return ReadUnsigned(f, false, size); }

Rational ReadRational(Reader& f, bool intel) {
    Rational r;
    r.Numerator = ReadLong(f, intel);
    r.Denominator = ReadLong(f, intel);
    return r;
}

double ReadDouble(Reader& f, bool intel) {
    uint8_t b[8];
    f.Read(b, 8);
    if (!intel) std::reverse(b, b + 8);
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

uint16_t SwapWord(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
uint32_t SwapLong(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

int TypeSize(int type) {
    static constexpr int kSizes[13] = {1, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    if (type < 0 || type > 12) return 1;
    return kSizes[type];
}

std::string ReadRaw(Reader& f, int64_t n) { return std::string(f.Take(n)); }

std::string ReadTextNoNul(Reader& f, int64_t n) {
    std::string s;
    for (char c : f.Take(n))
        if (c != '\0') s.push_back(c);
    return s;
}

std::string ReadTextNoBlank(Reader& f, int64_t n) {
    std::string s;
    for (char c : f.Take(n))
        if (c != '\0' && c != ' ') s.push_back(c);
    return s;
}

std::string ReadTextToNul(Reader& f, int64_t n) {
    std::string s;
    for (int64_t i = 0; i < n && !f.AtEnd(); ++i) {
        char c = static_cast<char>(f.Get());
        if (c == '\0') break;
        s.push_back(c);
    }
    return s;
}

std::string ReadTextNulToSpace(Reader& f, int64_t n) {
    std::string s(f.Take(n));
    std::replace(s.begin(), s.end(), '\0', ' ');
    return s;
}

namespace {
std::string ReadUnicode(Reader& f, int64_t n, bool intel) {
    if (n <= 0) return {};
    std::string_view bytes = f.Take((n / 2) * 2);
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint8_t lo = static_cast<uint8_t>(bytes[intel ? i : i + 1]);
        uint8_t hi = static_cast<uint8_t>(bytes[intel ? i + 1 : i]);
        units.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return Utf16ToCp932(units);
}
}  // namespace

std::string ReadUnicodeLE(Reader& f, int64_t n) { return ReadUnicode(f, n, true); }
std::string ReadUnicodeBE(Reader& f, int64_t n) { return ReadUnicode(f, n, false); }

std::string ReadUnicodeName(Reader& f, int64_t n) {
    std::u16string units;
    for (int64_t i = 0; i < n / 2 && !f.AtEnd(); ++i) {
        char16_t u = static_cast<char16_t>(ReadWord(f, true));
        if (u == 0) break;
        if (u == 5) continue;
        units.push_back(u);
    }
    return Utf16ToCp932(units);
}

std::string SearchMarker(Reader& f, std::string_view marker) {
    if (marker.empty()) return {};
    std::string seen;
    for (int i = 0; i < 1000 && !f.AtEnd(); ++i) {
        char c = static_cast<char>(f.Get());
        if (c == '\0') continue;
        seen.push_back(c);
        // The text only grows at its end, so a new match must end there.
        if (seen.size() >= marker.size() &&
            std::string_view(seen).substr(seen.size() - marker.size()) == marker)
            return std::string(marker);
    }
    return {};
}

void SkipToPair(Reader& f, uint8_t a, uint8_t b) {
    uint8_t prev = 0xFF;
    while (!f.AtEnd()) {
        uint8_t cur = f.Get();
        if ((prev == b && cur == a) || (prev == a && cur == b)) return;
        prev = cur;
    }
}

void SkipToPairs(Reader& f, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    uint8_t prev = 0xFF;
    while (!f.AtEnd()) {
        uint8_t cur = f.Get();
        if ((prev == b && cur == a) || (prev == a && cur == b) || (prev == c && cur == d) ||
            (prev == d && cur == c))
            return;
        prev = cur;
    }
}

std::string UnknownText(int64_t v) { return "Unknown (" + std::to_string(v) + ")"; }

std::string BlockFormatText(std::string_view name, int64_t size, int64_t offset) {
    std::string s(name);
    s += " Format : " + std::to_string(size) + "Bytes (Offset:" + std::to_string(offset) + ")";
    return s;
}

}  // namespace varnel
