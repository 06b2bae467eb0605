// Datum shift between WGS-84 positions and the Tokyo datum (Bessel 1841).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace varnel {

struct Geocentric {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

struct Ellipsoid {
    double SemiMajor;           // metres
    double EccentricitySquared;
};

// The ellipsoid GPS positions are taken on, and the Tokyo datum's ellipsoid.
const Ellipsoid& WgsEllipsoid() noexcept;
const Ellipsoid& BesselEllipsoid() noexcept;

// Latitude and longitude in degrees, height in metres.
Geocentric GeodeticToGeocentric(const Ellipsoid& e, double latitude, double longitude, double height) noexcept;
// Bowring's closed form, without iteration.  Returns latitude, longitude in
// degrees and height in metres.
void GeocentricToGeodetic(const Ellipsoid& e, const Geocentric& g, double& latitude, double& longitude,
                          double& height) noexcept;

struct GeoPosition {
    double Latitude = 0;   // degrees
    double Longitude = 0;  // degrees
    double Height = 0;     // metres
};

// A WGS-84 position on the Tokyo datum.
GeoPosition WgsToTokyo(const GeoPosition& wgs);
// Degrees as the map texts write them.
std::string FormatDMS(double degrees);

// Round(value) as a 32-bit integer; nullopt when it does not fit (or is not
// a number).
std::optional<int32_t> RoundToInt32(double value) noexcept;
// Round(value) as a 64-bit integer; nullopt when it does not fit.
std::optional<int64_t> RoundToInt64(double value) noexcept;

}  // namespace varnel
