/*
 * Copies a byte range of one file into another. The whole range is read into memory first, and the
 * target is opened, and so truncated, only after that read has fully succeeded.
 */
#include "app/thumbnail_file.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace varnel::app {

bool SaveByteRange(const std::string& source, int64_t offset, int64_t length, const std::string& target) {
    if (offset <= 0 || length <= 0) return false;
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const int64_t size = static_cast<int64_t>(in.tellg());
    if (size < 0 || offset >= size) return false;
    // Clamps the range to the end of the source. For example, size 1000, offset 900 and length 500
    // give a count of 100.
    const int64_t count = std::min(length, size - offset);
    std::vector<char> bytes(static_cast<size_t>(count));
    in.seekg(offset);
    in.read(bytes.data(), count);
    if (in.gcount() != count) return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), count);
    return static_cast<bool>(out);
}

}  // namespace varnel::app
