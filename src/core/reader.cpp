/*
 * Implements Reader over either an open file or an owned byte vector. For a vector, the whole
 * content is the window; for a file, Fill reads a window of at most kWindowSize bytes through
 * ReadFromFile. Get's inline path serves bytes inside the window, while GetOutsideWindow, Read and
 * Take refill it when needed. A short read calls Shrink, which lowers the size to the file's real
 * end, so later reads see zeros. The free functions decode integers, rationals, doubles and texts
 * through a Reader, relying on its zero-past-end rule.
 */
#include "core/reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/text.h"

namespace varnel {

// Owns the descriptor and buffer of a file Reader; its destructor closes the descriptor, and
// moving a Reader moves the unique_ptr that holds it.
struct Reader::Source {
    int fd = -1;
    std::unique_ptr<uint8_t[]> buffer;
    size_t capacity = 0;
    ~Source() {
        if (fd >= 0) ::close(fd);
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
        // errno tells why: a folder, or some other kind of file.
        int why = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        errno = why;
        return std::nullopt;
    }
    Reader r;
    r.source_ = std::make_unique<Source>();
    r.source_->fd = fd;
    // The size is fixed at open; after that only Shrink changes it, and only downward.
    r.size_ = std::max<int64_t>(st.st_size, 0);
    // A small file fits in one window read once.
    r.source_->capacity = static_cast<size_t>(std::min(r.size_, kWindowSize));
    // Not zeroed: only bytes read into it are ever looked at.
    if (r.source_->capacity > 0) r.source_->buffer = std::make_unique_for_overwrite<uint8_t[]>(r.source_->capacity);
    return r;
}

// The window is the whole vector from position 0, so Get stays on its inline path until the end;
// source_ stays null.
Reader::Reader(std::vector<uint8_t> bytes) : owned_(std::move(bytes)) {
    window_ = owned_.data();
    windowLength_ = size_ = static_cast<int64_t>(owned_.size());
}

void Reader::Seek(int64_t position) {
    // Seek(-1) therefore lands at the end, not at the start.
    pos_ = (position < 0 || position > size_) ? size_ : position;
}

void Reader::Shrink(int64_t end) {
    if (end >= size_) return;
    size_ = std::max<int64_t>(end, 0);
    pos_ = std::min(pos_, size_);
    // The window is trimmed to the new end, so Get's inline path cannot return bytes beyond it; a
    // window of 0..65536 over a file cut to 1000 bytes keeps 1000.
    windowLength_ = std::clamp<int64_t>(size_ - windowStart_, 0, windowLength_);
}

size_t Reader::ReadFromFile(int64_t at, uint8_t* dst, size_t n) {
    size_t got = 0;
    while (got < n) {
        // pread uses absolute offsets and leaves no shared file position, so the reads need no
        // seek.
        ssize_t r = ::pread(source_->fd, dst + got, n - got, static_cast<off_t>(at + static_cast<int64_t>(got)));
        if (r < 0 && errno == EINTR) continue;
        // 0 means end of file; any other error also stops the loop, with the short count reported.
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    if (got < n) {
        // Fewer bytes than the size promised: the file was cut short, here
        // or before.
        int64_t end = at + static_cast<int64_t>(got);
        struct stat st {};
        // fstat catches a file cut even below the point where the read stopped; the smaller end
        // wins.
        if (fstat(source_->fd, &st) == 0 && st.st_size < end) end = st.st_size;
        Shrink(end);
    }
    return got;
}

bool Reader::Fill(int64_t at) {
    if (!source_ || at < 0 || at >= size_) return false;
    // Start a little before `at`, so that a step back stays in the window.
    int64_t start = std::max<int64_t>(0, std::min(at - (at % 4096), size_ - static_cast<int64_t>(source_->capacity)));
    size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(source_->capacity), size_ - start));
    // The buffer is about to be overwritten, so the old window is emptied first and a Shrink
    // during the read keeps nothing stale.
    windowLength_ = 0;
    size_t got = ReadFromFile(start, source_->buffer.get(), want);
    window_ = source_->buffer.get();
    windowStart_ = start;
    windowLength_ = std::clamp<int64_t>(size_ - start, 0, static_cast<int64_t>(got));
    // False when the file turned out to end at or before `at`.
    return at < windowStart_ + windowLength_;
}

