// Settings arrays: a maker-note entry holding a run of fixed-width numbers,
// each index of which is one camera setting.  A layout states the element
// width, the byte order and the item keys; its rows name the indexes, each
// with a label, a rule that turns the number into a text and the rule's
// value table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/reader.h"
#include "core/records.h"
#include "makernote/note_table.h"

namespace varnel {

// What one decoding of one array keeps between its indexes.
struct SettingsState {
    TMakerResult& Result;
    int64_t ByteCount = 0;   // the entry's size in bytes
    uint32_t Remembered = 0; // a value kept by one index for a later one
    bool Flag = false;       // a condition set by one index for later ones
    std::span<const uint32_t> Values{};  // the whole array, for rules that read other indexes
};

struct SettingsRow;

// The text of the number at one named index, or nothing when no item is made.
using SettingsRule = std::optional<std::string> (*)(const SettingsRow& row, uint32_t value,
                                                    SettingsState& state) noexcept;

// One named index.  An empty label makes no item (the rule may still act).
struct SettingsRow {
    uint16_t Index = 0;
    std::string_view Label;  // UTF-8
    SettingsRule Rule = nullptr;
    std::span<const ValueText> Values{};
};

struct SettingsLayout {
    uint8_t Width = 2;            // bytes per element: 2 or 4
    bool BigEndian = false;       // always big-endian, whatever the note's order
    int32_t ItemKeyBase = 0;      // an index's item key is ItemKeyBase + index
    std::span<const SettingsRow> Rows{};  // sorted by index
};

// `count` elements read at `position` in the layout's order (the note's order
// `intel` unless the layout is always big-endian).  The run ends where the
// file ends; a last element cut short reads its missing bytes as 0.
std::vector<uint32_t> ReadSettings(Reader& f, bool intel, const SettingsLayout& layout, int64_t position,
                                   int64_t count) noexcept;

// Appends one item per named index that the elements reach and whose rule
// gives a text.
void ListSettings(const SettingsLayout& layout, std::span<const uint32_t> values, SettingsState& state) noexcept;

// Shared rules.
// The value table; a value not listed gives "Unknown (v)", a row WithoutItem(v) no item.
std::optional<std::string> SettingsTable(const SettingsRow& row, uint32_t value, SettingsState&) noexcept;
// The value in decimal.
std::optional<std::string> SettingsDecimal(const SettingsRow& row, uint32_t value, SettingsState&) noexcept;
// No item; keeps the value for a later index.
std::optional<std::string> SettingsRemember(const SettingsRow& row, uint32_t value, SettingsState&) noexcept;

}  // namespace varnel
