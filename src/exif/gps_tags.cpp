/*
 * Maps each GPS tag number to its label, value rule and row kind through one table indexed by the
 * tag, and answers the three lookups the GPS decoder makes. Tags outside the table get the unknown
 * label, the Plain rule and the secondary kind, with two exceptions: tag 0x1F has a label when the
 * extended vocabulary is on, and tag 0x20 is a basic row.
 */
#include "exif/gps_tags.h"

#include <array>
#include <string_view>

#include "core/rows.h"
#include "core/reader.h"
#include "core/text.h"
#include "core/vocabulary.h"

namespace varnel {

namespace {

struct GpsTag {
    std::string_view Label;  // UTF-8
    GpsRule Rule;
    RowKind Kind = kSecondary;  // row kind in the GPS section
};

// Tags without a label whose rows are basic all the same.
constexpr int kBasicBeyondTable = 0x20;

// Indexed by the tag number.
constexpr std::array<GpsTag, 31> kGpsTags{{
    {"GPSタグバージョン", GpsRule::Plain},
    {"緯度(N/S)", GpsRule::LatitudeRef, kBasic},
    {"緯度(数値)", GpsRule::Latitude, kBasic},
    {"経度(E/W)", GpsRule::LongitudeRef, kBasic},
    {"経度(数値)", GpsRule::Longitude, kBasic},
    {"高度基準", GpsRule::AltitudeRef, kBasic},
    {"高度(数値)", GpsRule::Altitude, kBasic},
    {"GPS時間(UTC)", GpsRule::TimeStamp, kBasic},
    {"測位につかった衛星情報", GpsRule::Plain},
    {"GPS受信機の状態", GpsRule::Plain},
    {"GPSの測位方法", GpsRule::Plain},
    {"測位の信頼性", GpsRule::Plain},
    {"速度の単位", GpsRule::Plain, kBasic},
    {"速度(数値)", GpsRule::Plain, kBasic},
    {"進行方向基準", GpsRule::DirectionRef, kBasic},
    {"進行方向(数値)", GpsRule::Direction, kBasic},
    {"撮影した画像の方向基準", GpsRule::DirectionRef, kBasic},
    {"撮影した画像の方向", GpsRule::Direction, kBasic},
    {"測地系", GpsRule::MapDatum, kBasic},
    {"目的地の緯度(N/S)", GpsRule::Plain, kBasic},
    {"目的地の緯度(数値)", GpsRule::Plain, kBasic},
    {"目的地の経度(E/W)", GpsRule::Plain, kBasic},
    {"目的地の経度(数値)", GpsRule::Plain, kBasic},
    {"目的地の方角基準", GpsRule::DirectionRef, kBasic},
    {"目的地の方角", GpsRule::Direction, kBasic},
    {"目的地までの距離の単位", GpsRule::Plain, kBasic},
    {"目的地までの距離", GpsRule::Plain},
    {"GPS処理方法", GpsRule::ProcessingMethod},
    {"GPS地域情報", GpsRule::Plain},
    {"タイムスタンプ", GpsRule::Plain},
    {"GPS補正情報", GpsRule::Plain},
}};

// The table covers tags 0 to 30, so 0x1F and above fall outside it.
bool Known(int tag) noexcept { return tag >= 0 && tag < static_cast<int>(kGpsTags.size()); }

}  // namespace

std::string GpsLabel(int tag) {
    // GPSHPositioningError (Exif 2.3), named with the extended information.
    if (tag == 0x1F && ExtendedVocabulary()) return Sj("水平方向の測位誤差");
    if (!Known(tag)) return UnknownText(tag);
    // Labels are stored in UTF-8 and converted by Sj for output.
    return Sj(kGpsTags[static_cast<size_t>(tag)].Label);
}

int GpsRowKind(int32_t tag) noexcept {
    // Checked before the table, since 0x20 lies beyond it.
    if (tag == kBasicBeyondTable) return kBasic;
    return Known(tag) ? kGpsTags[static_cast<size_t>(tag)].Kind : kSecondary;
}

// Tags outside the table are formatted by the plain form of their type.
GpsRule GpsRuleOf(int tag) noexcept {
    return Known(tag) ? kGpsTags[static_cast<size_t>(tag)].Rule : GpsRule::Plain;
}

}  // namespace varnel
