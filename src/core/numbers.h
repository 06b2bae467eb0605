// Number texts shared by the decoders.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

// The general form: up to 15 significant digits, no trailing zeros, "." as
// the decimal point; scientific ("1E-7", "1.5E20") when the magnitude is
// below 0.00001 or needs more than 15 integer digits.
std::string GeneralText(double value) noexcept;
// Fixed-point with the given number of decimals ("%.*f", rounded to nearest).
std::string FixedText(double value, int decimals) noexcept;
// Rounds to the nearest integer, ties to even.
int64_t RoundHalfEven(double value) noexcept;

// Appends a number without the cost of a format string: decimal ("%lld"),
// and upper-case hexadecimal of at least `width` digits ("%0*X").
void AppendDecimal(std::string& out, int64_t value);
void AppendHex(std::string& out, uint32_t value, int width);
// The name of a directory entry no table names: "Unknown (TTTT)type,count",
// the tag in four hexadecimal digits, type and count in decimal.
std::string UnknownEntryName(uint32_t tag, int64_t type, int64_t count);

}  // namespace varnel
