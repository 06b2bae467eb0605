// HP PhotoSmart notes (code 51, "IIII" and the layout 4 or 6): a
// little-endian record of fixed fields, kept as its bytes by recognition.
// Read only with the extended vocabulary.
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

enum class Field : uint8_t { Tenths, Microseconds, Text, Decimal, Serial };

struct HpField {
    uint16_t Offset;
    uint8_t Size;
    Field Kind;
    std::string_view Label;  // UTF-8
};

// The PhotoSmart M627 (layout 4) and the M425, M525 and M527 (layout 6).
constexpr HpField kLayout4[] = {
    {0x0C, 2, Field::Tenths, "開放F値"},
    {0x10, 4, Field::Microseconds, "露出時間"},
    {0x14, 20, Field::Text, "撮影日時"},
    {0x34, 2, Field::Decimal, "ISO感度"},
    {0x5C, 26, Field::Serial, "シリアル番号"},
};
constexpr HpField kLayout6[] = {
    {0x0C, 2, Field::Tenths, "F値"},
    {0x10, 4, Field::Microseconds, "露出時間"},
    {0x14, 20, Field::Text, "撮影日時"},
    {0x34, 2, Field::Decimal, "ISO感度"},
    {0x58, 26, Field::Serial, "シリアル番号"},
};
static_assert(StrictlyAscending(kLayout4, &HpField::Offset) && StrictlyAscending(kLayout6, &HpField::Offset));

// The registry's view of both layouts, keyed by offset; the serial number
// is a key row.
constexpr NoteTag kHpKeys[] = {
    {0x0C, "F値", 0, nullptr, true},      {0x10, "露出時間", 0, nullptr, true}, {0x14, "撮影日時", 0, nullptr, true},
    {0x34, "ISO感度", 0, nullptr, true}, {0x58, "シリアル番号"},                {0x5C, "シリアル番号"},
};
static_assert(StrictlyAscending(kHpKeys, &NoteTag::Tag));

uint32_t LittleEndian(std::string_view b) {
    uint32_t v = 0;
    for (size_t i = b.size(); i-- > 0;) v = v << 8 | static_cast<uint8_t>(b[i]);
    return v;
}

// The text of a field; nothing for a serial number without its prefix.
std::optional<std::string> FieldText(const HpField& f, std::string_view b) {
    switch (f.Kind) {
    case Field::Tenths: return Fmt("F%.1f", LittleEndian(b) / 10.0);
    case Field::Microseconds: return ExposureSecondsText(LittleEndian(b) / 1e6);
    case Field::Text: return std::string(BeforeNul(b));
    case Field::Decimal: return std::to_string(LittleEndian(b));
    case Field::Serial: {
        constexpr std::string_view kPrefix = "SERIAL NUMBER:";
        const std::string_view text = BeforeNul(b);
        if (!text.starts_with(kPrefix)) return std::nullopt;
        return std::string(text.substr(kPrefix.size()));
    }
    }
    return std::nullopt;
}

}  // namespace

void DecodeHpNote(const std::string& note, TMakerResult& result) {
    ClearDecoderFields(result);
    if (note.size() < 6) return;
    const std::span<const HpField> fields = note[4] == 4 ? std::span<const HpField>(kLayout4) : kLayout6;
    const int32_t prefix = maker::Hp << 16;
    for (const HpField& f : fields) {
        if (f.Offset + size_t{f.Size} > note.size()) break;
        const std::optional<std::string> text = FieldText(f, std::string_view(note).substr(f.Offset, f.Size));
        if (text) AddItem(result, Sj(f.Label), *text, prefix + f.Offset);
    }
}

std::span<const NoteTag> HpNoteTags() noexcept { return kHpKeys; }

}  // namespace varnel
