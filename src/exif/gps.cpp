#include "exif/gps.h"

#include <optional>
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
constexpr int32_t kMillisecondsPerDegree = 3600000;

std::string MapUnitsText(double degrees) {
    const std::optional<int64_t> units = RoundToInt64(degrees * kMapUnitsPerDegree);
    return units ? std::to_string(*units) : std::string();
}

// Degrees, minutes and seconds with thousandths of a converted coordinate,
// into Texts[first..first+2].
void ConvertedTexts(double degrees, size_t first, TMakerResult& result) {
    const std::optional<int32_t> t = RoundToInt32(degrees * kMillisecondsPerDegree);
    if (!t) {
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
        if (result.Count >= kMaxGpsEntries) return;
    }

    // Both coordinates, not one of them alone.
    if (recorded != nullptr && state.HasPosition && !result.Texts[1].empty() && !result.Texts[5].empty()) {
        GeoPosition p{state.Latitude, state.Longitude, 0};
        if (result.Texts[0].rfind('S', 0) == 0) p.Latitude = -p.Latitude;
        if (result.Texts[4].rfind('W', 0) == 0) p.Longitude = -p.Longitude;
        *recorded = p;
    }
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

}  // namespace varnel
