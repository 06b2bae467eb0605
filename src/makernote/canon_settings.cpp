// Canon settings arrays and custom functions: the rules that turn one array
// value into an item text.  The labels and value tables are data, in
// canon_settings_tables.cpp.
#include "makernote/canon_settings.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "makernote/canon_settings_tables.h"

namespace varnel {

namespace {

using namespace canon_settings;

constexpr int32_t kFunctionTitleKey = kCanonFunctionTitleKey;
constexpr int32_t kFunctionKeyBase = kCanonFunctionTitleKey + 1;
constexpr uint16_t kNoStep = 0x7FFF;
constexpr uint16_t kManualTemperature = 9;

// A listed value gives its text, or nothing when the value makes no item; a
// value not listed gives "Unknown (v)".
std::optional<std::string> TableText(std::span<const ValueText> table, unsigned value) noexcept {
    const ValueText* hit = FindValue(table, value);
    if (hit == nullptr) return UnknownText(value);
    if (hit->Text == nullptr) return std::nullopt;
    return Sj(hit->Text);
}

// 0 is the standard setting; others are signed steps shown with their sign.
std::optional<std::string> SignedStepText(uint16_t value) noexcept {
    if (value == 0) return Sj("標準");
    if (value == kNoStep) return std::nullopt;
    const int step = static_cast<int16_t>(value);
    return Fmt(step > 0 ? "+%d" : "%d", step);
}

// What one call over one array remembers between indexes.
struct ArrayState {
    TMakerResult& Result;
    uint16_t Remembered = 0;
};

// Divides the focal lengths of indexes 23 and 24 by the unit count; with no
// unit count they stay as stored and the text names the count.
std::string LensRangeText(TMakerResult& r, uint16_t units) noexcept {
    if (units == 0)
        return GeneralText(r.LensShortFocal) + "-" + GeneralText(r.LensLongFocal) + Fmt(" Unit:%u(mm)", units);
    r.LensShortFocal /= units;
    r.LensLongFocal /= units;
    if (r.LensShortFocal != r.LensLongFocal)
        return GeneralText(r.LensShortFocal) + "-" + GeneralText(r.LensLongFocal) + "(mm)";
    return GeneralText(r.LensShortFocal) + "(mm)";
}

// The text of the value at one named index, or nothing when no item is made.
std::optional<std::string> IndexText(const IndexRow& row, uint16_t value, ArrayState& state) noexcept {
    switch (row.How) {
        case Rule::Table: return TableText(row.Values, value);
        case Rule::SignedStep: return SignedStepText(value);
        case Rule::Decimal: return Fmt("%u", value);
        case Rule::LongFocal: state.Result.LensLongFocal = value; return std::nullopt;
        case Rule::ShortFocal: state.Result.LensShortFocal = value; return std::nullopt;
        case Rule::LensRange: return LensRangeText(state.Result, value);
        case Rule::Remember: state.Remembered = value; return std::nullopt;
        case Rule::KelvinIfManual:
            if (state.Remembered != kManualTemperature) return std::nullopt;
            return Fmt("%uK", value);
    }
    return std::nullopt;
}

// The 16-bit value at `index` of the bytes read; a missing byte reads as 0.
uint16_t ValueAt(std::string_view bytes, size_t index, bool intel) noexcept {
    const size_t at = index * 2;
    const auto byte = [&](size_t i) -> unsigned { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u; };
    const unsigned first = byte(at), second = byte(at + 1);
    return static_cast<uint16_t>(intel ? first | second << 8 : first << 8 | second);
}

bool IsD30OrD60(const std::string& modelText) noexcept {
    return modelText.find("EOSD60") != std::string::npos || modelText.find("EOSD30") != std::string::npos;
}

}  // namespace

void DecodeCanonSettings(Reader& f, bool intel, TMakerResult& result, int32_t count, int32_t key,
                         int32_t position) {
    f.Seek(position);
    // A count beyond the end of the file is cut to the values the file holds.
    const int64_t held = (f.Remaining() + 1) / 2;
    const size_t n = static_cast<size_t>(std::clamp<int64_t>(count, 0, held));
    const std::string_view bytes = f.Take(static_cast<int64_t>(n) * 2);

    std::string raw;
    raw.reserve(n * 5);
    for (size_t i = 0; i < n; ++i) raw += Fmt("%.4X ", ValueAt(bytes, i, intel));
    AddItem(result, "Unknown (" + Fmt("%.4X", static_cast<uint32_t>(key - 0x80000)) + ")", std::move(raw), key);

    ArrayState state{result};
    const int32_t itemBase = ItemKeyBase(key);
    for (const IndexRow& row : RowsFor(key)) {
        if (row.Index >= n) break;
        std::optional<std::string> text = IndexText(row, ValueAt(bytes, row.Index, intel), state);
        if (text && *row.Label != '\0') AddItem(result, Sj(row.Label), std::move(*text), itemBase + row.Index);
    }
}

void DecodeCanonCustomFunctions(Reader& f, bool intel, const std::string& modelText, TMakerResult& result,
                                int32_t count, int32_t position) {
    f.Seek(static_cast<int64_t>(position) + 2);  // past the length word
    const bool d30 = IsD30OrD60(modelText);
    AddItem(result, Sj("▽カスタムファンクション"), d30 ? "EOS D30/60 Format" : "", kFunctionTitleKey);

    unsigned previous = 0;
    for (int32_t i = 0; i < count && !f.AtEnd() && result.Count < kMaxItems; ++i) {
        const unsigned first = ReadByte(f), second = ReadByte(f);
        const unsigned number = intel ? second : first;
        const unsigned setting = intel ? first : second;
        if (number < previous) break;
        previous = number;
        const int32_t itemKey = kFunctionKeyBase + static_cast<int32_t>(number);
        if (!d30) {
            AddItem(result, Fmt("Fn.%u", number), Fmt("%u", setting), itemKey);
        } else if (const FunctionRow* fn = FindFunction(number)) {
            AddItem(result, Sj(fn->Label), TableText(fn->Settings, setting).value_or(""), itemKey);
        }
    }
}

}  // namespace varnel
