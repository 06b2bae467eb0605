// Value tables: the texts of coded values, kept sorted by value, and the one
// fallback for a value a table lacks, "Unknown (v)".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/sorted_table.h"

namespace varnel {

// One value and its text (UTF-8).  A row with NoItem set lists a value that
// makes no item at all; its text is not used.
struct ValueText {
    int32_t Value = 0;
    std::string_view Text;
    bool NoItem = false;
};

// A row for a value that makes no item.
constexpr ValueText WithoutItem(int32_t value) { return {value, {}, true}; }

// True when the values strictly ascend; meant for static_assert.
constexpr bool ValuesAscending(std::span<const ValueText> table) {
    return StrictlyAscending(table, &ValueText::Value);
}

// 0 off, 1 on: the table many makers' switches share.
inline constexpr ValueText kOffOn[] = {{0, "オフ"}, {1, "オン"}};
static_assert(ValuesAscending(kOffOn));

// The row of `value`, or nullptr when the table does not list it.
inline const ValueText* FindValue(std::span<const ValueText> table, int64_t value) noexcept {
    return FindSorted(table, value, &ValueText::Value);
}

// The CP932 text of `value`, or "Unknown (value)" when the table does not
// list it.  A row without an item gives the empty text.
std::string ValueTableText(std::span<const ValueText> table, int64_t value);

// As ValueTableText, but nullopt for a row without an item.
std::optional<std::string> ValueTableItem(std::span<const ValueText> table, int64_t value);

}  // namespace varnel
