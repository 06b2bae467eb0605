// IPTC-NAA records.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

void DecodeIPTC(Reader& f, bool intel, int32_t start, TMakerResult& result, int32_t length);

// How a dataset's data becomes its item text.
enum class IptcValueForm {
    Empty,      // no text
    HexDump,    // two upper-case hexadecimal digits per byte
    TextNoNul,  // the bytes without NUL bytes
    JisText,    // shift-coded JIS X 0208 converted to Shift-JIS
};

struct IptcDataset {
    std::string Label;  // CP932
    IptcValueForm Form;
};

// The label and value form of one dataset of a record.
IptcDataset IptcDatasetRule(int record, int dataset) noexcept;

}  // namespace varnel
