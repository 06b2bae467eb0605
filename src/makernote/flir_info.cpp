// The camera information of FLIR thermal cameras (code 52): the record of
// kind 0x20 in the "FFF" structure that the "FLIR" APP1 segments carry,
// fields at fixed places (measurement parameters, temperature limits, the
// camera's, lens's and filter's names and numbers).  Read only with the
// extended vocabulary.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote.h"
#include "makernote/note_table.h"

namespace varnel {
namespace {

constexpr uint16_t kCameraInfo = 0x20;
constexpr size_t kHeaderSize = 0x40;
constexpr size_t kEntrySize = 0x20;
constexpr uint32_t kMaxEntries = 1000;

enum class Kind : uint8_t {
    Float2,    // two decimals
    Float6,    // six decimals
    Float8,    // eight significant digits
    Kelvin,    // a temperature in kelvins, shown in degrees Celsius
    Metres,    // two decimals and " m"
    Percent,   // a ratio (or a percentage above 2) as a percentage
    Degrees,   // an angle, one decimal
    Text16,    // texts of 16 or 32 bytes
    Text32,
    Signed32,
    Unsigned16,
};

struct InfoField {
    uint16_t Offset;
    Kind Rule;
    std::string_view Label;  // UTF-8
    bool Secondary = true;
};

// The serial numbers and the lens are key rows.
constexpr InfoField kFields[] = {
    {0x020, Kind::Float2, "放射率"},
    {0x024, Kind::Metres, "被写体までの距離"},
    {0x028, Kind::Kelvin, "反射見かけ温度"},
    {0x02C, Kind::Kelvin, "大気温度"},
    {0x030, Kind::Kelvin, "IRウィンドウの温度"},
    {0x034, Kind::Float2, "IRウィンドウの透過率"},
    {0x03C, Kind::Percent, "相対湿度"},
    {0x058, Kind::Float8, "プランク定数R1"},
    {0x05C, Kind::Float8, "プランク定数B"},
    {0x060, Kind::Float8, "プランク定数F"},
    {0x070, Kind::Float6, "大気透過率α1"},
    {0x074, Kind::Float6, "大気透過率α2"},
    {0x078, Kind::Float6, "大気透過率β1"},
    {0x07C, Kind::Float6, "大気透過率β2"},
    {0x080, Kind::Float6, "大気透過率X"},
    {0x090, Kind::Kelvin, "測定範囲の上限温度"},
    {0x094, Kind::Kelvin, "測定範囲の下限温度"},
    {0x098, Kind::Kelvin, "上限クリップ温度"},
    {0x09C, Kind::Kelvin, "下限クリップ温度"},
    {0x0A0, Kind::Kelvin, "上限警告温度"},
    {0x0A4, Kind::Kelvin, "下限警告温度"},
    {0x0A8, Kind::Kelvin, "上限飽和温度"},
    {0x0AC, Kind::Kelvin, "下限飽和温度"},
    {0x0D4, Kind::Text32, "カメラの機種"},
    {0x0F4, Kind::Text16, "カメラの部品番号"},
    {0x104, Kind::Text16, "カメラのシリアル番号", false},
    {0x114, Kind::Text16, "カメラのソフトウェア"},
    {0x170, Kind::Text32, "レンズ", false},
    {0x190, Kind::Text16, "レンズの部品番号"},
    {0x1A0, Kind::Text16, "レンズのシリアル番号", false},
    {0x1B4, Kind::Degrees, "視野角"},
    {0x1EC, Kind::Text16, "フィルター"},
    {0x1FC, Kind::Text32, "フィルターの部品番号"},
    {0x21C, Kind::Text32, "フィルターのシリアル番号"},
    {0x308, Kind::Signed32, "プランク定数O"},
    {0x30C, Kind::Float8, "プランク定数R2"},
    {0x310, Kind::Unsigned16, "RAW値の範囲の下限"},
    {0x312, Kind::Unsigned16, "RAW値の範囲の上限"},
    {0x338, Kind::Unsigned16, "RAW値の中央値"},
    {0x33C, Kind::Unsigned16, "RAW値の範囲"},
    {0x390, Kind::Unsigned16, "フォーカスのステップ数"},
    {0x45C, Kind::Metres, "合焦距離"},
    {0x464, Kind::Unsigned16, "フレームレート"},
};
static_assert(StrictlyAscending(kFields, &InfoField::Offset));

// The registry's view of the fields, keyed by their offset.
constexpr auto kFlirInfoKeys = [] {
    std::array<NoteTag, std::size(kFields)> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = {kFields[i].Offset, kFields[i].Label, 0, nullptr, kFields[i].Secondary};
    return rows;
}();

size_t FieldSize(Kind k) {
    switch (k) {
    case Kind::Text16: return 16;
    case Kind::Text32: return 32;
    case Kind::Unsigned16: return 2;
    default: return 4;
    }
}

uint32_t Unsigned(std::string_view b, size_t at, size_t n, bool intel) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t k = intel ? at + n - 1 - i : at + i;
        v = v << 8 | static_cast<uint8_t>(b[k]);
    }
    return v;
}

