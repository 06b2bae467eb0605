// Names for Olympus lens types, as a value table sorted by type.
#pragma once

#include <span>

#include "core/value_table.h"

namespace varnel {

// Keyed by maker << 16 | model << 8 | sub-model.
std::span<const ValueText> OlympusLensNames() noexcept;

}  // namespace varnel
