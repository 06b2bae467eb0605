// Canon settings arrays and custom functions: the rules that turn one array
// value into an item text.  The labels and value tables are data, in
// canon_settings_tables.cpp.
#include "makernote/canon_settings.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "makernote/canon_names.h"
#include "makernote/canon_settings_tables.h"
#include "makernote/lens_names.h"
#include "makernote/registry.h"

namespace varnel {

namespace {

using namespace canon_settings;

constexpr int32_t kFunctionTitleKey = kCanonFunctionTitleKey;
// Function n gets key kCanonFunctionTitleKey + 1 + n. Function 15 is therefore 0x90F010, still
// below kCanonFunctionLastKey.
constexpr int32_t kFunctionKeyBase = kCanonFunctionTitleKey + 1;
// The stored value for which CanonSignedStep returns no text.
constexpr uint16_t kNoStep = 0x7FFF;
// The processing value, remembered from index 8, that lets index 9 print a temperature.
constexpr uint16_t kManualTemperature = 9;

// The caption of an array's own row in the extended vocabulary.
std::string ArrayCaption(int32_t key) {
    switch (key) {
    case kCameraSettingsKey: return Sj("カメラ設定");
    case kShotInfoKey: return Sj("撮影情報");
    case kProcessingKey: return Sj("処理情報");
    // Keys not listed show the four hex digits above 0x80000: key 0x80010 gives Unknown (0010).
    default: return "Unknown (" + Fmt("%.4X", static_cast<uint32_t>(key - 0x80000)) + ")";
    }
}

bool IsD30OrD60(const std::string& modelText) noexcept {
    // Matches anywhere in the text, so a longer model string that contains EOSD60 still counts.
    return modelText.find("EOSD60") != std::string::npos || modelText.find("EOSD30") != std::string::npos;
}

}  // namespace

namespace canon_settings {

std::optional<std::string> CanonSignedStep(const SettingsRow&, uint32_t value, SettingsState&) noexcept {
    // Zero is named as the standard setting before any sign test. Only the low 16 bits count:
    // 0xFFFF becomes -1 and prints as -1, 2 prints as +2, and 0x7FFF gives no text.
    if (value == 0) return Sj("標準");
    if (value == kNoStep) return std::nullopt;
    const int step = static_cast<int16_t>(value);
    return Fmt(step > 0 ? "+%d" : "%d", step);
}

std::optional<std::string> CanonLongFocal(const SettingsRow&, uint32_t value, SettingsState& state) noexcept {
    // Stored in the shared result for CanonLensRange at index 25. It produces no text of its own.
    state.Result.LensLongFocal = value;
    return std::nullopt;
}

std::optional<std::string> CanonShortFocal(const SettingsRow&, uint32_t value, SettingsState& state) noexcept {
    state.Result.LensShortFocal = value;
    return std::nullopt;
}

// Divides the focal lengths by the unit count; with no unit count they stay
// as stored and the text names the count.
std::optional<std::string> CanonLensRange(const SettingsRow&, uint32_t units, SettingsState& state) noexcept {
    TMakerResult& r = state.Result;
    // With zero units nothing is divided, and the stored ends are shown followed by Unit:0(mm).
    if (units == 0)
        return GeneralText(r.LensShortFocal) + "-" + GeneralText(r.LensLongFocal) + Fmt(" Unit:%u(mm)", units);
    // Dividing overwrites the shared result fields. Stored ends of 180 and 550 with 10 units
    // become 18 and 55 and are shown as a range; equal ends print a single value.
    r.LensShortFocal /= units;
    r.LensLongFocal /= units;
    if (r.LensShortFocal != r.LensLongFocal)
        return GeneralText(r.LensShortFocal) + "-" + GeneralText(r.LensLongFocal) + "(mm)";
    return GeneralText(r.LensShortFocal) + "(mm)";
}

std::optional<std::string> CanonLensName(const SettingsRow&, uint32_t value, SettingsState& state) noexcept {
    if (value == 0) return std::nullopt;  // not recorded here (some bodies keep it elsewhere)
    const ValueText* lens = FindValue(CanonLensNames(), value);
    if (lens == nullptr) return Fmt("Unknown (%u)", value);
    // Reads indexes 23 to 25 straight from the raw values, not from the result fields, so it does
    // not depend on those rows having run. Long 550, short 180 and units 10 give 18.0 and 55.0.
    // With fewer than 26 values, or zero units, both stay 0. ChooseLens uses them to pick among
    // the lens text's candidates.
    const std::span<const uint32_t> v = state.Values;
    double shortFocal = 0, longFocal = 0;
    if (v.size() > 25 && v[25] != 0) {
        shortFocal = static_cast<double>(v[24]) / v[25];
        longFocal = static_cast<double>(v[23]) / v[25];
    }
    return Sj(ChooseLens(lens->Text, shortFocal, longFocal));
}

std::optional<std::string> CanonKelvinIfManual(const SettingsRow&, uint32_t value, SettingsState& state) noexcept {
    // Remembered is set by the SettingsRemember row at processing index 8. Only the value 9 there
    // makes a temperature appear, e.g. 5200 gives 5200K.
    if (state.Remembered != kManualTemperature) return std::nullopt;
    return Fmt("%uK", value);
}

}  // namespace canon_settings

void DecodeCanonSettings(Reader& f, bool intel, TMakerResult& result, int32_t count, int32_t key,
                         int32_t position) {
    // The row span and the item key base both come from key. An unknown key gives no rows, so only
    // the raw item is added.
    const SettingsLayout layout{2, false, ItemKeyBase(key), RowsFor(key, ExtendedVocabulary())};
    const std::vector<uint32_t> values = ReadSettings(f, intel, layout, position, count);

    // The raw item is each value as four hex digits plus a space, hence five characters reserved
    // per value. Values 1 and 0x1F give "0001 001F ".
    std::string raw;
    raw.reserve(values.size() * 5);
    for (uint32_t v : values) {
        AppendHex(raw, v, 4);
        raw += ' ';
    }
    // Without the extended vocabulary, even the known arrays get the Unknown caption.
    std::string name = ExtendedVocabulary() ? ArrayCaption(key)
                                            : "Unknown (" + Fmt("%.4X", static_cast<uint32_t>(key - 0x80000)) + ")";
    AddItem(result, std::move(name), std::move(raw), key);

    // count * 2 is the array's size in bytes. It is widened to 64 bits before multiplying, so a
    // large count cannot overflow.
    SettingsState state{result, int64_t{count} * 2};
    ListSettings(layout, values, state);
}

void DecodeCanonCustomFunctions(Reader& f, bool intel, const std::string& modelText, TMakerResult& result,
                                int32_t count, int32_t position) {
    f.Seek(static_cast<int64_t>(position) + 2);  // past the length word
    const bool d30 = IsD30OrD60(modelText);
    AddItem(result, Sj("▽カスタムファンクション"), d30 ? "EOS D30/60 Format" : "", kFunctionTitleKey);

    unsigned previous = 0;
    // Stops at the end of the file, or once the result holds kMaxItems items, even if words
    // remain.
    for (int32_t i = 0; i < count && !f.AtEnd() && result.Count < kMaxItems; ++i) {
        const unsigned first = ReadByte(f), second = ReadByte(f);
        // The word is read one byte at a time. Its high byte is the function number and its low
        // byte the setting, so in Intel order the bytes 01 05 mean function 5 set to 1.
        const unsigned number = intel ? second : first;
        const unsigned setting = intel ? first : second;
        // Function numbers must not decrease. The first smaller number ends the list, while a
        // repeated number is still listed.
        if (number < previous) break;
        previous = number;
        const int32_t itemKey = kFunctionKeyBase + static_cast<int32_t>(number);
        // Other models get generic Fn.n items with the setting in decimal. D30/D60 get the table
        // label, or an empty text for a setting missing from its table, and no item for a number
        // FindFunction does not know.
        if (!d30) {
            AddItem(result, Fmt("Fn.%u", number), Fmt("%u", setting), itemKey);
        } else if (const FunctionRow* fn = FindFunction(number)) {
            AddItem(result, Sj(fn->Label), ValueTableItem(fn->Settings, setting).value_or(""), itemKey);
        }
    }
}

}  // namespace varnel
