// A small builder for byte fixtures: TIFF directories, JPEG segments and the
// like, written in either byte order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/reader.h"

namespace varnel::test {

class Bytes {
public:
    Bytes() = default;
    explicit Bytes(bool intel) : intel_(intel) {}

    bool Intel() const { return intel_; }
    void SetIntel(bool intel) { intel_ = intel; }
    size_t Size() const { return data_.size(); }
    const std::vector<uint8_t>& Data() const { return data_; }
    std::vector<uint8_t>& Data() { return data_; }

    Bytes& U8(uint32_t v);
    Bytes& U16(uint32_t v);
    Bytes& U32(uint32_t v);
    Bytes& U16BE(uint32_t v);
    Bytes& U32BE(uint32_t v);
    Bytes& Str(std::string_view s);          // the bytes, no terminator
    Bytes& Raw(std::initializer_list<uint8_t> bytes);
    Bytes& Append(const std::vector<uint8_t>& bytes);
    Bytes& Zeros(size_t n);
    Bytes& PadTo(size_t size);               // zero bytes up to `size`
    void PutU16(size_t at, uint32_t v);      // overwrite in the builder's order
    void PutU32(size_t at, uint32_t v);

    Reader MakeReader() const { return Reader(data_); }

private:
    bool intel_ = true;
    std::vector<uint8_t> data_;
};

// One directory entry; `value` holds the value bytes already in the
// directory's byte order.
struct Entry {
    uint16_t Tag = 0;
    uint16_t Type = 0;
    uint32_t Count = 0;
    std::vector<uint8_t> Value;
    // When set, the value field holds this offset (relative to the base) and
    // no value bytes are written: for pointers to other structures.
    bool RawOffset = false;
    uint32_t Offset = 0;
};

Entry Ascii(uint16_t tag, std::string_view text, bool withNul = true);
Entry Shorts(uint16_t tag, std::initializer_list<uint32_t> values, bool intel);
Entry Longs(uint16_t tag, std::initializer_list<uint32_t> values, bool intel);
Entry Rationals(uint16_t tag, std::initializer_list<std::pair<uint32_t, uint32_t>> values, bool intel, bool isSigned = false);
Entry Undefined(uint16_t tag, std::string_view bytes);
Entry Pointer(uint16_t tag, uint32_t offset, uint16_t type = 4);  // a LONG offset
// An entry with raw value bytes of any type.
Entry Typed(uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> value);
// An entry whose value field holds `offset` as stored, with no value bytes.
Entry AtOffset(uint16_t tag, uint16_t type, uint32_t count, uint32_t offset);

// Appends a directory (count, entries, next link) at the builder's end and
// its out-of-line values after it.  Returns the directory's offset relative
// to `base`.  The next link is written as `next`.
uint32_t AppendDirectory(Bytes& b, size_t base, const std::vector<Entry>& entries, uint32_t next = 0);

// A TIFF header ("II"/"MM", 42, offset 8) at the builder's end.
void AppendTiffHeader(Bytes& b, uint32_t firstOffset = 8);

// A JPEG file: SOI, the given (marker, data) segments, a baseline frame and EOI.
std::vector<uint8_t> Jpeg(const std::vector<std::pair<uint16_t, std::string>>& segments);

// An APP1 Exif segment body ("Exif\0\0" + tiff).
std::string ExifBody(const Bytes& tiff);

// A box of the movie and HEIF files: 32-bit big-endian size, type, body.
std::string IsoBox(std::string_view type, std::string_view body);
// A box that begins with a version byte and 24 bits of flags.
std::string IsoFullBox(std::string_view type, uint8_t version, uint32_t flags, std::string_view body);
// The bytes of a builder or of a string.
std::string Text(const Bytes& b);
std::vector<uint8_t> ToBytes(std::string_view s);

// An empty folder `name` under this run's temp folder (made anew).  The run's
// temp folder is removed once every test has run.
std::filesystem::path FreshFolder(const std::string& name);

// Writes bytes to a fresh file under the test temp folder and returns its path.
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);

// The sample corpus folder, or empty when it is absent.
std::string CorpusDir();

}  // namespace varnel::test
