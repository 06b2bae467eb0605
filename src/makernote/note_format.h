// How each maker code's note directory is walked: key prefix, where value
// offsets count from, and the few generic formatting choices that differ.
#pragma once

#include <cstdint>

namespace varnel {

enum class ValueOffsets : uint8_t {
    Stored,      // the stored offset, relative to the walk's base
    NoteHeader,  // from the note's own header, 8 bytes before the directory
    Fujifilm,    // from the note's start, 12 bytes before the directory
};

struct NoteStyle {
    int32_t Code = 0;
    int32_t KeyCode = 0;                 // the key prefix is KeyCode << 16
    ValueOffsets Offsets = ValueOffsets::Stored;
    bool AsciiNoBlank = false;           // ASCII entries read without NULs and blanks
    bool LongShortsAsOffset = false;     // SHORT entries of more than 100 values show their offset
    bool StopOnLargeType = false;        // an entry type above 30 ends the walk
    bool Walked = false;                 // the driver walks notes of this code
};

// The style of a maker code; codes outside the known range get a plain style
// keyed by the code itself.
const NoteStyle& NoteStyleFor(int32_t code) noexcept;

}  // namespace varnel
