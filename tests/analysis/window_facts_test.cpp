// What an analysis hands the window besides the rows: the GPS position as
// an OpenStreetMap link, and whether the main picture of a TIFF file is an
// uncompressed strip to draw or a compressed one for a TIFF library.
// Neither changes a row.
#include <gtest/gtest.h>

#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;

std::vector<uint8_t> GpsJpeg(const std::vector<test::Entry>& gpsEntries) {
    Bytes tiff(true);
    test::AppendTiffHeader(tiff);
    const uint32_t gps = test::AppendDirectory(tiff, 0, gpsEntries);
    const uint32_t exif = test::AppendDirectory(tiff, 0, {test::Undefined(0x9000, "0220")});
    const uint32_t main = test::AppendDirectory(
        tiff, 0, {test::Ascii(0x010F, "Canon"), test::Pointer(0x8769, exif), test::Pointer(0x8825, gps)});
    tiff.PutU32(4, main);
    return test::Jpeg({{0xFFE1, test::ExifBody(tiff)}});
}

TEST(WindowFacts, TheGpsPositionBecomesAnOpenStreetMapLink) {
    const auto latitude = test::Rationals(0x0002, {{35, 1}, {39, 1}, {2910, 100}}, true);
    const auto longitude = test::Rationals(0x0004, {{139, 1}, {44, 1}, {3000, 100}}, true);
    struct Case {
        const char* Name;
        std::vector<test::Entry> Entries;
        std::string Link;
    };
    const Case cases[] = {
        {"north east",
         {test::Ascii(0x0001, "N"), latitude, test::Ascii(0x0003, "E"), longitude},
         "https://www.openstreetmap.org/?mlat=35.658083&mlon=139.741667#map=16/35.658083/139.741667"},
        {"south west",
         {test::Ascii(0x0001, "S"), latitude, test::Ascii(0x0003, "W"), longitude},
         "https://www.openstreetmap.org/?mlat=-35.658083&mlon=-139.741667#map=16/-35.658083/-139.741667"},
        {"no longitude", {test::Ascii(0x0001, "N"), latitude}, ""},
        {"no references", {latitude, longitude},
         "https://www.openstreetmap.org/?mlat=35.658083&mlon=139.741667#map=16/35.658083/139.741667"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = GpsJpeg(c.Entries);
        ViewOptions extended;
        extended.ShowExtended = true;
        for (const ViewOptions& options : {ViewOptions{}, extended}) {
            const AnalysisResult r = test::AnalyseBytes("gps.jpg", file, options);
            EXPECT_EQ(r.OsmURL, c.Link) << c.Name;
        }
    }
}

// A TIFF file whose main directory describes a 2x2 RGB picture stored
// under `compression` (0: no Compression entry).
std::vector<uint8_t> RgbTiff(uint32_t compression) {
    Bytes tiff(true);
    test::AppendTiffHeader(tiff);
    const uint32_t pixels = 8 + 2 + 12 * 8 + 4;  // after the directory
    std::vector<test::Entry> entries = {
        test::Longs(0x0100, {2}, true), test::Longs(0x0101, {2}, true), test::Shorts(0x0106, {2}, true),
        test::Longs(0x0111, {pixels}, true), test::Longs(0x0117, {12}, true),
    };
    if (compression != 0) entries.insert(entries.begin() + 2, test::Shorts(0x0103, {compression}, true));
    test::AppendDirectory(tiff, 0, entries);
    tiff.PadTo(pixels);
    for (int i = 0; i < 4; ++i) tiff.Raw({200, 40, 20});
    return tiff.Data();
}

TEST(WindowFacts, OnlyAnUncompressedStripIsDrawnFromItsBytes) {
    struct Case {
        uint32_t Compression;
        bool Drawn;       // RgbThumb from the strip's bytes
        bool ForLibrary;  // left to the front end's TIFF library
    };
    for (const Case& c : {Case{0, true, false}, Case{1, true, false}, Case{5, false, true}, Case{8, false, true},
                          Case{32773, false, true}}) {
        const AnalysisResult r = test::AnalyseBytes("strip.tif", RgbTiff(c.Compression));
        EXPECT_EQ(!r.RgbThumb.Empty(), c.Drawn) << c.Compression;
        EXPECT_EQ(r.CompressedRgbStrip, c.ForLibrary) << c.Compression;
        if (c.Drawn) {
            EXPECT_EQ(r.RgbThumb.Pixels[0], 200);
        }
    }
}

}  // namespace
}  // namespace varnel
