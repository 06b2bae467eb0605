// The pieces every maker-note table is made of: the entry being walked, the
// walk's context, value rules, tag rows and value tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/reader.h"
#include "core/records.h"
#include "core/value_table.h"

namespace varnel {

struct MakerInfo;

// One directory entry of a maker note, as the walk decoded it.
struct NoteEntry {
    int32_t Key = 0;        // key prefix + tag
    uint16_t Tag = 0;
    uint16_t Type = 0;
    uint32_t Count = 0;     // the low 16 bits of the stored count
    uint32_t Field = 0;     // the 32-bit value field, in the note's byte order
    int32_t Offset = 0;     // value offset relative to the walk's base
    int64_t Position = 0;   // absolute file position of the value
    int64_t EntryEnd = 0;   // absolute file position just after the entry
    std::string Name;       // CP932; an empty name drops the entry
};

// What a value rule may read and change during one walk.
struct NoteContext {
    Reader& File;
    bool Intel;
    int32_t Base;
    int32_t DirPos;
    int32_t Code;
    const MakerInfo& Maker;
    TMakerResult& Result;
    std::string NoteModelText;  // set by the version and image-type entries
    int64_t Origin = 0;         // absolute position the stored value offsets count from
};

// A value rule: fills `text` (for UNDEFINED entries it holds the generic text
// on entry).  It may change the entry's name, call a sub-decoder and set
// result fields.  Rules never throw.
using NoteRule = void (*)(NoteContext& ctx, NoteEntry& entry, std::string& text) noexcept;

// Field types as bits of a type mask.
constexpr uint16_t TypeBit(int type) { return static_cast<uint16_t>(1u << type); }
inline constexpr uint16_t kByte = TypeBit(1);
inline constexpr uint16_t kAscii = TypeBit(2);
inline constexpr uint16_t kShort = TypeBit(3);
inline constexpr uint16_t kLong = TypeBit(4);
inline constexpr uint16_t kRational = TypeBit(5);
inline constexpr uint16_t kUndefined = TypeBit(7);
inline constexpr uint16_t kSShort = TypeBit(8);
inline constexpr uint16_t kSLong = TypeBit(9);
inline constexpr uint16_t kSRational = TypeBit(10);
inline constexpr uint16_t kIfd = TypeBit(13);

// One row of a maker's table: the tag (or, in the shared table, the full
// key), its label (UTF-8, empty when the entry has no label), and the rule
// applied to the entry types in `Types`.  A secondary row is listed among
// the secondary items even though it has a label.
struct NoteTag {
    uint32_t Tag = 0;
    std::string_view Label;
    uint16_t Types = 0;
    NoteRule Rule = nullptr;
    bool Secondary = false;
};

}  // namespace varnel
