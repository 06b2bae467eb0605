#include "exif/gps_tags.h"

#include <array>
#include <string_view>

#include "core/reader.h"
#include "core/text.h"

namespace varnel {

namespace {

struct GpsTag {
    std::string_view Label;  // UTF-8
    GpsRule Rule;
};

// Indexed by the tag number.
constexpr std::array<GpsTag, 31> kGpsTags{{
    {"GPSタグバージョン", GpsRule::Plain},
    {"緯度(N/S)", GpsRule::LatitudeRef},
    {"緯度(数値)", GpsRule::Latitude},
    {"経度(E/W)", GpsRule::LongitudeRef},
    {"経度(数値)", GpsRule::Longitude},
    {"高度基準", GpsRule::AltitudeRef},
    {"高度(数値)", GpsRule::Altitude},
    {"GPS時間(UTC)", GpsRule::TimeStamp},
    {"測位につかった衛星情報", GpsRule::Plain},
    {"GPS受信機の状態", GpsRule::Plain},
    {"GPSの測位方法", GpsRule::Plain},
    {"測位の信頼性", GpsRule::Plain},
    {"速度の単位", GpsRule::Plain},
    {"速度(数値)", GpsRule::Plain},
    {"進行方向基準", GpsRule::DirectionRef},
    {"進行方向(数値)", GpsRule::Direction},
    {"撮影した画像の方向基準", GpsRule::DirectionRef},
    {"撮影した画像の方向", GpsRule::Direction},
    {"測地系", GpsRule::MapDatum},
    {"目的地の緯度(N/S)", GpsRule::Plain},
    {"目的地の緯度(数値)", GpsRule::Plain},
    {"目的地の経度(E/W)", GpsRule::Plain},
    {"目的地の経度(数値)", GpsRule::Plain},
    {"目的地の方角基準", GpsRule::DirectionRef},
    {"目的地の方角", GpsRule::Direction},
    {"目的地までの距離の単位", GpsRule::Plain},
    {"目的地までの距離", GpsRule::Plain},
    {"GPS処理方法", GpsRule::ProcessingMethod},
    {"GPS地域情報", GpsRule::Plain},
    {"タイムスタンプ", GpsRule::Plain},
    {"GPS補正情報", GpsRule::Plain},
}};

bool Known(int tag) noexcept { return tag >= 0 && tag < static_cast<int>(kGpsTags.size()); }

}  // namespace

std::string GpsLabel(int tag) {
    if (!Known(tag)) return UnknownText(tag);
    return Sj(kGpsTags[static_cast<size_t>(tag)].Label);
}

GpsRule GpsRuleOf(int tag) noexcept {
    return Known(tag) ? kGpsTags[static_cast<size_t>(tag)].Rule : GpsRule::Plain;
}

}  // namespace varnel
