// Canon settings arrays and custom functions.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// The custom-function items: a title item, shown as a section row, and one
// item per function number, listed after every other item of the note.
inline constexpr int32_t kCanonFunctionTitleKey = 0x90F000;
inline constexpr int32_t kCanonFunctionLastKey = 0x90FFFE;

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
