// The ISO-2022-JP decodings of IPTC texts: escape sequences in a text, and
// shift codes read from the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/reader.h"
#include "core/text.h"
#include "core/jis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    varnel::Cp932ToUtf8(varnel::DecodeJisEscapes(text));

    // The first byte chooses how many bytes the shift-coded text claims.
    if (size == 0) return 0;
    varnel::Reader f(std::vector<uint8_t>(data + 1, data + size));
    const int64_t claimed = static_cast<int64_t>(size) - 8 + data[0] % 16;
    varnel::Cp932ToUtf8(varnel::DecodeJisShifts(f, claimed));
    if (f.Position() > f.Size()) __builtin_trap();
    return 0;
}
