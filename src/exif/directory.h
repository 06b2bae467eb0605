// One TIFF directory -> labelled, formatted items.
#pragma once

#include <cstdint>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Decodes the directory at the absolute position dirPos of the TIFF
// structure whose header is at `base`.  Updates makerCode as the Make, Model
// and MakerNote entries are met.  Leaves the file at the next-directory link
// (dirPos + 2 + 12 * entry count).
void DecodeDirectory(Reader& f, bool intel, int32_t base, int32_t dirPos, int32_t& makerCode, TempData& temp,
                     TSubIFDResult& result);

}  // namespace varnel
