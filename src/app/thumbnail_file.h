// Saving the thumbnail: its bytes copied unchanged from the analysed file.
#pragma once

#include <cstdint>
#include <string>

namespace varnel::app {

// Copies `length` bytes at `offset` of `source` into `target`, replacing
// it.  A range that runs past the end of the source is copied as far as
// the source goes.  False (and no target written) when the range is empty
// or a file cannot be opened or created.
bool SaveByteRange(const std::string& source, int64_t offset, int64_t length, const std::string& target);

}  // namespace varnel::app
