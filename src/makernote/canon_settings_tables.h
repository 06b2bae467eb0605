// The tables of the Canon settings arrays and custom functions: for each
// array index its label and value rule, for each custom function its label
// and setting texts.  Labels and texts are UTF-8 here and pass through Sj()
// when an item is made.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "makernote/settings_array.h"

namespace varnel::canon_settings {


// The rules of the Canon arrays beyond the shared table, decimal and
// remembering rules.
// 0 "標準", 0x7FFF no item, otherwise a signed step with "+".
std::optional<std::string> CanonSignedStep(const SettingsRow& row, uint32_t value, SettingsState& state) noexcept;
// No item; the lens's long focal length in focal-plane units.
std::optional<std::string> CanonLongFocal(const SettingsRow& row, uint32_t value, SettingsState& state) noexcept;
// No item; the lens's short focal length in focal-plane units.
std::optional<std::string> CanonShortFocal(const SettingsRow& row, uint32_t value, SettingsState& state) noexcept;
// The unit count that turns the two focal lengths into millimetres.
std::optional<std::string> CanonLensRange(const SettingsRow& row, uint32_t value, SettingsState& state) noexcept;
// The value + "K", only when the remembered value is 9 (manual temperature).
std::optional<std::string> CanonKelvinIfManual(const SettingsRow& row, uint32_t value,
                                               SettingsState& state) noexcept;

// The lens type named (index 22), chosen among the lenses of its code by the
// focal range of indexes 23 to 25.
std::optional<std::string> CanonLensName(const SettingsRow& row, uint32_t value, SettingsState& state) noexcept;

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
// other key.  With `extended` the camera settings also name the lens and the
// newer indexes.
std::span<const SettingsRow> RowsFor(int32_t key, bool extended = false) noexcept;
// The item key prefix of the array with the given key (0 for any other key).
int32_t ItemKeyBase(int32_t key) noexcept;
// The EOS D30/D60 custom functions, sorted by number.
std::span<const FunctionRow> D30Functions() noexcept;
// The function of the given number, or null.
const FunctionRow* FindFunction(unsigned number) noexcept;

}  // namespace varnel::canon_settings
