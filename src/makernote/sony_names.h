// Names for the codes of Sony notes, as value tables.
#pragma once

#include <span>

#include "core/value_table.h"

namespace varnel {

// Camera model IDs (tag 0xB001).
std::span<const ValueText> SonyModelNames() noexcept;
// Lens types (tag 0xB027); a text may list several candidates separated by " / ".
std::span<const ValueText> SonyLensNames() noexcept;

}  // namespace varnel
