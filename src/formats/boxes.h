// Boxes (atoms): the building block of QuickTime movies, MP4 and 3GP
// movies, HEIF/AVIF pictures, Canon CR3 raw files and JPEG 2000 files.
//
// A box is a 32-bit big-endian size counting the whole box and a four-byte
// type; a size of 1 means a 64-bit size follows the type, a size of 0 means
// the box runs to the end of what holds it.  A "uuid" box carries a 16-byte
// identifier after its type.  Many boxes begin with a version byte and
// 24 bits of flags ("full boxes").
//
// Two walks share the header reading:
//  - ForEachBox: the boxes inside a parent, every box bounded by the
//    parent's end and the end of the file, sizes of 32 and 64 bits, size 0
//    running to the parent's end, at most kMaxBoxes boxes per parent.
//  - ForEachLooseBox: the older movie walk: 32-bit sizes only, a box of
//    size 0 ends the walk, the walk goes on past the parent up to the end of
//    the file, at most kMaxLooseBoxes boxes.
// The decoders follow fixed paths of boxes (moov/trak/mdia/...): none walks
// boxes recursively, so a deep nest of boxes costs nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/reader.h"

namespace varnel {

// Boxes of one parent a walk visits at most: counts are bounded by the
// parent's size too, as every box takes at least its 8-byte header.
constexpr int kMaxBoxes = 4096;
constexpr int kMaxLooseBoxes = 100;

struct Box {
    int64_t Start = 0;       // where its size field stands
    int64_t HeaderSize = 8;  // 8, 16 with a 64-bit size, 16 more for "uuid"
    int64_t Size = 0;        // the whole box, header included
    std::string Type;        // the four bytes of its type
    std::array<uint8_t, 16> Uuid{};  // of a "uuid" box

    int64_t Body() const { return Start + HeaderSize; }
    int64_t End() const { return Start + Size; }
    int64_t BodySize() const { return Size - HeaderSize; }
};

// Reads the header of the box at `pos` that must end by `end`: a 64-bit
// size, size 0 (to `end`), a "uuid" identifier.  A box longer than what is
// left is cut at `end`.  False when no whole header fits or the size is
// smaller than the header.  Leaves the reader at the box's body.
bool ReadBoxHeader(Reader& f, int64_t pos, int64_t end, Box& box);

struct FullBoxHeader {
    uint8_t Version = 0;
    uint32_t Flags = 0;
};
// The version and flags at the reader's position; the reader moves past them.
FullBoxHeader ReadFullBoxHeader(Reader& f);

// Calls handle(box) for each box from `begin` to `end` (bounded by the file
// too), with the reader at the box's body.  `handle` returns false to end
// the walk.
template <typename Handle>
void ForEachBox(Reader& f, int64_t begin, int64_t end, Handle handle) {
    if (end > f.Size()) end = f.Size();
    int64_t pos = begin;
    for (int i = 0; i < kMaxBoxes && pos < end; ++i) {
        Box box;
        if (!ReadBoxHeader(f, pos, end, box)) return;
        if (!handle(box)) return;
        pos = box.End();
    }
}

// The older walk from the reader's position (see above); sizes read in the
// given byte order.  handle(box) sees Start, Size (as stored) and Type, with
// the reader just after the type.
template <typename Handle>
void ForEachLooseBox(Reader& f, bool intel, Handle handle) {
    for (int i = 0; i < kMaxLooseBoxes && !f.AtEnd(); ++i) {
        Box box;
        box.Start = f.Position();
        box.Size = ReadUnsigned(f, intel, 4);
        box.Type = ReadTextNoNul(f, 4);
        handle(box);
        if (box.Size == 0) return;
        f.Seek(box.Start + box.Size);
    }
}

// The box of a type among the children of [begin, end); false when none.
bool FindBox(Reader& f, int64_t begin, int64_t end, const std::string& type, Box& found);

// A four-byte code (box type, brand, codec) as text: printable bytes kept,
// others as '.'; the copyright sign of user-data types as "(c)".
std::string FourCcText(const std::string& code);

}  // namespace varnel
