// The IPTC-NAA dataset walk.
#include "formats/iptc.h"

#include <algorithm>

#include "core/jis.h"
#include "core/text.h"

namespace varnel {

namespace {

// Each dataset begins with this tag byte. A dataset whose first byte differs is still skipped by
// its size field, but it adds no item.
constexpr uint8_t kDatasetMarker = 0x1C;

// Each byte becomes two digits, high nibble first; for example the bytes 0x1C 0x0A give "1C0A".
// The text is twice as long as what Take returns.
std::string HexDump(Reader& f, int64_t n) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : f.Take(n)) {
        uint8_t b = static_cast<uint8_t>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

// The Empty form reads nothing. The caller's seek to the dataset's end still moves past its data.
std::string ReadValue(Reader& f, IptcValueForm form, int64_t n) {
    switch (form) {
        case IptcValueForm::HexDump: return HexDump(f, n);
        case IptcValueForm::TextNoNul: return ReadTextNoNul(f, n);
        case IptcValueForm::JisText: return DecodeJisShifts(f, n);
        case IptcValueForm::Empty: break;
    }
    return {};
}

}  // namespace

// Each dataset header is the tag, the record, the dataset number and a 16-bit size whose byte
// order follows `intel`. The item code packs record and dataset, so record 2, dataset 120 gives
// 632.
void DecodeIPTC(Reader& f, bool intel, int32_t start, TMakerResult& result, int32_t length) {
    result.Count = 0;
    f.Seek(start);
    const int64_t end = static_cast<int64_t>(start) + length;
    // Every dataset consumes at least its five header bytes, so the walk ends
    // within the file; it also ends once the result is full.
    while (f.Position() < end && !f.AtEnd() && result.Count < kMaxItems) {
        uint8_t marker = ReadByte(f);
        uint8_t record = ReadByte(f);
        uint8_t dataset = ReadByte(f);
        uint16_t size = ReadWord(f, intel);
        // The end of the data is fixed before the value is read, and the seek below returns there.
        // A value reader that stops early or reads too far cannot shift the next header.
        const int64_t next = f.Position() + size;
        if (marker == kDatasetMarker) {
            IptcDataset rule = IptcDatasetRule(record, dataset);
            std::string text = ReadValue(f, rule.Form, size);
            AddItem(result, std::move(rule.Label), std::move(text), record * 256 + dataset);
        }
        f.Seek(next);
    }
}

}  // namespace varnel
