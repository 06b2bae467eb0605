#include "core/numbers.h"

#include <charconv>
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
    // rounded exponent.  (to_chars with a precision writes what "%.14e" and
    // "%.*f" write, without parsing a format.)
    std::string sci(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14).ptr);
    size_t e = sci.find('e');
    int exponent = std::atoi(sci.c_str() + e + 1);
    if (magnitude < 0.00001 || exponent >= 15) {
        std::string mantissa = sci.substr(0, e);
        TrimZeros(mantissa);
        return mantissa + "E" + std::to_string(exponent);
    }
    int decimals = 14 - exponent;
    if (decimals < 0) decimals = 0;
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals).ptr);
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
    std::string digits(buf, std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals + 40).ptr);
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

void AppendDecimal(std::string& out, int64_t value) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void AppendHex(std::string& out, uint32_t value, int width) {
    char buf[8];
    char* end = std::to_chars(buf, buf + sizeof buf, value, 16).ptr;
    for (int pad = width - static_cast<int>(end - buf); pad > 0; --pad) out.push_back('0');
    for (const char* c = buf; c != end; ++c) out.push_back(*c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c);
}

std::string UnknownEntryName(uint32_t tag, int64_t type, int64_t count) {
    std::string name = "Unknown (";
    AppendHex(name, tag, 4);
    name += ')';
    AppendDecimal(name, type);
    name += ',';
    AppendDecimal(name, count);
    return name;
}

}  // namespace varnel
