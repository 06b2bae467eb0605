// DICOM medical image files: the data elements after the "DICM" prefix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Searches the next 1000 bytes (zero bytes skipped) for "DICM"; the position
// just after it, or -1.  A standard file gives 132.
int64_t FindDicomPrefix(Reader& f);

// Lists the data elements from `start` to the end of the file, one item per
// element (Tag = element number), with explicit or implicit VR; numbers in
// the given byte order.  Stops at the item limit, at a header or a value cut
// by the end of the file.
void ReadDicomElements(Reader& f, bool intel, int64_t start, TMakerResult& result);

struct DicomEntry {
    uint32_t Key;            // group << 16 | element
    std::string_view Label;  // UTF-8
    std::string_view Vr;     // "--" when open, empty when none
};

// The dictionary entry of an element, or nullptr.
const DicomEntry* FindDicomEntry(uint16_t group, uint16_t element) noexcept;
// The label of an element: its dictionary label, or "GGGG,EEEE".
std::string DicomLabel(uint16_t group, uint16_t element);

}  // namespace varnel
