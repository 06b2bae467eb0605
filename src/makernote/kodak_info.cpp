// The Kodak "KDK INFO" note (code 42): a record of fixed fields, big-endian,
// after the eight bytes of its header, as the EasyShare and DX cameras write
// it.  Read only with the extended vocabulary.
#include <array>
#include <cmath>
#include <string_view>

#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "core/value_table.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

constexpr size_t kHeader = 8;  // "KDK INFO"

constexpr ValueText kQuality[] = {{1, "ファイン"}, {2, "ノーマル"}};
constexpr ValueText kExposureMode[] = {{0, "オート"}, {8, "絞り優先"}};
constexpr ValueText kMetering[] = {{0, "分割測光"}, {1, "中央重点平均測光"}, {2, "スポット測光"}};
constexpr ValueText kFocusMode[] = {{0, "ノーマル"}, {2, "マクロ"}};
constexpr ValueText kWhiteBalance[] = {{0, "オート"}, {2, "電球"}, {3, "晴天"}};
// Models write the flash mode in one of two codings.
constexpr ValueText kFlashMode[] = {
    {0x00, "オート"},   {0x01, "強制発光"}, {0x02, "発光禁止"},
    {0x03, "赤目軽減"}, {0x10, "強制発光"}, {0x20, "発光禁止"},
};
constexpr ValueText kNoYes[] = {{0, "いいえ"}, {1, "はい"}};
// Models write the colour mode in one of three codings.
constexpr ValueText kColourMode[] = {
    {0x0001, "白黒"},       {0x0002, "セピア"},       {0x0003, "白黒(黄フィルター)"},
    {0x0004, "白黒(赤フィルター)"}, {0x0020, "彩度強調"}, {0x0040, "ニュートラル"},
    {0x0100, "彩度強調"},   {0x0200, "ニュートラル"}, {0x2000, "白黒"},
    {0x4000, "セピア"},
};
static_assert(ValuesAscending(kQuality) && ValuesAscending(kExposureMode) && ValuesAscending(kMetering) &&
              ValuesAscending(kFocusMode) && ValuesAscending(kWhiteBalance) && ValuesAscending(kFlashMode) &&
              ValuesAscending(kNoYes) && ValuesAscending(kColourMode));

struct KodakField;
// The text of a field from its bytes (big-endian, as many as the field has).
using FieldRule = std::string (*)(const KodakField& field, std::string_view bytes);

// One field: where it lies after the header, its TIFF type and count (for
// its size and the name of an unlabelled field), label and rule.
struct KodakField {
    uint16_t Offset;
    uint8_t Type;   // 1 BYTE, 2 ASCII, 3 SHORT, 4 LONG, 6 SBYTE, 8 SSHORT
    uint8_t Count;
    std::string_view Label;  // UTF-8; empty: not known, listed as "Unknown"
    FieldRule Rule;
    std::span<const ValueText> Values{};
    bool Secondary = true;
};

size_t TypeBytes(uint8_t type) { return type == 3 || type == 8 ? 2 : type == 4 ? 4 : 1; }

