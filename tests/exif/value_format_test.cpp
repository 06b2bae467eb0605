// The value rules of directory entries, number in, text out.
#include "exif/value_format.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/text.h"

namespace varnel {
namespace {

using Rule = std::string (*)(SignedRational) noexcept;

// One row of the rational table: the rule under test, the two parts of the SignedRational it
// receives, and the text it must give.
struct RuleCase {
    const char* Name;
    // Every rule takes the rational by value and returns CP932 text, which the loop converts
    // before comparing.
    Rule Text;
    int32_t Numerator;
    int32_t Denominator;
    const char* Expected;  // UTF-8
};

TEST(ValueRules, RationalTable) {
    // The aperture cases at INT_MAX and INT_MIN differ: the first gives an empty text, the second
    // underflows and prints F0.0. A shutter value of 100 gives an empty text, while 60 still
    // prints the whole power of two.
    const RuleCase cases[] = {
        {"exposure 1/125", ExposureTimeText, 1, 125, "1/125秒"},
        {"exposure 10/1250 reduces", ExposureTimeText, 10, 1250, "1/125秒"},
        {"exposure 10/13 not whole", ExposureTimeText, 10, 13, "1/1.3秒"},
        {"exposure over a second", ExposureTimeText, 10, 3, "3.33秒"},
        {"exposure exactly four", ExposureTimeText, 4, 1, "4.00秒"},
        {"exposure zero", ExposureTimeText, 0, 1, ""},
        {"exposure no denominator", ExposureTimeText, 1, 0, "不明"},
        {"exposure denominator -1", ExposureTimeText, 1, -1, "不明"},
        {"f-number", FNumberText, 28, 10, "F2.8"},
        {"f-number no denominator", FNumberText, 28, 0, ""},
        {"aperture 5 steps", ApexApertureText, 5, 1, "F5.7"},
        {"aperture fine steps", ApexApertureText, 499038, 65536, "F14.0"},
        {"aperture no denominator", ApexApertureText, 0, 0, ""},
        {"aperture overflows", ApexApertureText, INT_MAX, 1, ""},
        {"aperture underflows to zero", ApexApertureText, INT_MIN, 1, "F0.0"},
        {"brightness", BrightnessText, 35, 10, "EV3.5"},
        {"brightness no denominator", BrightnessText, 35, 0, "不明"},
        {"brightness denominator -1", BrightnessText, 35, -1, "不明"},
        {"distance", SubjectDistanceText, 150, 100, "1.50(m)"},
        {"distance infinity", SubjectDistanceText, 1, -1, "無限遠"},
        {"distance unknown", SubjectDistanceText, 1, 0, "不明"},
        {"focal length", FocalLengthText, 72, 10, "7.20(mm)"},
        {"focal length unknown", FocalLengthText, 72, 0, "不明"},
        {"bits per pixel", BitsPerPixelText, 9, 1, "9/1 (bit/pixel)"},
        {"plain rational is signed", RationalText, -1, 3, "-1/3"},
        {"shutter 7 steps", ShutterSpeedText, 7, 1, "1/128秒"},
        {"shutter one second", ShutterSpeedText, 0, 1, "1.00秒"},
        {"shutter two seconds", ShutterSpeedText, -1, 1, "2.00秒"},
        {"shutter 60 steps", ShutterSpeedText, 60, 1, "1/1152921504606846976秒"},
        {"shutter too fast to round", ShutterSpeedText, 100, 1, ""},
        {"shutter no denominator", ShutterSpeedText, 7, 0, ""},
        {"shutter overflows", ShutterSpeedText, INT_MIN, 1, ""},
        {"signed brightness", SignedBrightnessText, -1, 1, "EV-1.0"},
        {"signed brightness no denominator", SignedBrightnessText, 1, 0, "--"},
        {"exposure bias", ExposureBiasText, -2, 3, "EV-0.7"},
        {"exposure bias zero", ExposureBiasText, 0, 3, "EV0.0"},
        {"exposure bias no denominator", ExposureBiasText, 0, 0, ""},
    };
    // The braces build the SignedRational from the case's numerator and denominator. The rule's
    // CP932 output is converted to UTF-8 so that the units in Japanese can be compared with the
    // literals, and the case name is printed on a failure.
    for (const RuleCase& c : cases)
        EXPECT_EQ(Cp932ToUtf8(c.Text({c.Numerator, c.Denominator})), c.Expected) << c.Name;
}

// The four rationals are the short and long focal lengths followed by the F-numbers at each end,
// joined as "short-long(mm)  Fa-Fb".
TEST(ValueRules, LensRange) {
    struct Case {
        std::array<SignedRational, 4> Values;
        const char* Expected;
    };
    // A zero denominator drops just that part of the text, so the dashes and neighbours remain.
    // For example, when both the long end and the first F-number are unknown, "18.0-" runs
    // straight into "F5.6". When the short end is unknown, the whole text is empty.
    const Case cases[] = {
        {{{{180, 10}, {550, 10}, {35, 10}, {56, 10}}}, "18.0-55.0(mm)  F3.5-F5.6"},
        {{{{180, 10}, {550, 10}, {35, 10}, {56, 0}}}, "18.0-55.0(mm)  F3.5-"},
        {{{{180, 10}, {550, 0}, {35, 0}, {56, 10}}}, "18.0-F5.6"},
        {{{{50, 1}, {0, 1}, {0, 0}, {0, 0}}}, "50.0-10.0(mm)"},  // a zero long end counts as 10
        {{{{180, 0}, {550, 10}, {35, 10}, {56, 10}}}, ""},
    };
    // Lens texts go through the same CP932 to UTF-8 conversion as the rational rules.
    for (const Case& c : cases) EXPECT_EQ(Cp932ToUtf8(LensRangeText(c.Values)), c.Expected);
}

// The subsampling pairs (2,1) and (2,2) get their YCbCr names, and any other pair is printed as
// "h,v". The colour codes 0 to 2 give one letter each, while 3 and 255 print their number, so the
// joined text is "RGB3255".
TEST(ValueRules, SubSamplingAndPlaneColours) {
    EXPECT_EQ(SubSamplingText(2, 1), "YCbCr 4:2:2");
    EXPECT_EQ(SubSamplingText(2, 2), "YCbCr 4:2:0");
    EXPECT_EQ(SubSamplingText(1, 1), "1,1");
    EXPECT_EQ(SubSamplingText(4, 65535), "4,65535");
    EXPECT_EQ(CfaColourText(0) + CfaColourText(1) + CfaColourText(2) + CfaColourText(3) + CfaColourText(255),
              "RGB3255");
}

}  // namespace
}  // namespace varnel
