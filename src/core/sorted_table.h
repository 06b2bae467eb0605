// Lookup tables kept sorted by key: a compile-time check that the keys
// strictly ascend, and a binary search for the row holding a key.  Works on
// std::array, plain arrays and spans; the key of a row is given as a member
// pointer (&Row::Tag) or any callable taking a row.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace varnel {

namespace sorted_table_detail {

template <typename T>
inline constexpr bool kPlainInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
    !std::is_same_v<T, char32_t>;

// a < b; integers compare by value whatever their signedness and width, so a
// uint16_t key never meets a negative int32_t as a huge unsigned number.
template <typename A, typename B>
constexpr bool Less(const A& a, const B& b) noexcept {
    if constexpr (kPlainInteger<A> && kPlainInteger<B>)
        return std::cmp_less(a, b);
    else
        return a < b;
}

}  // namespace sorted_table_detail

// True when every row's key is greater than the key of the row before it:
// sorted, and no key twice.  Meant for static_assert.
template <typename Rows, typename KeyOf>
constexpr bool StrictlyAscending(const Rows& rows, KeyOf keyOf) {
    auto it = std::begin(rows);
    const auto end = std::end(rows);
    if (it == end) return true;
    for (auto next = std::next(it); next != end; ++it, ++next)
        if (!sorted_table_detail::Less(std::invoke(keyOf, *it), std::invoke(keyOf, *next))) return false;
    return true;
}

// The row whose key equals `key`, or nullptr.  The rows must be strictly
// ascending by the same key.
template <typename Rows, typename Key, typename KeyOf>
constexpr auto FindSorted(const Rows& rows, const Key& key, KeyOf keyOf) noexcept
    -> decltype(std::addressof(*std::begin(rows))) {
    const auto end = std::end(rows);
    const auto it = std::lower_bound(std::begin(rows), end, key, [&keyOf](const auto& row, const Key& k) {
        return sorted_table_detail::Less(std::invoke(keyOf, row), k);
    });
    if (it == end || sorted_table_detail::Less(key, std::invoke(keyOf, *it))) return nullptr;
    return std::addressof(*it);
}

}  // namespace varnel
