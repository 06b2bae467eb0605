// The Phase One note of IIQ raw files (and of the Leaf backs that write the
// same): not a TIFF directory but a header, "IIII" and "?waR" (or "MMMM"
// and "Raw?"), the offset of its directory, then the directory: an entry
// count, four unused bytes, and entries of 16 bytes (tag, size of the
// value's unit, byte size, the value itself when it fits in four bytes or
// else its offset).  Offsets count from the note's start.  Read only with
// the extended vocabulary; most entries are undocumented, so only the named
// ones are listed.
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <string_view>

#include "core/calendar.h"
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

constexpr int64_t kHeaderSize = 12;
constexpr int64_t kEntrySize = 16;
// Notes seen hold 40 to 60 entries; more is a damaged note.
constexpr uint32_t kMinEntries = 2;
constexpr uint32_t kMaxEntries = 300;
constexpr int64_t kMaxText = 256;
constexpr int64_t kMaxNumbers = 16;

struct PhaseOneValue {
    Reader& File;
    bool Intel;
    int64_t Position;  // absolute position of the value
    int64_t Size;      // bytes

    uint32_t Long(int64_t i) const {
        File.Seek(Position + 4 * i);
        return ReadLong(File, Intel);
    }
    double Float(int64_t i) const { return std::bit_cast<float>(Long(i)); }
    int64_t Count() const { return std::min(Size / 4, kMaxNumbers); }
};

using PhaseOneRule = std::string (*)(const PhaseOneValue& v);

struct PhaseOneField {
    uint32_t Tag;
    std::string_view Label;
    PhaseOneRule Rule;
    bool Secondary = true;
};

// A text ends at its first NUL.
std::string TextRule(const PhaseOneValue& v) {
    v.File.Seek(v.Position);
    std::string text = ReadRaw(v.File, std::min(v.Size, kMaxText));
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

std::string Integers(const PhaseOneValue& v) {
    std::string out;
    for (int64_t i = 0; i < v.Count(); ++i) {
        if (i > 0) out += ',';
        AppendDecimal(out, static_cast<int32_t>(v.Long(i)));
    }
    return out;
}

template <int Decimals>
std::string Floats(const PhaseOneValue& v) {
    std::string out;
    for (int64_t i = 0; i < v.Count(); ++i) {
        if (i > 0) out += ',';
        out += FixedText(v.Float(i), Decimals);
    }
    return out;
}

std::string BlockRule(const PhaseOneValue& v) { return Fmt("Offset:%lld (%lldbyte)", static_cast<long long>(v.Position), static_cast<long long>(v.Size)); }

constexpr ValueText kOrientation[] = {{0, "横位置 (標準)"}, {1, "90度右回転"}, {2, "270度右回転"}, {3, "180度回転"}};
constexpr ValueText kRawFormat[] = {{1, "RAW 1"}, {2, "RAW 2"}, {3, "IIQ L"}, {5, "IIQ S"}, {6, "IIQ Sv2"}, {8, "IIQ L16"}};

std::string Orientation(const PhaseOneValue& v) { return ValueTableText(kOrientation, v.Long(0) & 3); }
std::string RawFormat(const PhaseOneValue& v) { return ValueTableText(kRawFormat, static_cast<int32_t>(v.Long(0))); }

// Seconds since 1970, as UTC.
std::string UnixTime(const PhaseOneValue& v) { return UnixDateTimeText(v.Long(0)); }

std::string Celsius(const PhaseOneValue& v) { return FixedText(v.Float(0), 2) + Sj("°C"); }

// APEX values: the exposure time is 2 to the minus value, the aperture 2 to
// half the value.
std::string ShutterSpeed(const PhaseOneValue& v) {
    const double value = v.Float(0);
    if (!std::isfinite(value) || std::abs(value) >= 100) return {};
    return ExposureSecondsText(std::exp2(-value));
}

std::string Aperture(const PhaseOneValue& v) {
    const double value = v.Float(0);
    if (!std::isfinite(value) || std::abs(value) >= 100) return {};
    return "F" + FixedText(std::exp2(value / 2), 1);
}

std::string FocalLength(const PhaseOneValue& v) { return FixedText(v.Float(0), 1) + "(mm)"; }

// Sorted by tag.  The serial number, camera and lens are key rows.
constexpr PhaseOneField kFields[] = {
    {0x0100, "カメラの向き", Orientation},
    {0x0102, "シリアル番号", TextRule, false},
    {0x0105, "ISO感度", Integers},
    {0x0106, "カラーマトリックス1", Floats<3>},
    {0x0107, "ホワイトバランスのRGBレベル", Floats<3>},
    {0x0108, "センサーの幅", Integers},
    {0x0109, "センサーの高さ", Integers},
    {0x010A, "センサーの左余白", Integers},
    {0x010B, "センサーの上余白", Integers},
    {0x010C, "画像の幅", Integers},
    {0x010D, "画像の高さ", Integers},
    {0x010E, "RAW形式", RawFormat},
    {0x010F, "RAWデータ", BlockRule},
    {0x0110, "センサーの較正データ", BlockRule},
    {0x0112, "撮影日時", UnixTime},
    {0x0113, "画像番号", Integers},
    {0x0203, "ソフトウェア", TextRule},
    {0x0204, "システム", TextRule},
    {0x0210, "センサーの温度", Celsius},
    {0x0211, "センサーの温度2", Celsius},
    {0x021C, "ストリップの位置", BlockRule},
    {0x021D, "黒レベル", Integers},
    {0x0222, "分割列", Integers},
    {0x0223, "黒レベルデータ", BlockRule},
    {0x0226, "カラーマトリックス2", Floats<3>},
    {0x0267, "AF微調整", Floats<2>},
    {0x0301, "ファームウェアのバージョン", TextRule},
    {0x0400, "シャッタースピード", ShutterSpeed},
    {0x0401, "絞り値", Aperture},
    {0x0402, "露出補正", Floats<3>},
    {0x0403, "焦点距離", FocalLength},
    {0x0410, "カメラの機種", TextRule, false},
    {0x0412, "レンズ", TextRule, false},
    {0x0414, "最大絞り値", Aperture},
    {0x0415, "最小絞り値", Aperture},
    {0x0455, "ファインダー", TextRule},
};
static_assert(StrictlyAscending(kFields, &PhaseOneField::Tag));

// The registry's view of the fields, keyed by their tag.
constexpr auto kPhaseOneKeys = [] {
    std::array<NoteTag, std::size(kFields)> rows{};
    for (size_t i = 0; i < std::size(kFields); ++i)
        rows[i] = {kFields[i].Tag, kFields[i].Label, 0, nullptr, kFields[i].Secondary};
    return rows;
}();

}  // namespace

