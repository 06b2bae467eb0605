// Photoshop image resources and the PSD header.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

void DecodePsdHeader(Reader& f, bool intel, int32_t start, TMakerResult& result);
// probe: the block may begin with a single NUL byte (JPEG APP13, TIFF tag 0x8649).
void DecodePhotoshopResources(Reader& f, bool intel, int32_t start, TMakerResult& result, bool probe,
                              int32_t length);
std::string ReadTextToDoubleNul(Reader& f);

}  // namespace varnel
