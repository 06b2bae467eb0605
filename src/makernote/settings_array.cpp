// Settings arrays: reading the elements and listing the named indexes.
#include "makernote/settings_array.h"

#include <algorithm>

#include "core/sorted_table.h"
#include "core/text.h"

namespace varnel {

// Any Width other than 4 reads as 2 bytes. Because held rounds up, 5 bytes left at width 2 give
// three elements, the third taking byte 4 and a 0 for the missing byte. A negative count reads
// nothing. Big-endian bytes 12 34 give 0x1234, little-endian 0x3412. An exception ends the read
// and returns the elements gathered so far.
std::vector<uint32_t> ReadSettings(Reader& f, bool intel, const SettingsLayout& layout, int64_t position,
                                   int64_t count) noexcept {
    std::vector<uint32_t> values;
    try {
        const int width = layout.Width == 4 ? 4 : 2;
        const bool little = intel && !layout.BigEndian;
        f.Seek(position);
        const int64_t held = (f.Remaining() + width - 1) / width;
        const int64_t n = std::clamp<int64_t>(count, 0, held);
        const std::string_view bytes = f.Take(n * width);
        const auto byte = [&](size_t i) -> uint32_t { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u; };
        values.reserve(static_cast<size_t>(n));
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            uint32_t v = 0;
            for (int b = 0; b < width; ++b) {
                const uint32_t part = byte(i * width + b);
                v |= little ? part << (8 * b) : part << (8 * (width - 1 - b));
            }
            values.push_back(v);
        }
    } catch (...) {
    }
    return values;
}

// Values is set before any rule runs, so rules can read other indexes. Since rows are sorted by
// index, the first row past the array's end stops the loop. An exception stops the listing but
// keeps items already added.
void ListSettings(const SettingsLayout& layout, std::span<const uint32_t> values, SettingsState& state) noexcept {
    state.Values = values;
    try {
        for (const SettingsRow& row : layout.Rows) {
            if (row.Index >= values.size()) break;
            if (row.Rule == nullptr) continue;
            std::optional<std::string> text = row.Rule(row, values[row.Index], state);
            if (text && !row.Label.empty())
                AddItem(state.Result, Sj(row.Label), std::move(*text), layout.ItemKeyBase + row.Index);
        }
    } catch (...) {
    }
}

std::optional<std::string> SettingsTable(const SettingsRow& row, uint32_t value, SettingsState&) noexcept {
    return ValueTableItem(row.Values, value);
}

std::optional<std::string> SettingsDecimal(const SettingsRow&, uint32_t value, SettingsState&) noexcept {
    return Fmt("%u", value);
}

// Makes no item. A later rule reads state.Remembered, so this row must sort before the rows that
// use it.
std::optional<std::string> SettingsRemember(const SettingsRow&, uint32_t value, SettingsState& state) noexcept {
    state.Remembered = value;
    return std::nullopt;
}

}  // namespace varnel
