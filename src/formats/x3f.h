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

// A calendar date and time of day.
struct CaptureTime {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// Seconds since 1970-01-01 00:00 UTC as Japan time (UTC + 9 hours).
CaptureTime UnixToDateTimeJst(uint32_t seconds) noexcept;
// "yyyy/mm/dd h:nn:ss", or only the date when the time is midnight.
std::string CaptureTimeText(const CaptureTime& t);

}  // namespace varnel
