// The tables of the Canon settings arrays and custom functions: for each
// array index its label and value rule, for each custom function its label
// and setting texts.  Labels and texts are UTF-8 here and pass through Sj()
// when an item is made.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace varnel::canon_settings {

// One value and its text; a null text means that the value makes no item.
struct ValueText {
    uint16_t Value = 0;
    const char* Text = nullptr;
};

// How the value at one index becomes a text.
enum class Rule : uint8_t {
    Table,           // the value table; a value not listed gives "Unknown (v)"
    SignedStep,      // 0 "標準", 0x7FFF no item, otherwise signed with "+"
    Decimal,         // the value in decimal
    LongFocal,       // no item; the lens's long focal length in focal-plane units
    ShortFocal,      // no item; the lens's short focal length in focal-plane units
    LensRange,       // the unit count that turns the two lengths into millimetres
    Remember,        // no item; keeps the value for a later index
    KelvinIfManual,  // the value + "K", only when the remembered value is 9
};

// One named index of a settings array.
struct IndexRow {
    uint16_t Index = 0;
    const char* Label = "";
    Rule How = Rule::Table;
    std::span<const ValueText> Values{};
};

// One custom function of the EOS D30/D60.
struct FunctionRow {
    uint8_t Number = 0;
    const char* Label = "";
    std::span<const ValueText> Settings{};
};

// The array keys as the maker-note walk hands them in.
inline constexpr int32_t kCameraSettingsKey = 0x80001;
inline constexpr int32_t kShotInfoKey = 0x80004;
inline constexpr int32_t kProcessingKey = 0x800A0;

// The rows of the array with the given key, sorted by index; empty for any
// other key.
std::span<const IndexRow> RowsFor(int32_t key) noexcept;
// The item key prefix of the array with the given key (0 for any other key).
int32_t ItemKeyBase(int32_t key) noexcept;
// The EOS D30/D60 custom functions, sorted by number.
std::span<const FunctionRow> D30Functions() noexcept;
// The function of the given number, or null.
const FunctionRow* FindFunction(unsigned number) noexcept;
// The entry of `value` in a sorted value table, or null when it is not listed.
const ValueText* FindValue(std::span<const ValueText> table, unsigned value) noexcept;

}  // namespace varnel::canon_settings
