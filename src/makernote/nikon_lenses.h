// Names for Nikon lens IDs, as a table sorted by ID.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace varnel {

struct NikonLens {
    uint64_t Id = 0;         // the eight lens-data bytes, the lens type last
    std::string_view Name;   // several lenses separated by " / " when one ID stands for them
};

std::span<const NikonLens> NikonLenses() noexcept;

}  // namespace varnel
