/*
 * Builds the bytes and files that the tests read. A Bytes builder appends integers in its own byte
 * order: little-endian when intel_ is set, big-endian otherwise. Free functions turn values into
 * directory entries, lay those entries out as TIFF directories, and wrap the results in JPEG
 * segments or ISO boxes. AppendDirectory copies entry value bytes unchanged, so the byte order
 * passed to Shorts, Longs or Rationals must match the builder's. Files go into a folder named by
 * the process id, which a gtest global environment removes after all tests.
 */
#include "support/bytes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include <unistd.h>

namespace varnel::test {

Bytes& Bytes::U8(uint32_t v) {
    data_.push_back(static_cast<uint8_t>(v));
    return *this;
}
// Only the low 16 bits of v are kept, because U8 casts away the rest; 0x1234 gives 34 12 with
// intel_ and 12 34 without.
Bytes& Bytes::U16(uint32_t v) { return intel_ ? U8(v).U8(v >> 8) : U8(v >> 8).U8(v); }
Bytes& Bytes::U32(uint32_t v) {
    return intel_ ? U8(v).U8(v >> 8).U8(v >> 16).U8(v >> 24) : U8(v >> 24).U8(v >> 16).U8(v >> 8).U8(v);
}
// Always big-endian, whatever intel_ says.
Bytes& Bytes::U16BE(uint32_t v) { return U8(v >> 8).U8(v); }
Bytes& Bytes::U32BE(uint32_t v) { return U8(v >> 24).U8(v >> 16).U8(v >> 8).U8(v); }
Bytes& Bytes::Str(std::string_view s) {
    data_.insert(data_.end(), s.begin(), s.end());
    return *this;
}
Bytes& Bytes::Raw(std::initializer_list<uint8_t> bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    return *this;
}
Bytes& Bytes::Append(const std::vector<uint8_t>& bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    return *this;
}
Bytes& Bytes::Zeros(size_t n) {
    data_.insert(data_.end(), n, 0);
    return *this;
}
// Never shrinks: a size at or below the current size leaves the data unchanged.
Bytes& Bytes::PadTo(size_t size) {
    if (data_.size() < size) data_.resize(size, 0);
    return *this;
}
void Bytes::PutU16(size_t at, uint32_t v) {
    // Grows the data with zeros when the field runs past the end, so this can extend the data as
    // well as overwrite it.
    if (data_.size() < at + 2) data_.resize(at + 2, 0);
    data_[at] = static_cast<uint8_t>(intel_ ? v : v >> 8);
    data_[at + 1] = static_cast<uint8_t>(intel_ ? v >> 8 : v);
}
void Bytes::PutU32(size_t at, uint32_t v) {
    if (data_.size() < at + 4) data_.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i) {
        // Byte i takes bits 8*i with intel_, otherwise bits 8*(3-i); 0x01020304 becomes 04 03 02
        // 01 or 01 02 03 04.
        int shift = intel_ ? 8 * i : 8 * (3 - i);
        data_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> shift);
    }
}

namespace {
std::vector<uint8_t> Encode(std::initializer_list<uint32_t> values, int size, bool intel) {
    Bytes b(intel);
    // A size of 2 writes SHORTs and any other size writes LONGs; each value is cut to that width.
    for (uint32_t v : values) size == 2 ? b.U16(v) : b.U32(v);
    return b.Data();
}
}  // namespace

Entry Ascii(uint16_t tag, std::string_view text, bool withNul) {
    Entry e;
    e.Tag = tag;
    e.Type = 2;
    e.Value.assign(text.begin(), text.end());
    if (withNul) e.Value.push_back(0);
    // The count includes the NUL when withNul is set, so "abc" gives Count 4.
    e.Count = static_cast<uint32_t>(e.Value.size());
    return e;
}

Entry Shorts(uint16_t tag, std::initializer_list<uint32_t> values, bool intel) {
    return Entry{tag, 3, static_cast<uint32_t>(values.size()), Encode(values, 2, intel)};
}

Entry Longs(uint16_t tag, std::initializer_list<uint32_t> values, bool intel) {
    return Entry{tag, 4, static_cast<uint32_t>(values.size()), Encode(values, 4, intel)};
}

Entry Rationals(uint16_t tag, std::initializer_list<std::pair<uint32_t, uint32_t>> values, bool intel,
                bool isSigned) {
    Bytes b(intel);
    // Each pair is written as numerator then denominator, 8 bytes in all, while Count is the
    // number of pairs.
    for (auto [n, d] : values) b.U32(n).U32(d);
    return Entry{tag, static_cast<uint16_t>(isSigned ? 10 : 5), static_cast<uint32_t>(values.size()), b.Data()};
}

