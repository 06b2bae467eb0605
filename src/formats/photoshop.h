// Photoshop image resources and the PSD header.
#pragma once

#include <cstdint>
#include <string>

#include "core/blocks.h"
#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// The fixed header of a PSD file.  All zero when the signature or the
// version does not match.
struct PsdHeader {
    int32_t Channels = 0;
    int32_t Mode = 0;
    int32_t Depth = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    // Absolute position of the image-resource section (just after its length
    // field) and its length, clamped to the bytes the file holds; 0 when the
    // section is empty.
    int32_t ResourcePos = 0;
    int32_t ResourceLength = 0;
};

void ReadPsdHeader(Reader& f, bool intel, int32_t start, PsdHeader& header);
void DecodePsdHeader(Reader& f, bool intel, int32_t start, TMakerResult& result);
// probe: the block may begin with a single NUL byte (JPEG APP13, TIFF tag 0x8649).
// The XMP packet of resource 0x0424 is reported to `blocks` when one is given.
void DecodePhotoshopResources(Reader& f, bool intel, int32_t start, TMakerResult& result, bool probe,
                              int32_t length, BlockList* blocks = nullptr);
std::string ReadTextToDoubleNul(Reader& f);

// The label of a resource by its number, "Unknown (n)" for a number without one.
std::string PhotoshopResourceLabel(int32_t number) noexcept;
// The text of a PSD colour mode.
std::string PsdColourModeText(int32_t mode) noexcept;

}  // namespace varnel
