/*
 * Turns one rational from a TIFF or Exif entry into display text: a plain fraction, seconds,
 * F-numbers, EV values, distances and focal lengths, plus helpers for a subsampling pair and a CFA
 * colour code. Each rule divides through Quotient, which refuses a zero denominator, and each rule
 * then picks its own result for that case: an empty text, an unknown text or "--". The APEX rules
 * raise a base to the quotient, and Writable or an explicit limit turns an overflowing power into
 * an empty text. Texts with Japanese units are passed through Sj.
 */
#include "exif/value_format.h"

#include <cfloat>
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/reader.h"
#include "core/text.h"

namespace varnel {

namespace {

using Real = long double;

// The quotient of a rational; nullopt for a zero denominator.
std::optional<Real> Quotient(SignedRational r) noexcept {
    // Divides in long double. The result is not range-checked here; callers that exponentiate it
    // pass the power through Writable.
    if (r.Denominator == 0) return std::nullopt;
    return static_cast<Real>(r.Numerator) / static_cast<Real>(r.Denominator);
}

// A computed value that can still be written; nullopt when it overflowed.
std::optional<double> Writable(Real v) noexcept {
    // A long double can exceed the range of double. For example, 1.4142 raised to the 3000th power
    // is finite as a long double but would not fit in a double.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<Real>(DBL_MAX)) return std::nullopt;
    return static_cast<double>(v);
}

// The APEX aperture base: the extended-precision value nearest to 1.4142
// (deliberately not the square root of two).
constexpr Real kApertureBase = 1.4142L;

}  // namespace

// Does not reduce the fraction: {-3, 2} gives "-3/2" and {10, 20} gives "10/20".
std::string RationalText(SignedRational r) noexcept {
    std::string text;
    AppendDecimal(text, r.Numerator);
    text += '/';
    AppendDecimal(text, r.Denominator);
    return text;
}

std::string BitsPerPixelText(SignedRational r) noexcept {
    return RationalText(r) + " (bit/pixel)";
}

// A denominator of -1 is treated as unknown, like zero. For t at least 1, two decimals are shown:
// 5/2 gives "2.50" with the seconds unit. Below 1, the reciprocal is shown: 10/1250 gives 125 and
// "1/125", while 3/1000 gives 333.33 and "1/333.3".
std::string ExposureTimeText(SignedRational r) noexcept {
    if (r.Denominator == 0 || r.Denominator == -1) return Sj("不明");
    Real t = *Quotient(r);
    if (t >= 1) return FixedText(static_cast<double>(t), 2) + Sj("秒");
    if (r.Numerator == 0) return {};
    // Computed from the original integers rather than as 1/t.
    Real reciprocal = static_cast<Real>(r.Denominator) / static_cast<Real>(r.Numerator);
    if (reciprocal == std::floor(reciprocal))
        return Fmt("1/%lld", static_cast<long long>(reciprocal)) + Sj("秒");
    return std::string("1/").append(FixedText(static_cast<double>(reciprocal), 1)).append(Sj("秒"));
}

std::string FNumberText(SignedRational r) noexcept {
    auto q = Quotient(r);
    if (!q) return {};
    return std::string("F").append(FixedText(static_cast<double>(*q), 1));
}

// The F-number is kApertureBase raised to the APEX value. For example, 4/1 gives about 4.0, shown
// as "F4.0". A power that overflows gives an empty text.
std::string ApexApertureText(SignedRational r) noexcept {
    auto q = Quotient(r);
    if (!q) return {};
    auto v = Writable(std::pow(kApertureBase, *q));
    if (!v) return {};
    return std::string("F").append(FixedText(*v, 1));
}

std::string BrightnessText(SignedRational r) noexcept {
    // Like ExposureTimeText, this treats a denominator of -1 as unknown before dividing, so the
    // dereference below always has a value.
    if (r.Denominator == 0 || r.Denominator == -1) return Sj("不明");
    return std::string("EV").append(FixedText(static_cast<double>(*Quotient(r)), 1));
}

std::string SubjectDistanceText(SignedRational r) noexcept {
    // A zero denominator gives the unknown text, and -1 gives the infinity text. Otherwise, for
    // example, 350/100 gives "3.50(m)".
    if (r.Denominator == 0) return Sj("不明");
    if (r.Denominator == -1) return Sj("無限遠");
    return FixedText(static_cast<double>(*Quotient(r)), 2) + "(m)";
}

std::string FocalLengthText(SignedRational r) noexcept {
    auto q = Quotient(r);
    if (!q) return Sj("不明");
    return FixedText(static_cast<double>(*q), 2) + "(mm)";
}

// Reads shortest and longest focal length, then two F-numbers. For example, {18/1, 55/1, 35/10,
// 56/10} gives "18.0-55.0(mm)  F3.5-F5.6". Only a failed first value empties the whole text; a
// later part that fails is simply left out.
std::string LensRangeText(const std::array<SignedRational, 4>& r) noexcept {
    auto shortest = Quotient(r[0]);
    if (!shortest) return {};
    std::string text = FixedText(static_cast<double>(*shortest), 1) + "-";
    SignedRational longest = r[1];
    if (longest.Numerator == 0) longest.Numerator = 10;
    if (auto q = Quotient(longest)) text += FixedText(static_cast<double>(*q), 1) + "(mm)";
    if (auto q = Quotient(r[2])) text.append("  F").append(FixedText(static_cast<double>(*q), 1)).append("-");
    if (auto q = Quotient(r[3])) text.append("F").append(FixedText(static_cast<double>(*q), 1));
    return text;
}

// A positive APEX value gives 1/2^v, rounded half to even: 8/1 gives 256 and "1/256". Zero or a
// negative value gives whole seconds: -1/1 gives 2 and "2.00".
std::string ShutterSpeedText(SignedRational r) noexcept {
    auto v = Quotient(r);
    if (!v) return {};
    if (*v > 0) {
        Real speed = std::pow(2.0L, *v);
        // Beyond what a 64-bit integer holds the rounding itself fails.
        if (!std::isfinite(speed) || speed >= 9.2e18L) return {};
        return Fmt("1/%lld", static_cast<long long>(RoundHalfEven(static_cast<double>(speed)))) + Sj("秒");
    }
    auto seconds = Writable(std::pow(2.0L, -*v));
    if (!seconds) return {};
    return FixedText(*seconds, 2) + Sj("秒");
}

// A zero denominator gives "--", whereas ExposureBiasText returns an empty text for the same case.
std::string SignedBrightnessText(SignedRational r) noexcept {
    auto q = Quotient(r);
    if (!q) return "--";
    return std::string("EV").append(FixedText(static_cast<double>(*q), 1));
}

std::string ExposureBiasText(SignedRational r) noexcept {
    auto q = Quotient(r);
    if (!q) return {};
    return std::string("EV").append(FixedText(static_cast<double>(*q), 1));
}

// Only (2, 1) and (2, 2) have names; any other pair is printed as it is, for example (1, 1) gives
// "1,1".
std::string SubSamplingText(uint32_t horizontal, uint32_t vertical) noexcept {
    if (horizontal == 2 && vertical == 1) return "YCbCr 4:2:2";
    if (horizontal == 2 && vertical == 2) return "YCbCr 4:2:0";
    return Fmt("%u,%u", horizontal, vertical);
}

// Codes 0, 1 and 2 map to R, G and B; any other code is printed as its number, for example 3 gives
// "3".
std::string CfaColourText(uint8_t colour) noexcept {
    static constexpr const char* kColours[] = {"R", "G", "B"};
    if (colour < 3) return kColours[colour];
    return Fmt("%u", colour);
}

}  // namespace varnel
