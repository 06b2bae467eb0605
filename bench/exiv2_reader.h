// The comparison reader: libexiv2 opens a file, reads its metadata and prints
// every Exif, IPTC and XMP datum (key and interpreted value) into a string.
#pragma once

#include <cstddef>
#include <string>

namespace varnel::bench {

// True when the benchmark was built with libexiv2.
bool HaveExiv2();
// The length of what was printed for the file (0 when it could not be read).
size_t Exiv2ReadAll(const std::string& path);

}  // namespace varnel::bench
