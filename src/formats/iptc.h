// IPTC-NAA records and ISO-2022-JP text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

void DecodeIPTC(Reader& f, bool intel, int32_t start, TMakerResult& result, int32_t length);
std::string DecodeJisShifts(Reader& f, int64_t n);
std::string DecodeJisEscapes(const std::string& text);
std::pair<uint8_t, uint8_t> JisToShiftJis(uint8_t first, uint8_t second);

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
