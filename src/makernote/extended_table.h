// A maker's extended table: its classic rows with the rows the extended
// vocabulary adds, built at compile time.  An added row replaces the classic
// row of the same tag; every other classic row is kept as it is, so the
// classic table itself never changes.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "core/sorted_table.h"
#include "makernote/note_table.h"

namespace varnel {

namespace extended_table_detail {

template <typename Classic, typename Added>
constexpr size_t MergedSize(const Classic& classic, const Added& added) {
    size_t n = std::size(added);
    for (const NoteTag& row : classic)
        if (FindSorted(added, row.Tag, &NoteTag::Tag) == nullptr) ++n;
    return n;
}

}  // namespace extended_table_detail

// The rows of Classic and Added by ascending tag, Added winning on a shared
// tag.  Both must be strictly ascending.
template <const auto& Classic, const auto& Added>
constexpr auto ExtendNoteTags() {
    static_assert(StrictlyAscending(Classic, &NoteTag::Tag), "classic rows sorted");
    static_assert(StrictlyAscending(Added, &NoteTag::Tag), "added rows sorted");
    std::array<NoteTag, extended_table_detail::MergedSize(Classic, Added)> rows{};
    size_t i = 0, j = 0, k = 0;
    const size_t nc = std::size(Classic), na = std::size(Added);
    while (i < nc || j < na) {
        if (j == na || (i < nc && Classic[i].Tag < Added[j].Tag)) {
            rows[k++] = Classic[i++];
        } else {
            if (i < nc && Classic[i].Tag == Added[j].Tag) ++i;
            rows[k++] = Added[j++];
        }
    }
    return rows;
}

}  // namespace varnel
