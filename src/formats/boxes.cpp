/*
 * Reads box headers, including 64-bit and run-to-end sizes and "uuid" identifiers, within a bound,
 * and finds a child box by type using ForEachBox. Also turns four-byte codes into printable text.
 */
#include "formats/boxes.h"

namespace varnel {

namespace {

constexpr int64_t kHeaderSize = 8;
constexpr int64_t kLargeSizeField = 8;
constexpr int64_t kUuidSize = 16;

}  // namespace

// The bound is clamped to the file first. Example: a declared size of 1000 at pos 100 with end 500
// becomes Size 400, and size 0 gives the same 400.
bool ReadBoxHeader(Reader& f, int64_t pos, int64_t end, Box& box) {
    if (end > f.Size()) end = f.Size();
    if (pos < 0 || end - pos < kHeaderSize) return false;
    f.Seek(pos);
    box.Start = pos;
    box.HeaderSize = kHeaderSize;
    const uint32_t size32 = ReadBigEndian(f, 4);
    box.Type = ReadRaw(f, 4);
    uint64_t size = size32;
    if (size32 == 1) {
        if (end - pos < kHeaderSize + kLargeSizeField) return false;
        size = (uint64_t{ReadBigEndian(f, 4)} << 32) | ReadBigEndian(f, 4);
        box.HeaderSize += kLargeSizeField;
    } else if (size32 == 0) {
        size = static_cast<uint64_t>(end - pos);
    }
    if (box.Type == "uuid") {
        if (end - pos < box.HeaderSize + kUuidSize) return false;
        f.Read(box.Uuid.data(), box.Uuid.size());
        box.HeaderSize += kUuidSize;
    }
    // Rejecting sizes below the header keeps BodySize non-negative and makes End() at least 8 past
    // Start, so ForEachBox always moves forward.
    if (size < static_cast<uint64_t>(box.HeaderSize)) return false;
    const uint64_t left = static_cast<uint64_t>(end - pos);
    box.Size = static_cast<int64_t>(size > left ? left : size);
    return true;
}

FullBoxHeader ReadFullBoxHeader(Reader& f) {
    FullBoxHeader h;
    const uint32_t word = ReadBigEndian(f, 4);
    // Example: the word 0x01000005 gives version 1 and flags 5.
    h.Version = static_cast<uint8_t>(word >> 24);
    h.Flags = word & 0xFFFFFFu;
    return h;
}

bool FindBox(Reader& f, int64_t begin, int64_t end, const std::string& type, Box& found) {
    bool seen = false;
    ForEachBox(f, begin, end, [&](const Box& box) {
        if (box.Type != type) return true;
        found = box;
        seen = true;
        // Returning false ends the walk, so the first box of that type wins.
        return false;
    });
    return seen;
}

std::string FourCcText(const std::string& code) {
    std::string text;
    for (char c : code) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == 0xA9)
            text += "(c)";
        else if (byte >= 0x20 && byte < 0x7F)
            text += c;
        else
            text += '.';
    }
    return text;
}

}  // namespace varnel
