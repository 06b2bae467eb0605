// The GPS directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/reader.h"
#include "core/records.h"
#include "exif/datum.h"

namespace varnel {

// The GPS rows of a WGS-84 position known from elsewhere (a movie's
// location text), exactly as a GPS directory holding it would give them:
// version, references, degrees/minutes/seconds, altitude when given, datum.
void DecodeGpsPosition(double latitude, double longitude, const double* height, TMakerResult& result);

// Decodes the GPS directory at dirPos; clears result.Count first and fills
// Items and Texts (1-3 latitude, 5-7 longitude, 8-9 map-client units).
// `recorded`, when given, receives the position as recorded (in the
// directory's own datum, south and west negative), or nothing.
void DecodeGPSDirectory(Reader& f, bool intel, int32_t base, int32_t dirPos, TMakerResult& result,
                        std::optional<GeoPosition>* recorded = nullptr);

}  // namespace varnel
