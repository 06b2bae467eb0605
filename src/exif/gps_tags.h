// Labels of the GPS directory's tags and the value rule each tag follows.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

// How a GPS tag's value is turned into text beyond the plain form of its type.
enum class GpsRule {
    Plain,
    LatitudeRef,       // ASCII: also kept as the latitude reference text
    Latitude,          // RATIONAL: degrees, minutes, seconds
    LongitudeRef,      // ASCII: also kept as the longitude reference text
    Longitude,         // RATIONAL: degrees, minutes, seconds
    AltitudeRef,       // BYTE: sea level or reserved
    Altitude,          // RATIONAL: metres
    TimeStamp,         // RATIONAL: hours, minutes, seconds
    DirectionRef,      // ASCII: true or magnetic north
    Direction,         // RATIONAL: degrees with two decimals
    MapDatum,          // ASCII: also kept as the datum text
    ProcessingMethod,  // UNDEFINED: text with a character-code prefix
};

// The label of a GPS tag (CP932); "Unknown (tag)" for tags without one.
std::string GpsLabel(int tag);
GpsRule GpsRuleOf(int tag) noexcept;
// The row kind (kBasic or kSecondary) of a GPS tag's item.
int GpsRowKind(int32_t tag) noexcept;

}  // namespace varnel