uint8_t Reader::GetOutsideWindow() {
    // At the end, or when no window can be read, the result is 0 and the position does not move.
    if (pos_ >= size_ || !Fill(pos_)) return 0;
    return window_[pos_++ - windowStart_];
}

size_t Reader::Read(uint8_t* dst, size_t n) {
    size_t got = 0;
    while (got < n && pos_ < size_) {
        int64_t at = pos_ - windowStart_;
        if (at >= 0 && at < windowLength_) {
            size_t part = std::min(n - got, static_cast<size_t>(windowLength_ - at));
            std::memcpy(dst + got, window_ + at, part);
            got += part;
            pos_ += static_cast<int64_t>(part);
        } else if (source_ && n - got >= source_->capacity) {
            // Large reads go straight to the destination.
            size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n - got), size_ - pos_));
            size_t part = ReadFromFile(pos_, dst + got, want);
            // A Shrink during the read may have lowered size_, so the count is clamped to it.
            part = std::min(part, static_cast<size_t>(size_ - pos_));
            got += part;
            pos_ += static_cast<int64_t>(part);
            // A short read means the file ended there, so nothing more can come.
            if (part < want) break;
        } else if (!Fill(pos_)) {
            break;
        }
    }
    if (got < n) std::memset(dst + got, 0, n - got);
    return got;
}

std::string_view Reader::Take(int64_t n) {
    if (n <= 0 || pos_ >= size_) return {};
    n = std::min(n, size_ - pos_);
    int64_t at = pos_ - windowStart_;
    // A view that reaches beyond the window is copied into taken_; the next Take replaces taken_,
    // and the next Fill replaces the window a direct view points into.
    if (at < 0 || at + n > windowLength_) {
        // Outside the window: copied, and only the bytes that still exist.
        taken_.resize(static_cast<size_t>(n));
        size_t got = Read(taken_.data(), taken_.size());
        return {reinterpret_cast<const char*>(taken_.data()), got};
    }
    pos_ += n;
    return {reinterpret_cast<const char*>(window_ + at), static_cast<size_t>(n)};
}

uint8_t ReadByte(Reader& f) { return f.Get(); }

uint32_t ReadUnsigned(Reader& f, bool intel, int size) {
    // A size of 0 or less reads one byte, and one above 4 reads four.
    size = std::clamp(size, 1, 4);
    // Byte by byte: Get's fast path reads the window without a copy, and a
    // byte past the end is 0 as with Read.
    uint8_t b[4];
    for (int i = 0; i < size; ++i) b[i] = f.Get();
    uint32_t v = 0;
    for (int i = 0; i < size; ++i) {
        // The bytes 01 02 give 0x0201 when intel is true and 0x0102 when it is false.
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

SignedRational ReadSignedRational(Reader& f, bool intel) {
    const Rational r = ReadRational(f, intel);
    // The casts keep the bit pattern: 0xFFFFFFFF becomes -1.
    return {static_cast<int32_t>(r.Numerator), static_cast<int32_t>(r.Denominator)};
}

double ReadDouble(Reader& f, bool intel) {
    uint8_t b[8];
    f.Read(b, 8);
    // Big-endian input is reversed into little-endian order, and the loop below builds the 64-bit
    // pattern from b[7] down to b[0].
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
    // Indexed by the TIFF field types 1 to 12; 0 and any unknown type count as one byte.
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
    // Stops after the NUL and leaves the rest of the n bytes unread: with n = 8 and "AB\0xxxxx",
    // three bytes are consumed.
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
    // An odd count leaves its last byte unread: n = 5 takes 4 bytes.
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
    // At most n/2 units are read; a zero unit ends the text (and is consumed), and 0x0005 units
    // are dropped.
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
    // Scans at most 1000 bytes, ignoring NULs, so "A\0B" matches "AB". A match leaves the position
    // just after its last byte; otherwise the position is 1000 bytes on, or at the end.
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
        // Either order matches, and the position stops just after the pair's second byte; prev
        // starts at 0xFF, so the first byte read can never complete a pair.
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
    // ("X", 1024, 36) gives "X Format : 1024Bytes (Offset:36)".
    s += " Format : " + std::to_string(size) + "Bytes (Offset:" + std::to_string(offset) + ")";
    return s;
}

}  // namespace varnel
