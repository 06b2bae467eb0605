// Decoders that a maker adds to the shared rules.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// An image-adjustment block that a byte-dump entry holds for one camera: when
// the note's model text equals Model, Decode lists the block (its items come
// before the entry's own item).
struct ImageAdjustHook {
    std::string_view Model;
    void (*Decode)(Reader& f, bool intel, int64_t position, TMakerResult& result) = nullptr;
};

std::span<const ImageAdjustHook> ImageAdjustHooks() noexcept;

}  // namespace varnel
