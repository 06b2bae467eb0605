// The XMP decoder alone on any bytes, and the escapes of its texts undone
// for display.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/escaped_text.h"
#include "formats/xmp.h"

// Keeps the texts from being optimised away.
size_t decoded = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    varnel::XmpResult result;
    varnel::DecodeXmp(bytes, nullptr, result);
    size_t sink = result.Fault.size() + result.ExtendedGuid.size();
    for (const varnel::XmpItem& item : result.Items)
        sink += varnel::RowTextToUtf8(item.Name).size() + varnel::RowTextToUtf8(item.Info).size();
    if (result.Items.size() > varnel::kMaxXmpItems) __builtin_trap();
    sink += varnel::RowTextToUtf8(varnel::Utf8ToCp932Escaped(bytes)).size();
    decoded += sink;
    return 0;
}
