// The GPS directory.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Decodes the GPS directory at dirPos; clears result.Count first and fills
// Items and Texts (1-3 latitude, 5-7 longitude, 8-9 map-client units).
void DecodeGPSDirectory(Reader& f, bool intel, int32_t base, int32_t dirPos, TMakerResult& result);

}  // namespace varnel
