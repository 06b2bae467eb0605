/*
 * Turns a coded value into CP932 text through a sorted value table, converting the table's UTF-8
 * texts with Sj.
 */
#include "core/value_table.h"

#include "core/reader.h"
#include "core/text.h"

namespace varnel {

std::optional<std::string> ValueTableItem(std::span<const ValueText> table, int64_t value) {
    const ValueText* row = FindValue(table, value);
    // An unlisted value gets the UnknownText fallback rather than nullopt.
    if (row == nullptr) return UnknownText(value);
    if (row->NoItem) return std::nullopt;
    return Sj(row->Text);
}

std::string ValueTableText(std::span<const ValueText> table, int64_t value) {
    return ValueTableItem(table, value).value_or(std::string());
}

}  // namespace varnel
