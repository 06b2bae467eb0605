/*
 * Moves a WGS-84 position onto the Tokyo datum. The point is converted from geodetic to geocentric
 * coordinates on the WGS ellipsoid and shifted by a fixed offset. It is then converted back to
 * geodetic on the Bessel ellipsoid with Bowring's closed form. FormatDMS rounds degrees to whole
 * milliseconds of arc and prints degrees, minutes and seconds. The rounding helpers return nullopt
 * instead of producing a value that does not fit.
 */
#include "exif/datum.h"

#include <bit>
#include <cmath>

#include "core/numbers.h"
#include "core/text.h"

namespace varnel {

namespace {

constexpr double kDegree = 0.017453292519943295;  // pi / 180

// The squared eccentricities are fixed by their bit patterns.
constexpr Ellipsoid kWgs{6378137.0, std::bit_cast<double>(uint64_t{0x3F7B6B90F2DC833E})};
constexpr Ellipsoid kBessel{6377397.155, std::bit_cast<double>(uint64_t{0x3F7B569627012DE3})};

// Geocentric shift from the GPS frame to the Tokyo datum, in metres.
constexpr double kShiftX = 148;
constexpr double kShiftY = -507;
constexpr double kShiftZ = -681;

constexpr int32_t kMillisecondsPerDegree = 3600000;

}  // namespace

const Ellipsoid& WgsEllipsoid() noexcept { return kWgs; }
const Ellipsoid& BesselEllipsoid() noexcept { return kBessel; }

Geocentric GeodeticToGeocentric(const Ellipsoid& e, double latitude, double longitude, double height) noexcept {
    const double phi = latitude * kDegree;
    const double lambda = longitude * kDegree;
    const double sinPhi = std::sin(phi);
    // n is the prime-vertical radius of curvature at this latitude.
    const double n = e.SemiMajor / std::sqrt(1 - e.EccentricitySquared * sinPhi * sinPhi);
    Geocentric g;
    g.X = (n + height) * std::cos(phi) * std::cos(lambda);
    g.Y = (n + height) * std::cos(phi) * std::sin(lambda);
    g.Z = (n * (1 - e.EccentricitySquared) + height) * sinPhi;
    return g;
}

void GeocentricToGeodetic(const Ellipsoid& e, const Geocentric& g, double& latitude, double& longitude,
                          double& height) noexcept {
    const double a = e.SemiMajor;
    const double e2 = e.EccentricitySquared;
    const double root = std::sqrt(1 - e2);
    const double p = std::sqrt(g.X * g.X + g.Y * g.Y);
    // theta is Bowring's first estimate of the latitude, found from the axis-scaled ratio of Z to
    // the equatorial distance p.
    const double theta = std::atan2(g.Z, p * root);
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    const double phi = std::atan2(g.Z + (e2 * a / root) * sinTheta * sinTheta * sinTheta,
                                  p - e2 * a * cosTheta * cosTheta * cosTheta);
    const double lambda = std::atan2(g.Y, g.X);
    const double sinPhi = std::sin(phi);
    height = p / std::cos(phi) - a / std::sqrt(1 - e2 * sinPhi * sinPhi);
    latitude = phi / kDegree;
    longitude = lambda / kDegree;
}

std::optional<int64_t> RoundToInt64(double value) noexcept {
    // 9.2e18 lies just below 2^63 (about 9.22e18), so the rounded result always fits in int64.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return std::nullopt;
    return RoundHalfEven(value);
}

std::optional<int32_t> RoundToInt32(double value) noexcept {
    // These bounds admit values that may still round into range. The check below rejects edge
    // ties: 2147483647.5 rounds half-even to 2147483648, which is rejected, while -2147483648.5
    // rounds to -2147483648, which is kept.
    if (!std::isfinite(value) || value < -2147483648.5 || value > 2147483647.5) return std::nullopt;
    int64_t r = RoundHalfEven(value);
    if (r < INT32_MIN || r > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(r);
}

// The datum shift is a pure translation applied in the geocentric frame.
GeoPosition WgsToTokyo(const GeoPosition& wgs) {
    Geocentric g = GeodeticToGeocentric(kWgs, wgs.Latitude, wgs.Longitude, wgs.Height);
    g.X += kShiftX;
    g.Y += kShiftY;
    g.Z += kShiftZ;
    GeoPosition tokyo;
    GeocentricToGeodetic(kBessel, g, tokyo.Latitude, tokyo.Longitude, tokyo.Height);
    return tokyo;
}

std::string FormatDMS(double degrees) {
    // For 35.5 degrees, t=127800000, which gives 35 degrees, 2130%60=30 minutes, 127800%60=0
    // seconds and 0 milliseconds, printed as "35/30/00.000 [DMS]".
    const std::optional<int32_t> t = RoundToInt32(degrees * kMillisecondsPerDegree);
    if (!t) return {};
    return Fmt("%d/%.02d/%.02d.%.3d [DMS]", *t / kMillisecondsPerDegree, *t / 60000 % 60, *t / 1000 % 60,
               *t % 1000);
}

}  // namespace varnel
