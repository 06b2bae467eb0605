// Value rules of the directory entries: a number in, the item text out.
//
// Numerators and denominators are signed 32-bit, as stored values are read.
// A rule whose arithmetic fails (a division by zero, an overflow) gives the
// empty text.  Texts are CP932.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/reader.h"

namespace varnel {

// Plain forms.
std::string RationalText(SignedRational r) noexcept;           // "n/d"
std::string BitsPerPixelText(SignedRational r) noexcept;       // "n/d (bit/pixel)"

// RATIONAL rules.
std::string ExposureTimeText(SignedRational r) noexcept;       // "1/125秒", "3.33秒", "不明"
std::string FNumberText(SignedRational r) noexcept;            // "F2.8"
std::string ApexApertureText(SignedRational r) noexcept;       // 1.4142 ^ value, "F5.7"
std::string BrightnessText(SignedRational r) noexcept;         // "EV3.5", "不明"
std::string SubjectDistanceText(SignedRational r) noexcept;    // "1.50(m)", "無限遠", "不明"
std::string FocalLengthText(SignedRational r) noexcept;        // "7.20(mm)", "不明"
// Short and long focal lengths, then the apertures at those ends.
std::string LensRangeText(const std::array<SignedRational, 4>& r) noexcept;

// SRATIONAL rules.
std::string ShutterSpeedText(SignedRational r) noexcept;       // APEX value, "1/128秒", "2.00秒"
std::string SignedBrightnessText(SignedRational r) noexcept;   // "EV-1.0", "--"
std::string ExposureBiasText(SignedRational r) noexcept;       // "EV-0.7"

// SHORT rules.
std::string SubSamplingText(uint32_t horizontal, uint32_t vertical) noexcept;  // "YCbCr 4:2:2", "2,1"
std::string CfaColourText(uint8_t colour) noexcept;                             // "R", "G", "B", or decimal

}  // namespace varnel