std::string FieldText(const InfoField& f, std::string_view b, bool intel) {
    const uint32_t u = Unsigned(b, 0, std::min<size_t>(b.size(), 4), intel);
    float x = 0;
    std::memcpy(&x, &u, sizeof x);
    const double v = x;
    switch (f.Rule) {
    case Kind::Float2: return Fmt("%.2f", v);
    case Kind::Float6: return Fmt("%.6f", v);
    case Kind::Float8: return Fmt("%.8g", v);
    case Kind::Kelvin: return Fmt("%.1f", v - 273.15) + Sj("°C");
    case Kind::Metres: return Fmt("%.2f m", v);
    case Kind::Percent: return Fmt("%.1f %%", (v > 2 ? v / 100 : v) * 100);
    case Kind::Degrees: return Fmt("%.1f", v) + Sj("°");
    case Kind::Text16:
    case Kind::Text32: return std::string(BeforeNul(b));
    case Kind::Signed32: return std::to_string(static_cast<int32_t>(u));
    case Kind::Unsigned16: return std::to_string(Unsigned(b, 0, 2, intel));
    }
    return {};
}

void ListCameraInfo(std::string_view record, bool intel, TMakerResult& result) {
    if (record.size() < 2) return;
    // The record's first number is 2 in its own byte order.
    if (Unsigned(record, 0, 2, intel) >= 0x100) intel = !intel;
    const int32_t prefix = maker::FlirCameraInfo << 16;
    for (const InfoField& f : kFields) {
        const size_t size = FieldSize(f.Rule);
        if (f.Offset + size > record.size()) break;
        AddItem(result, Sj(f.Label), FieldText(f, record.substr(f.Offset, size), intel), prefix + f.Offset);
    }
}

}  // namespace

void DecodeFlirCameraInfo(std::string_view fff, TMakerResult& result) {
    ClearDecoderFields(result);
    if (fff.size() < kHeaderSize || fff.substr(0, 4) != std::string_view("FFF\0", 4)) return;
    // The version (100 and up) tells the byte order of the structure.
    bool intel = false;
    const uint32_t version = Unsigned(fff, 0x14, 4, false);
    if (version < 100 || version >= 200) intel = true;
    const uint32_t directory = Unsigned(fff, 0x18, 4, intel);
    const uint32_t entries = std::min(Unsigned(fff, 0x1C, 4, intel), kMaxEntries);
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t at = directory + size_t{i} * kEntrySize;
        if (at + kEntrySize > fff.size()) break;
        if (Unsigned(fff, at, 2, intel) != kCameraInfo) continue;
        const size_t position = Unsigned(fff, at + 0x0C, 4, intel);
        const size_t length = Unsigned(fff, at + 0x10, 4, intel);
        if (position > fff.size() || length > fff.size() - position) break;
        ListCameraInfo(fff.substr(position, length), intel, result);
        return;
    }
}

std::span<const NoteTag> FlirCameraInfoNoteTags() noexcept { return kFlirInfoKeys; }

}  // namespace varnel
