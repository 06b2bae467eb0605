// ISO-2022-JP and shift-coded JIS X 0208 text to Shift-JIS.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/reader.h"

namespace varnel {

// One JIS X 0208 code as its Shift-JIS pair.
std::pair<uint8_t, uint8_t> JisToShiftJis(uint8_t first, uint8_t second);
// ISO-2022-JP text: ESC $ .. switches to two-byte codes, ESC ( .. back.
std::string DecodeJisEscapes(const std::string& text);
// Up to n bytes of shift-coded text from the file: SO switches to two-byte
// codes, SI back; NUL bytes are dropped.
std::string DecodeJisShifts(Reader& f, int64_t n);

}  // namespace varnel
