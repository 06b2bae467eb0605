// Compile-time label tables keyed by a number, looked up by binary search.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace varnel {

// True when the Code members strictly ascend (sorted, no duplicates).
template <typename Row, size_t N>
constexpr bool CodesAscend(const std::array<Row, N>& rows) {
    for (size_t i = 1; i < N; ++i)
        if (!(rows[i - 1].Code < rows[i].Code)) return false;
    return true;
}

// The row whose Code equals `code`, or nullptr.
template <typename Row, size_t N>
const Row* FindCode(const std::array<Row, N>& rows, int32_t code) noexcept {
    auto it = std::lower_bound(rows.begin(), rows.end(), code,
                               [](const Row& row, int32_t c) { return row.Code < c; });
    return (it != rows.end() && it->Code == code) ? &*it : nullptr;
}

}  // namespace varnel
