// The bounded byte reader every decoder reads through.
//
// A Reader addresses one file (or an in-memory byte buffer) by absolute
// position.  Reads never fail: bytes past the end read as zero, text readers
// deliver only the bytes that exist, and the position never passes the end.
//
// A file is read with pread through a window of at most kWindowSize bytes,
// never mapped: when another program cuts the file short while it is read,
// the reader meets the new end, takes it as the end of the file (Size()
// shrinks) and reads zeros beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

class Reader {
public:
    // Opens a file read-only; nullopt when it cannot be opened.
    static std::optional<Reader> Open(const std::string& path);
    // Reads from a copy of the given bytes (tests, downloads held in memory).
    explicit Reader(std::vector<uint8_t> bytes);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    Reader(Reader&&) noexcept = default;
    Reader& operator=(Reader&&) noexcept = default;
    ~Reader();

    static constexpr int64_t kWindowSize = 64 * 1024;

    int64_t Size() const { return size_; }
    int64_t Position() const { return pos_; }
    // Moves to a position; anything outside 0..Size() lands at the end.
    void Seek(int64_t position);
    void Skip(int64_t count) { Seek(pos_ + count); }
    bool AtEnd() const { return pos_ >= size_; }
    int64_t Remaining() const { return size_ - pos_; }

    // Copies up to n bytes; the rest of dst is zero-filled.  Returns the
    // number of bytes that came from the file.
    size_t Read(uint8_t* dst, size_t n);
    // One byte, 0 at the end.
    uint8_t Get() {
        const uint64_t at = static_cast<uint64_t>(pos_ - windowStart_);
        if (at < static_cast<uint64_t>(windowLength_)) {
            ++pos_;
            return window_[at];
        }
        return GetOutsideWindow();
    }
    // The bytes that exist from the current position, at most n; consumed.
    // The view stays valid until the next read from this reader.
    std::string_view Take(int64_t n);

private:
    Reader() = default;
    struct Source;
    uint8_t GetOutsideWindow();
    // Reads the window at the position `at`; false when nothing is there.
    bool Fill(int64_t at);
    // Reads up to n bytes of the file at `at` into dst; the count read.
    size_t ReadFromFile(int64_t at, uint8_t* dst, size_t n);
    // The file now ends at `end`.
    void Shrink(int64_t end);

    std::unique_ptr<Source> source_;  // the open file; null for bytes in memory
    std::vector<uint8_t> owned_;
    std::vector<uint8_t> taken_;      // Take's bytes when they lie outside the window
    // The bytes windowStart_ .. windowStart_ + windowLength_ of the content;
    // for bytes in memory, all of them.
    const uint8_t* window_ = nullptr;
    int64_t windowStart_ = 0;
    int64_t windowLength_ = 0;
    int64_t size_ = 0;
    int64_t pos_ = 0;
};

struct Rational {
    uint32_t Numerator = 0;
    uint32_t Denominator = 0;
};

// A RATIONAL or SRATIONAL value with both parts taken as signed, as the
// value texts compute them.
struct SignedRational {
    int32_t Numerator = 0;
    int32_t Denominator = 0;
};

// Integer and real readers; `intel` true means little-endian.
uint8_t ReadByte(Reader& f);
uint16_t ReadWord(Reader& f, bool intel);
uint32_t ReadLong(Reader& f, bool intel);
uint32_t ReadUnsigned(Reader& f, bool intel, int size);
uint32_t ReadBigEndian(Reader& f, int size);
Rational ReadRational(Reader& f, bool intel);
SignedRational ReadSignedRational(Reader& f, bool intel);
double ReadDouble(Reader& f, bool intel);
uint16_t SwapWord(uint16_t v);
uint32_t SwapLong(uint32_t v);
int TypeSize(int type);

// Text readers.  `n` is a byte count; negative counts read nothing.
std::string ReadRaw(Reader& f, int64_t n);
std::string ReadTextNoNul(Reader& f, int64_t n);
std::string ReadTextNoBlank(Reader& f, int64_t n);
std::string ReadTextToNul(Reader& f, int64_t n);
std::string ReadTextNulToSpace(Reader& f, int64_t n);
std::string ReadUnicodeLE(Reader& f, int64_t n);  // converted to CP932
std::string ReadUnicodeBE(Reader& f, int64_t n);  // converted to CP932
std::string ReadUnicodeName(Reader& f, int64_t n);

// Searches and fixed texts.
std::string SearchMarker(Reader& f, std::string_view marker);
void SkipToPair(Reader& f, uint8_t a, uint8_t b);
void SkipToPairs(Reader& f, uint8_t a, uint8_t b, uint8_t c, uint8_t d);
std::string UnknownText(int64_t v);
std::string BlockFormatText(std::string_view name, int64_t size, int64_t offset);

}  // namespace varnel
