/*
 * Checks the geodesy helpers behind the GPS decoder's datum conversion. It covers the exact
 * constants of the WGS and Bessel ellipsoids, the WGS-to-Tokyo shift against reference points, and
 * a geodetic to geocentric round trip on one ellipsoid. It also checks the degrees/minutes/seconds
 * text with its 32-bit limit, and the rounding helpers that give an empty result when a value does
 * not fit.
 */
#include <bit>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "exif/datum.h"
#include "exif/gps.h"

namespace varnel {
namespace {

TEST(GpsDatum, EllipsoidConstantsAreExact) {
    EXPECT_EQ(WgsEllipsoid().SemiMajor, 6378137.0);
    // The squared eccentricity is compared by its bit pattern rather than with a tolerance, so
    // even a one-bit rounding difference in the constant fails the test.
    EXPECT_EQ(std::bit_cast<uint64_t>(WgsEllipsoid().EccentricitySquared), 0x3F7B6B90F2DC833Eu);
    EXPECT_EQ(BesselEllipsoid().SemiMajor, 6377397.155);
    EXPECT_EQ(std::bit_cast<uint64_t>(BesselEllipsoid().EccentricitySquared), 0x3F7B569627012DE3u);
}

TEST(GpsDatum, WgsToTokyoShiftsTowardsTheOldDatum) {
    struct Case {
        double Latitude, Longitude;
        double TokyoLatitude, TokyoLongitude, TokyoHeight;
    };
    // Reference values worked out independently with the same closed form.
    const Case cases[] = {
        {35.658581, 139.745433, 35.65534129171091, 139.74865022605846, -37.640203203074634},
        {43.0, 141.35, 42.997572996055695, 141.3537226403884, -71.57426480855793},
        {26.2, 127.68, 26.19596936381073, 127.68192889165073, -14.932146543636918},
        {-33.9, 151.2, -33.90642165845192, 151.20403289606503, 788.7054412951693},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Latitude);
        // Every input height is 0, so the Tokyo height comes only from the change of ellipsoid and
        // datum shift, for example -37.64 m at the first point.
        const GeoPosition t = WgsToTokyo({c.Latitude, c.Longitude, 0});
        // Angles must agree to 1e-11 degrees and heights to a micrometre, which holds only if the
        // same closed form and constants are used.
        EXPECT_NEAR(t.Latitude, c.TokyoLatitude, 1e-11);
        EXPECT_NEAR(t.Longitude, c.TokyoLongitude, 1e-11);
        EXPECT_NEAR(t.Height, c.TokyoHeight, 1e-6);
    }
}

TEST(GpsDatum, GeocentricRoundTripOnOneEllipsoid) {
    // Bowring's closed form is exact to well below a millimetre near the surface.
    const Geocentric g = GeodeticToGeocentric(BesselEllipsoid(), 35.5, 139.5, 0);
    double latitude = 0, longitude = 0, height = 0;
    // Converting back on the same ellipsoid should return the inputs, so any error here lies in
    // the two transforms and not in a datum shift.
    GeocentricToGeodetic(BesselEllipsoid(), g, latitude, longitude, height);
    EXPECT_NEAR(latitude, 35.5, 1e-10);
    EXPECT_NEAR(longitude, 139.5, 1e-10);
    EXPECT_NEAR(height, 0, 1e-3);
}

TEST(GpsDatum, FormatDMS) {
    struct Case {
        double Degrees;
        const char* Text;
    };
    const Case cases[] = {
        {35.658581, "35/39/30.892 [DMS]"},
        {139.745433, "139/44/43.559 [DMS]"},
        {0.5, "0/30/00.000 [DMS]"},
        {1.0 / 3, "0/20/00.000 [DMS]"},
        {35.65534129171091, "35/39/19.229 [DMS]"},
        {596.0, "596/00/00.000 [DMS]"},
        // Thousandths of a second no longer fit in 32 bits: an empty text.
        {597.0, ""},
        {-1e12, ""},
    };
    // Worked limit: 596 degrees is 596*3600*1000 = 2,145,600,000 thousandths of a second, which is
    // below 2,147,483,647, so it formats. 597 gives 2,149,200,000, which overflows 32 bits and
    // yields an empty text. For 1/3, the value 19'59.9999... rounds to 20'00.000, so the minutes
    // carry.
    for (const Case& c : cases) EXPECT_EQ(FormatDMS(c.Degrees), c.Text) << c.Degrees;
}

TEST(GpsDatum, RoundingHelpers) {
    // Halfway values go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(RoundToInt32(2.5), 2);
    EXPECT_EQ(RoundToInt32(3.5), 4);
    // -2^31 is exactly INT32_MIN and fits, while +2^31 is one past INT32_MAX and gives no value.
    // NaN gives no value either.
    EXPECT_EQ(RoundToInt32(-2147483648.0), INT32_MIN);
    EXPECT_FALSE(RoundToInt32(2147483648.0));
    EXPECT_FALSE(RoundToInt32(std::numeric_limits<double>::quiet_NaN()));
    // 4e15 fits in 64 bits, while 1e19 exceeds INT64_MAX (about 9.22e18) and gives no value.
    EXPECT_EQ(RoundToInt64(4e15), int64_t{4000000000000000});
    EXPECT_FALSE(RoundToInt64(1e19));
}

}  // namespace
}  // namespace varnel
