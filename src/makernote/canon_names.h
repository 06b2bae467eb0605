// Names for the codes of Canon notes, as value tables.
#pragma once

#include <span>

#include "core/value_table.h"

namespace varnel {

// Camera model IDs (tag 0x0010), keyed by the ID read as a signed 32-bit value.
std::span<const ValueText> CanonModelNames() noexcept;
// Lens types (index 22 of the camera settings); a text may list several
// candidates separated by " / ".
std::span<const ValueText> CanonLensNames() noexcept;

}  // namespace varnel
