#include "formats/iptc.h"

namespace varnel {

void DecodeIPTC(Reader&, bool, int32_t, TMakerResult& result, int32_t) { result.Count = 0; }
std::string DecodeJisShifts(Reader& f, int64_t n) { return ReadRaw(f, n); }
std::string DecodeJisEscapes(const std::string& text) { return text; }
std::pair<uint8_t, uint8_t> JisToShiftJis(uint8_t first, uint8_t second) { return {first, second}; }

}  // namespace varnel
