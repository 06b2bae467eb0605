// One TIFF directory -> labelled, formatted items.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"
#include "exif/maker_recognition.h"

namespace varnel {

// Decodes the directory at the absolute position dirPos of the TIFF
// structure whose header is at `base`.  Hands the Make, Model and MakerNote
// entries to `recognition`, which updates makerCode; without it (or without
// one of its steps) they are listed as any other entry.  Reports the link to
// the next directory in result.NextOffset and leaves the file at it
// (dirPos + 2 + 12 * entry count).
void DecodeDirectory(Reader& f, bool intel, int32_t base, int32_t dirPos, int32_t& makerCode, TempData& temp,
                     TSubIFDResult& result, const MakerRecognition* recognition = nullptr);

}  // namespace varnel
