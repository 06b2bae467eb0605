// Sigma X3F raw files: the capture properties of the "PROP" section.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Finds the section directory at the end of the file and lists every
// property of its (last) "PROP" section as an item: the label, and the value
// as rewritten by X3FPropertyLabel.  A file without the directory, without a
// "PROP" entry or whose section does not begin with "SECp" gives no items.
void DecodeX3F(Reader& f, TMakerResult& result);

// Replaces a known property name by its label and rewrites its value (the
// capture time as a date, "F" before the aperture, "mm" after lengths).
// Names without a label stay as they are, with their value.
void X3FPropertyLabel(std::string& name, std::string& value);

// The absolute position of the Exif structure (its TIFF header) of the JPEG
// picture an image section ("IMA2" or "IMAG") of the file holds, as the
// later cameras write one; 0 when there is none.
int64_t FindX3fExif(Reader& f);

}  // namespace varnel
