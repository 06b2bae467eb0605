// Reading an entry's values and the generic value texts of the maker-note walk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "makernote/note_table.h"

namespace varnel {

// A position or offset sum wrapped to 32 bits, as the records hold them.
inline int32_t WrapOffset(int64_t v) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The first value of a SHORT or LONG entry: from the value field when the
// count is 1, otherwise read at the value position.
uint32_t FirstValue(NoteContext& ctx, const NoteEntry& entry) noexcept;

// `wanted` values of `size` bytes (1, 2 or 4) read from the value position,
// never more than the file still holds there.  A SHORT or LONG entry of
// count 1 gives its value field instead.
std::vector<uint32_t> ReadValues(NoteContext& ctx, const NoteEntry& entry, int size, uint32_t wanted) noexcept;

// The bytes of the value (at most `count` and what the file holds).
std::string ValueBytes(NoteContext& ctx, const NoteEntry& entry, uint32_t count) noexcept;

// Text pieces.
std::string HexDump(std::string_view bytes) noexcept;              // "0A1B..."
std::string HexWords(const std::vector<uint32_t>& words) noexcept;  // "0001 00A2"
std::string OffsetText(int64_t offset) noexcept;                     // "Offset:123"
// An exposure time: "1/250秒", "2.0秒", "0秒" for none; "" when not a number.
std::string ExposureSecondsText(double seconds);
// Signed decimal with "+" in front of positive values and "±0" for 0.
std::string SignedStep(int32_t value) noexcept;

// The generic text of an entry, by its type.
std::string GenericText(NoteContext& ctx, const NoteEntry& entry) noexcept;

}  // namespace varnel
