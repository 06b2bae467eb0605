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

}  // namespace varnel
