// The vocabulary of TIFF and Exif directories, one row a tag: its label, its
// row kinds, the texts of its coded SHORT values and its rational rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exif/value_format.h"

namespace varnel {

// The label of a directory entry (CP932).  Tags outside the dictionary get
// "Unknown (TTTT)type,count" with the tag in four upper-case hex digits.
std::string TagLabel(uint16_t tag, int type, int32_t count);

// True when the tag's SHORT values are looked up in a value table.
bool HasValueTable(uint16_t tag) noexcept;

// The text (CP932) of a coded SHORT value; "Unknown (value)" when the tag
// has no table or the value is not in it.
std::string TagValueText(uint16_t tag, uint32_t value);

// Number of tags in the label dictionary (for consistency checks).
size_t TagLabelCount() noexcept;

// The rule of a tag's RATIONAL (isSigned false) or SRATIONAL value, or
// nullptr when the value list is shown as it stands.
using RationalRule = std::string (*)(SignedRational) noexcept;
RationalRule RationalRuleOf(uint16_t tag, bool isSigned) noexcept;

// The row kind (kBasic, kKey or kSecondary) of a tag's item in the main
// section and in the Exif section.
int MainRowKind(int32_t tag) noexcept;
int ExifRowKind(int32_t tag) noexcept;

}  // namespace varnel
