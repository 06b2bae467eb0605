// The vocabulary of TIFF and Exif directories: the label of every known tag
// and the texts of the coded SHORT values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace varnel
