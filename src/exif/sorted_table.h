// Small compile-time helpers for the sorted lookup tables of the exif folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace varnel::exif_detail {

// True when the key of every row is greater than the key of the row before.
template <typename T, size_t N>
constexpr bool StrictlyAscending(const std::array<T, N>& rows, uint16_t T::*key) {
    for (size_t i = 1; i < N; ++i)
        if (!(rows[i - 1].*key < rows[i].*key)) return false;
    return true;
}

}  // namespace varnel::exif_detail
