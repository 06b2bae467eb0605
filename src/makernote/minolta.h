// The camera-settings array of the Minolta notes.
#pragma once

#include <cstdint>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Decodes the array of `count` bytes at `position`: 32-bit words, always
// big-endian.  Only the keys 0x120001 and 0x120003 name anything; each named
// index becomes an item keyed 0x930000 + index.
void DecodeMinoltaSettings(Reader& f, int64_t position, TMakerResult& result, int32_t count, int32_t key);

}  // namespace varnel