uint32_t Unsigned(std::string_view b, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

int32_t Number(const KodakField& f, std::string_view b) {
    const uint32_t v = Unsigned(b, 0, TypeBytes(f.Type));
    if (f.Type == 6) return static_cast<int8_t>(v);
    if (f.Type == 8) return static_cast<int16_t>(v);
    return static_cast<int32_t>(v);
}

std::string Decimal(const KodakField& f, std::string_view b) { return std::to_string(Number(f, b)); }
std::string Table(const KodakField& f, std::string_view b) { return ValueTableText(f.Values, Number(f, b)); }
std::string Text(const KodakField&, std::string_view b) { return std::string(BeforeNul(b)); }

std::string MonthDay(const KodakField&, std::string_view b) {
    return Fmt("%02u:%02u", Unsigned(b, 0, 1), Unsigned(b, 1, 1));
}

std::string TimeOfDay(const KodakField&, std::string_view b) {
    return Fmt("%02u:%02u:%02u.%02u", Unsigned(b, 0, 1), Unsigned(b, 1, 1), Unsigned(b, 2, 1), Unsigned(b, 3, 1));
}

// Hundredths of an f-number.
std::string Aperture(const KodakField& f, std::string_view b) {
    return Fmt("F%s", FixedText(Number(f, b) / 100.0, 2).c_str());
}

// Units of 10 microseconds.
std::string ExposureTime(const KodakField& f, std::string_view b) {
    return ExposureSecondsText(static_cast<uint32_t>(Number(f, b)) / 1e5);
}

// Thousandths of a step.
std::string Compensation(const KodakField& f, std::string_view b) {
    const int32_t v = Number(f, b);
    return Fmt("EV%s%s", v > 0 ? "+" : "", FixedText(v / 1000.0, 1).c_str());
}

// Hundredths of a ratio.
std::string Zoom(const KodakField& f, std::string_view b) { return FixedText(Number(f, b) / 100.0, 2) + Sj(" 倍"); }

std::string IsoSetting(const KodakField& f, std::string_view b) {
    const int32_t v = Number(f, b);
    return v == 0 ? Sj("オート") : std::to_string(v);
}

std::string DateStamp(const KodakField& f, std::string_view b) {
    const int32_t v = Number(f, b);
    return v == 0 ? Sj("オフ") : Sj("モード ") + std::to_string(v);
}

std::string Sharpness(const KodakField& f, std::string_view b) {
    const int32_t v = Number(f, b);
    return v == 0 ? Sj("標準") : Fmt("%+d", v);
}

// In the order of the record.  Quality, burst mode, focus mode and white
// balance are key rows.
constexpr KodakField kFields[] = {
    {0x00, 2, 8, "モデル名", Text},
    {0x09, 1, 1, "画質", Table, kQuality, false},
    {0x0A, 1, 1, "連写モード", Table, kOffOn, false},
    {0x0C, 3, 1, "画像の幅", Decimal},
    {0x0E, 3, 1, "画像の高さ", Decimal},
    {0x10, 3, 1, "撮影年", Decimal},
    {0x12, 1, 2, "撮影月日", MonthDay},
    {0x14, 1, 4, "撮影時刻", TimeOfDay},
    {0x18, 3, 1, "連写モード2", Decimal},
    {0x1B, 1, 1, "露出モード", Table, kExposureMode},
    {0x1C, 1, 1, "測光モード", Table, kMetering},
    {0x1D, 1, 1, "連続撮影番号", Decimal},
    {0x1E, 3, 1, "絞り値", Aperture},
    {0x20, 4, 1, "露出時間", ExposureTime},
    {0x24, 8, 1, "露出補正", Compensation},
    {0x26, 3, 1, "各種モード", Decimal},
    {0x28, 4, 1, "距離1", Decimal},
    {0x2C, 4, 1, "距離2", Decimal},
    {0x30, 4, 1, "距離3", Decimal},
    {0x34, 4, 1, "距離4", Decimal},
    {0x38, 1, 1, "フォーカスモード", Table, kFocusMode, false},
    {0x3A, 3, 1, "各種モード2", Decimal},
    {0x3C, 3, 1, "パノラマモード", Decimal},
    {0x3E, 3, 1, "被写体距離", Decimal},
    {0x40, 1, 1, "ホワイトバランス", Table, kWhiteBalance, false},
    {0x5C, 1, 1, "フラッシュモード", Table, kFlashMode},
    {0x5D, 1, 1, "フラッシュ発光", Table, kNoYes},
    {0x5E, 3, 1, "ISO感度設定", IsoSetting},
    {0x60, 3, 1, "ISO感度", Decimal},
    {0x62, 3, 1, "ズーム倍率", Zoom},
    {0x64, 3, 1, "日付写し込み", DateStamp},
    {0x66, 3, 1, "カラーモード", Table, kColourMode},
    {0x68, 3, 1, "デジタルズーム", Zoom},
    {0x6B, 6, 1, "シャープネス", Sharpness},
};
static_assert(StrictlyAscending(kFields, &KodakField::Offset));

constexpr size_t kLabelled = [] {
    size_t n = 0;
    for (const KodakField& f : kFields) n += f.Label.empty() ? 0 : 1;
    return n;
}();

// The registry's view of the labelled fields, keyed by their offset.
constexpr auto kKodakKeys = [] {
    std::array<NoteTag, kLabelled> rows{};
    size_t i = 0;
    for (const KodakField& f : kFields)
        if (!f.Label.empty()) rows[i++] = {f.Offset, f.Label, 0, nullptr, f.Secondary};
    return rows;
}();

}  // namespace

void DecodeKodakInfoNote(const std::string& note, TMakerResult& result) {
    ClearDecoderFields(result);
    if (note.size() <= kHeader) return;
    const std::string_view record = std::string_view(note).substr(kHeader);
    const int32_t prefix = maker::KodakInfo << 16;
    for (const KodakField& f : kFields) {
        const size_t size = TypeBytes(f.Type) * f.Count;
        if (f.Offset + size > record.size()) break;
        const std::string_view bytes = record.substr(f.Offset, size);
        const std::string name =
            f.Label.empty() ? Fmt("Unknown (%04X)%d,%d", f.Offset, f.Type, f.Count) : Sj(f.Label);
        AddItem(result, name, f.Rule(f, bytes), prefix + f.Offset);
    }
}

std::span<const NoteTag> KodakInfoNoteTags() noexcept { return kKodakKeys; }

}  // namespace varnel
