#include "exif/gps.h"

namespace varnel {

void DecodeGPSDirectory(Reader& f, bool intel, int32_t base, int32_t dirPos, TMakerResult& result) {
    (void)f, (void)intel, (void)base, (void)dirPos;
    result.Count = 0;
}

GeoPosition WgsToTokyo(const GeoPosition& wgs) { return wgs; }
std::string FormatDMS(double) { return {}; }

}  // namespace varnel
