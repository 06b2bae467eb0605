#include "core/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace varnel {

namespace {
// Drops trailing zeros (and a trailing '.') of a plain decimal mantissa.
void TrimZeros(std::string& s) {
    if (s.find('.') == std::string::npos) return;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
}
}  // namespace

std::string GeneralText(double value) noexcept {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    char buf[64];
    double magnitude = std::fabs(value);
    // Round to 15 significant digits first, then decide the form from the
    // rounded exponent.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string sci(buf);
    size_t e = sci.find('e');
    int exponent = std::atoi(sci.c_str() + e + 1);
    if (magnitude < 0.00001 || exponent >= 15) {
        std::string mantissa = sci.substr(0, e);
        TrimZeros(mantissa);
        return mantissa + "E" + std::to_string(exponent);
    }
    int decimals = 14 - exponent;
    if (decimals < 0) decimals = 0;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s(buf);
    TrimZeros(s);
    if (s == "-0") s = "0";
    return s;
}

std::string FixedText(double value, int decimals) noexcept {
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;
    if (!std::isfinite(value)) return GeneralText(value);
    // The exact decimal expansion of the double (glibc prints it exactly),
    // rounded by hand: a tie rounds away from zero, as the usual desktop
    // number formatting does ("%.1f" of 2.25 gives 2.3).
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 40, std::fabs(value));
    std::string digits(buf);
    size_t point = digits.find('.');
    size_t keep = point + 1 + static_cast<size_t>(decimals);
    bool roundUp = digits[keep] >= '5';
    digits.resize(decimals == 0 ? point : keep);
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '.') continue;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    bool zero = digits.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !zero) digits.insert(digits.begin(), '-');
    return digits;
}

int64_t RoundHalfEven(double value) noexcept {
    if (!std::isfinite(value)) return 0;
    if (value >= 9.2e18) return INT64_MAX;
    if (value <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(std::nearbyint(value));  // default rounding mode: ties to even
}

}  // namespace varnel
