// Value texts of the GPS directory's entries.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// What one walk over a GPS directory gathers besides the items.
struct GpsWalkState {
    double Latitude = 0;       // degrees, as decoded (the reference never flips the sign)
    double Longitude = 0;
    bool HasPosition = false;  // a latitude or longitude came with minutes or seconds
    std::string Datum;         // the text of the map-datum tag
};

// Formats the value of one entry; the file stands at the value.  Side texts
// go to result.Texts and the position to `state`.  An arithmetic failure (a
// zero denominator) gives an empty text and skips the rest of the entry.
// Lists and texts are cut short where a hostile count would make them huge.
std::string FormatGpsValue(Reader& f, bool intel, int tag, int type, uint32_t count, GpsWalkState& state,
                           TMakerResult& result) noexcept;

}  // namespace varnel
