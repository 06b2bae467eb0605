/*
 * Decodes a GPS directory into labelled items and coordinate texts, and renders a position known
 * from elsewhere through the same path. DecodeGPSDirectory seeks each entry's value and has
 * FormatGpsValue format it, sharing a GpsWalkState that gathers latitude, longitude and datum.
 * Afterwards it sets the recorded position. For a WGS-84 datum it also adds Tokyo-datum rows and
 * overwrites the coordinate texts with the converted values. DecodeGpsPosition writes a small
 * little-endian TIFF holding the position and decodes it with DecodeGPSDirectory, so its rows
 * match those of a file.
 */
#include "exif/gps.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <optional>
#include <vector>
#include <string>

#include "core/directory_entry.h"
#include "core/text.h"
#include "exif/datum.h"
#include "exif/gps_tags.h"
#include "exif/gps_values.h"

namespace varnel {

namespace {

// Items of the directory itself; the Tokyo-datum rows may take the count to 101.
constexpr int32_t kMaxGpsEntries = 100;
// 1/256 arc-second units of the map client.
constexpr double kMapUnitsPerDegree = 3600.0 * 256.0;
// Milliseconds of arc per degree: 3600 times 1000.
constexpr int32_t kMillisecondsPerDegree = 3600000;

std::string MapUnitsText(double degrees) {
    // 921600 units per degree, so 35.5 degrees gives 32716800; the text is empty when RoundToInt64
    // yields no value.
    const std::optional<int64_t> units = RoundToInt64(degrees * kMapUnitsPerDegree);
    return units ? std::to_string(*units) : std::string();
}

// Degrees, minutes and seconds with thousandths of a converted coordinate,
// into Texts[first..first+2].
void ConvertedTexts(double degrees, size_t first, TMakerResult& result) {
    // Example: 35.123456 degrees gives t = 126444442, so the texts are 35, 7 and 24.442. Seconds
    // and thousandths are padded to at least 2 and 3 digits.
    const std::optional<int32_t> t = RoundToInt32(degrees * kMillisecondsPerDegree);
    if (!t) {
        // Without a value, all three texts are cleared rather than left holding the recorded
        // figures.
        result.Texts[first].clear();
        result.Texts[first + 1].clear();
        result.Texts[first + 2].clear();
        return;
    }
    result.Texts[first] = std::to_string(*t / kMillisecondsPerDegree);
    result.Texts[first + 1] = std::to_string(*t / 60000 % 60);
    result.Texts[first + 2] = Fmt("%.02d.%.03d", *t / 1000 % 60, *t % 1000);
}

bool IsWgs84(const std::string& datum) { return datum == "WGS84" || datum == "WGS-84"; }

}  // namespace

void DecodeGPSDirectory(Reader& f, bool intel, int32_t base, int32_t dirPos, TMakerResult& result,
                        std::optional<GeoPosition>* recorded) {
    // Cleared first, so the caller gets a position only when both coordinates are complete.
    if (recorded != nullptr) recorded->reset();
    result.Count = 0;
    GpsWalkState state;

    const TiffDirectory dir(f, intel, base, dirPos);
    // A directory cut short by the end of the file ends with its last whole entry.
    const uint32_t entries = dir.WholeEntries();
    for (uint32_t i = 0; i < entries; ++i) {
        const TiffEntry e = dir.Entry(i);
        // The value offsets of this directory count as unsigned.
        f.Seek(e.InEntry ? e.FieldPos : int64_t{base} + e.FieldValue);
        std::string text = FormatGpsValue(f, intel, e.Tag, e.Type, e.Count, state, result);
        AddItem(result, GpsLabel(e.Tag), std::move(text), e.Tag);
        // Reaching the cap returns at once, without the recorded position or the Tokyo rows.
        if (result.Count >= kMaxGpsEntries) return;
    }

    // Both coordinates, not one of them alone.
    if (recorded != nullptr && state.HasPosition && !result.Texts[1].empty() && !result.Texts[5].empty()) {
        GeoPosition p{state.Latitude, state.Longitude, 0};
        // Texts 0 and 4 hold the reference letters; a leading S or W makes that coordinate
        // negative.
        if (result.Texts[0].rfind('S', 0) == 0) p.Latitude = -p.Latitude;
        if (result.Texts[4].rfind('W', 0) == 0) p.Longitude = -p.Longitude;
        *recorded = p;
    }
    // Conversion needs a position and a datum spelled WGS84 or WGS-84. It replaces Texts 1-3 and
    // 5-7 with the Tokyo values, while the else branch keeps the recorded ones.
    if (state.HasPosition && IsWgs84(state.Datum)) {
        const GeoPosition tokyo = WgsToTokyo({state.Latitude, state.Longitude, 0});
        AddItem(result, Sj("TOKYO測地系換算緯度"), FormatDMS(tokyo.Latitude));
        AddItem(result, Sj("TOKYO測地系換算経度"), FormatDMS(tokyo.Longitude));
        result.Texts[9] = MapUnitsText(tokyo.Latitude);
        ConvertedTexts(tokyo.Latitude, 1, result);
        result.Texts[8] = MapUnitsText(tokyo.Longitude);
        ConvertedTexts(tokyo.Longitude, 5, result);
    } else {
        result.Texts[8] = MapUnitsText(state.Longitude);
        result.Texts[9] = MapUnitsText(state.Latitude);
    }
}

namespace {

// A little-endian GPS directory written in memory for DecodeGpsPosition.
class GpsDirectoryWriter {
public:
    void Entry(uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> value) {
        entries_.push_back({tag, type, count, std::move(value)});
    }
    static std::vector<uint8_t> Rationals(std::initializer_list<std::pair<uint32_t, uint32_t>> values) {
        std::vector<uint8_t> out;
        for (const auto& [n, d] : values) {
            Put32(out, n);
            Put32(out, d);
        }
        return out;
    }
    // "II", 42, the directory at 8, then its values.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out{'I', 'I', 42, 0, 8, 0, 0, 0};
        Put16(out, static_cast<uint16_t>(entries_.size()));
        // Long values follow the next-directory link: header 8, count 2, 12 per entry and link 4.
        // Seven entries thus put the first value at 98.
        uint32_t valuePos = static_cast<uint32_t>(8 + 2 + 12 * entries_.size() + 4);
        std::vector<uint8_t> values;
        for (const auto& e : entries_) {
            Put16(out, e.Tag);
            Put16(out, e.Type);
            Put32(out, e.Count);
            // Short values sit in the field, zero-padded to four bytes; longer ones get an offset
            // into the value area.
            if (e.Value.size() <= 4) {
                std::vector<uint8_t> field = e.Value;
                field.resize(4, 0);
                out.insert(out.end(), field.begin(), field.end());
            } else {
                Put32(out, valuePos + static_cast<uint32_t>(values.size()));
                values.insert(values.end(), e.Value.begin(), e.Value.end());
            }
        }
        // A zero link means there is no next directory.
        Put32(out, 0);
        out.insert(out.end(), values.begin(), values.end());
        return out;
    }

private:
    struct Item {
        uint16_t Tag, Type;
        uint32_t Count;
        std::vector<uint8_t> Value;
    };
    // Both writers put the low byte first, matching the II header.
    static void Put16(std::vector<uint8_t>& out, uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    static void Put32(std::vector<uint8_t>& out, uint32_t v) {
        Put16(out, v & 0xFFFF);
        Put16(out, v >> 16);
    }
    std::vector<Item> entries_;
};

// Whole degrees, whole minutes and seconds in thousandths.
std::vector<uint8_t> DegreesMinutesSeconds(double degrees) {
    // The sign is dropped here because the reference entries carry it; e.g. 35.6895 gives 35/1,
    // 41/1 and 22200/1000.
    const double a = std::fabs(degrees);
    const auto whole = static_cast<uint32_t>(a);
    const double minutesExact = (a - whole) * 60;
    const auto minutes = static_cast<uint32_t>(minutesExact);
    const auto thousandths = static_cast<uint32_t>(std::lround((minutesExact - minutes) * 60 * 1000));
    return GpsDirectoryWriter::Rationals({{whole, 1}, {minutes, 1}, {thousandths, 1000}});
}

std::vector<uint8_t> Ascii(const char* text) {
    // The count of an ASCII entry includes the terminating NUL, so N is written with count 2.
    std::vector<uint8_t> out(text, text + std::strlen(text));
    out.push_back(0);
    return out;
}

}  // namespace

void DecodeGpsPosition(double latitude, double longitude, const double* height, TMakerResult& result) {
    GpsDirectoryWriter w;
    w.Entry(0, 1, 4, {2, 2, 0, 0});
    w.Entry(1, 2, 2, Ascii(latitude < 0 ? "S" : "N"));
    w.Entry(2, 5, 3, DegreesMinutesSeconds(latitude));
    w.Entry(3, 2, 2, Ascii(longitude < 0 ? "W" : "E"));
    w.Entry(4, 5, 3, DegreesMinutesSeconds(longitude));
    // Height is written only when finite and under a million metres, so its value in thousandths,
    // below 1e9, fits a 32-bit numerator. Reference 1 means below sea level.
    if (height != nullptr && std::isfinite(*height) && std::fabs(*height) < 1e6) {
        w.Entry(5, 1, 1, {static_cast<uint8_t>(*height < 0 ? 1 : 0)});
        w.Entry(6, 5, 1, GpsDirectoryWriter::Rationals({{static_cast<uint32_t>(std::lround(std::fabs(*height) * 1000)), 1000}}));
    }
    w.Entry(18, 2, 7, Ascii("WGS-84"));
    Reader bytes(w.Bytes());
    // Base 0 and the directory at 8, as written; no recorded position is asked for.
    DecodeGPSDirectory(bytes, true, 0, 8, result);
}

}  // namespace varnel
