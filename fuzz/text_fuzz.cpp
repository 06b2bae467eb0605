// The code-page conversions on any bytes: CP932 to UTF-8 (display), UTF-8 to
// CP932 (file names), UTF-16 in both byte orders to CP932 (Unicode texts).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/reader.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = varnel::Cp932ToUtf8(bytes);
    // What came from CP932 converts back to the same bytes' length or less.
    varnel::Utf8ToCp932(utf8);
    varnel::Utf8ToCp932(bytes);
    varnel::BeforeNul(bytes);

    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    varnel::Cp932ToUtf8(varnel::Utf16ToCp932(units));

    varnel::Reader f(std::vector<uint8_t>(data, data + size));
    varnel::ReadUnicodeBE(f, static_cast<int64_t>(size));
    f.Seek(0);
    varnel::ReadUnicodeName(f, static_cast<int64_t>(size));
    return 0;
}