Entry Undefined(uint16_t tag, std::string_view bytes) {
    return Entry{tag, 7, static_cast<uint32_t>(bytes.size()), std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

Entry Pointer(uint16_t tag, uint32_t offset, uint16_t type) { return AtOffset(tag, type, 1, offset); }

Entry Typed(uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> value) {
    Entry e;
    e.Tag = tag;
    e.Type = type;
    e.Count = count;
    e.Value = std::move(value);
    return e;
}

Entry AtOffset(uint16_t tag, uint16_t type, uint32_t count, uint32_t offset) {
    Entry e;
    e.Tag = tag;
    e.Type = type;
    e.Count = count;
    e.RawOffset = true;
    e.Offset = offset;
    return e;
}

uint32_t AppendDirectory(Bytes& b, size_t base, const std::vector<Entry>& entries, uint32_t next) {
    size_t dir = b.Size();
    // Values start after the 2-byte count, 12 bytes per entry and the 4-byte next link; a
    // directory at 8 with 3 entries puts them at 8+2+36+4 = 50.
    size_t valuesAt = dir + 2 + 12 * entries.size() + 4;
    b.U16(static_cast<uint32_t>(entries.size()));
    std::vector<std::pair<size_t, const Entry*>> outOfLine;
    size_t cursor = valuesAt;
    for (const Entry& e : entries) {
        b.U16(e.Tag).U16(e.Type).U32(e.Count);
        if (e.RawOffset) {
            b.U32(e.Offset);
        } else if (e.Value.size() <= 4) {
            std::vector<uint8_t> inl = e.Value;
            inl.resize(4, 0);
            b.Append(inl);
        } else {
            // The offset is stored relative to base, the same base as the returned directory
            // offset.
            b.U32(static_cast<uint32_t>(cursor - base));
            outOfLine.emplace_back(cursor, &e);
            // Each out-of-line value takes an even number of bytes, so a 5-byte value moves the
            // cursor by 6.
            cursor += e.Value.size() + (e.Value.size() & 1);
        }
    }
    b.U32(next);
    // Values are written in entry order, each at the position reserved for it above; byte 182
    // writes the pad byte for an odd length.
    for (auto& [at, e] : outOfLine) {
        b.PadTo(at);
        b.Append(e->Value);
        if (e->Value.size() & 1) b.U8(0);
    }
    return static_cast<uint32_t>(dir - base);
}

void AppendTiffHeader(Bytes& b, uint32_t firstOffset) {
    // The byte-order mark comes from the builder, and 42 and the offset are written in that order.
    b.Str(b.Intel() ? "II" : "MM").U16(42).U32(firstOffset);
}

std::vector<uint8_t> Jpeg(const std::vector<std::pair<uint16_t, std::string>>& segments) {
    Bytes b(false);
    b.U16(0xFFD8);
    for (const auto& [marker, data] : segments) {
        // The length field counts the data plus its own two bytes, so 10 data bytes give 12.
        b.U16(marker).U16(static_cast<uint32_t>(data.size() + 2)).Str(data);
    }
    // A fixed frame segment, whose length of 11 covers its 9 data bytes, follows the caller's
    // segments, and EOI comes last.
    b.U16(0xFFC0).U16(11).Raw({8, 0, 1, 0, 1, 1, 1, 0x11, 0});
    b.U16(0xFFD9);
    return b.Data();
}

std::string ExifBody(const Bytes& tiff) {
    // The explicit length keeps the two NULs; the C-string constructor would stop at the first
    // one.
    std::string s("Exif\0\0", 6);
    s.append(tiff.Data().begin(), tiff.Data().end());
    return s;
}

std::string IsoBox(std::string_view type, std::string_view body) {
    Bytes b(false);
    // The size counts the 8-byte header, which is right only for a 4-character type; a 10-byte
    // body gives 18.
    b.U32(static_cast<uint32_t>(8 + body.size())).Str(type).Str(body);
    return Text(b);
}

std::string IsoFullBox(std::string_view type, uint8_t version, uint32_t flags, std::string_view body) {
    Bytes b(false);
    // The version goes in the top byte and the flags are masked to 24 bits, ahead of the body.
    b.U32((uint32_t{version} << 24) | (flags & 0xFFFFFFu)).Str(body);
    return IsoBox(type, Text(b));
}

std::string Text(const Bytes& b) { return std::string(b.Data().begin(), b.Data().end()); }

std::vector<uint8_t> ToBytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

namespace {

std::filesystem::path RunFolder() {
    // The process id keeps runs that happen at the same time out of each other's files.
    return std::filesystem::temp_directory_path() / ("varnel-test-" + std::to_string(::getpid()));
}

class RunFolderCleanup : public ::testing::Environment {
public:
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(RunFolder(), ec);
    }
};
// gtest takes ownership of the environment and calls TearDown once all tests have run; the
// error_code overload ignores any failure to remove.
[[maybe_unused]] ::testing::Environment* const kRunFolderCleanup =
    ::testing::AddGlobalTestEnvironment(new RunFolderCleanup);

}  // namespace

std::filesystem::path FreshFolder(const std::string& name) {
    std::filesystem::path dir = RunFolder() / name;
    // Removing first makes the folder start empty; these overloads throw on failure.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    namespace fs = std::filesystem;
    fs::path dir = RunFolder();
    fs::create_directories(dir);
    fs::path path = dir / name;
    // trunc makes a second write under the same name replace the first.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // VARNEL_KEEP_TEST_FILES names a folder that keeps a copy of every file
    // the tests write, named by its content (scripts/fuzz.sh gathers the
    // fuzzers' initial inputs this way).
    if (const char* keep = std::getenv("VARNEL_KEEP_TEST_FILES"); keep != nullptr && *keep != '\0') {
        const std::string content(bytes.begin(), bytes.end());
        // The name holds a hash of the content, so the same bytes written under the same name fall
        // into a single kept file.
        const std::string copy = std::to_string(std::hash<std::string>{}(content)) + "-" + name;
        std::ofstream kept(fs::path(keep) / copy, std::ios::binary | std::ios::trunc);
        kept.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    return path.string();
}

std::string CorpusDir() {
    namespace fs = std::filesystem;
    // The one candidate path is joined at compile time; canonical resolves its "..".
    for (const char* candidate : {VARNEL_SOURCE_DIR "/../shared/corpus/public"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return fs::canonical(candidate).string();
    }
    return {};
}

}  // namespace varnel::test
