// Recognition by content: the file-type box's brands and the signatures of
// the content table win over the extension with the extended information,
// and leave the classic routing alone without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::AnalyseBytes;
using test::Bytes;
using test::IsoBox;
using test::ExtendedView;
using test::Listing;
using test::Rows;

std::string FileType(std::string_view major, std::vector<std::string_view> compatible) {
    std::string body(major);
    body += std::string(4, '\0');
    for (std::string_view b : compatible) body += b;
    return IsoBox("ftyp", body);
}

std::string MovieHeader() {
    Bytes b(false);
    b.U32(0).U32(0xBF210B4A).U32(0xBF210B4A).U32(600).U32(9000).Zeros(80);
    return IsoBox("moov", IsoBox("mvhd", test::Text(b)));
}

const std::string kJpeg2000Signature("\0\0\0\x0CjP  \r\n\x87\n", 12);

TEST(ContentRouting, TheContentWinsWithTheExtendedInformationOnly) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string extendedFirst;  // the first section row with the switch on
        std::string classicFirst;   // and off
    } cases[] = {
        {"movie.jpg", FileType("isom", {"isom", "mp42"}) + MovieHeader(), "▼QuickTime Movie", "エラー"},
        {"clip.mp4", FileType("mp42", {}) + MovieHeader(), "▼QuickTime Movie", "エラー"},
        {"phone.3gp", FileType("3gp4", {"3gp4"}) + MovieHeader(), "▼QuickTime Movie", "エラー"},
        // An unknown major brand: the compatible brands decide.
        {"other.dat", FileType("zzzz", {"abcd", "isom"}) + MovieHeader(), "▼QuickTime Movie", "エラー"},
        // A .mov file reads the same either way.
        {"movie.mov", FileType("qt  ", {"qt  "}) + MovieHeader(), "▼QuickTime Movie", "▼QuickTime Movie"},
        // Brands nobody routes: the extension decides as before.
        {"strange.mov", FileType("zzzz", {"abcd"}) + MovieHeader(), "▼QuickTime Movie", "▼QuickTime Movie"},
        {"strange.dat", FileType("zzzz", {"abcd"}) + MovieHeader(), "エラー", "エラー"},
        {"picture.bin", kJpeg2000Signature + IsoBox("ftyp", "jp2 "), "▼JPEG2000", "エラー"},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            const Rows rows = Listing(AnalyseBytes(c.name, test::ToBytes(c.bytes), ExtendedView(on)));
            std::string first;
            for (const auto& [kind, name, info] : rows) {
                if (kind == 3) {
                    first = name;
                    break;
                }
            }
            EXPECT_EQ(first, on ? c.extendedFirst : c.classicFirst) << c.name << (on ? " (extended)" : " (classic)");
        }
    }
}

TEST(ContentRouting, BrandsAreReadWithinTheFileTypeBox) {
    // "isom" stands after the file-type box's end: not one of its brands.
    std::string ftyp = FileType("zzzz", {"abcd"});
    const std::string bytes = ftyp + "isom" + MovieHeader();
    const Rows rows = Listing(AnalyseBytes("cut.dat", test::ToBytes(bytes), ExtendedView(true)));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::get<1>(rows.front()), "エラー");
}

}  // namespace
}  // namespace varnel