bool IsPhaseOneHeader(std::string_view header) noexcept {
    return header.size() >= 8 && ((header.substr(0, 4) == "IIII" && header.substr(5, 3) == "waR") ||
                                  (header.substr(0, 4) == "MMMM" && header.substr(4, 3) == "Raw"));
}

void DecodePhaseOneNote(Reader& f, int64_t notePos, TMakerResult& result) {
    ClearDecoderFields(result);
    f.Seek(notePos);
    const std::string header = ReadRaw(f, kHeaderSize);
    if (header.size() < kHeaderSize || !IsPhaseOneHeader(header)) return;
    const bool intel = header[0] == 'I';
    f.Seek(notePos + 8);
    const int64_t directory = notePos + ReadLong(f, intel);
    f.Seek(directory);
    const uint32_t count = ReadLong(f, intel);
    if (count < kMinEntries || count > kMaxEntries || directory + 8 + kEntrySize * count > f.Size()) return;
    const int32_t prefix = maker::PhaseOne << 16;
    for (uint32_t i = 0; i < count; ++i) {
        const int64_t entry = directory + 8 + kEntrySize * i;
        f.Seek(entry);
        const uint32_t tag = ReadLong(f, intel);
        f.Seek(entry + 8);
        const int64_t size = ReadLong(f, intel);
        const int64_t inPlace = entry + 12;
        f.Seek(inPlace);
        const int64_t position = size <= 4 ? inPlace : notePos + ReadLong(f, intel);
        const PhaseOneField* field = FindSorted(std::span<const PhaseOneField>(kFields), tag, &PhaseOneField::Tag);
        if (field == nullptr) {
            AddItem(result, UnknownEntryName(tag, 0, size), {}, prefix + static_cast<int32_t>(tag & 0xFFFF));
            continue;
        }
        if (tag > 0xFFFF || position + std::min<int64_t>(size, 4) > f.Size()) continue;
        const PhaseOneValue value{f, intel, position, size};
        AddItem(result, Sj(field->Label), field->Rule(value), prefix + static_cast<int32_t>(tag));
    }
}

std::span<const NoteTag> PhaseOneNoteTags() noexcept { return kPhaseOneKeys; }

}  // namespace varnel
