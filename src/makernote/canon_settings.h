// Canon settings arrays and custom functions.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Decodes `count` 16-bit values at the absolute position `position`; appends
// one raw item and one item per named index of the table selected by `key`
// (0x80001, 0x80004 or 0x800A0; any other key gives the raw item only).
void DecodeCanonSettings(Reader& f, bool intel, TMakerResult& result, int32_t count, int32_t key,
                         int32_t position);

// Decodes the custom-function words of an array of `count` words at
// `position`; `modelText` is the note's image-type text read without blanks.
void DecodeCanonCustomFunctions(Reader& f, bool intel, const std::string& modelText, TMakerResult& result,
                                int32_t count, int32_t position);

}  // namespace varnel
