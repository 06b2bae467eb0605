// Names for the codes of Pentax notes, as value tables.
#pragma once

#include <span>

#include "core/value_table.h"

namespace varnel {

// Camera model IDs (tag 0x0005 of the current note).
std::span<const ValueText> PentaxModelNames() noexcept;
// Lens types keyed by series * 256 + number; a text may list several
// candidates separated by " / ".
std::span<const ValueText> PentaxLensNames() noexcept;

}  // namespace varnel
