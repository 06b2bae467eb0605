/*
 * Drives the GPS directory decoder through synthetic directories. Each TEST_P runs once in Intel
 * and once in Motorola byte order. A GpsFixture lays out Entry values as a directory, and its
 * Decode fills a TMakerResult. Items gets one row per entry, and Texts gets ten position strings:
 * for latitude the reference, degrees, minutes and seconds in slots 0 to 3, the same for longitude
 * in slots 4 to 7, then map texts for longitude (8) and latitude (9). The tests cover per-tag
 * value texts, latitude forms, when the datum triggers conversion to Tokyo, the item limit and
 * hostile counts or offsets.
 */
#include "exif/gps.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exif/gps_tags.h"
#include "support/bytes.h"
#include "support/gps_fixtures.h"

namespace varnel {
namespace {

using test::Ascii;
using test::Entry;
using test::GpsFixture;
using test::Position;
using test::Rationals;
using test::Utf8;

class GpsByteOrder : public ::testing::TestWithParam<bool> {
protected:
    // True selects Intel (little-endian) layout in the fixtures, matching the suite-name generator
    // below.
    bool Intel() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(BothOrders, GpsByteOrder, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Intel" : "Motorola"; });

TEST(GpsLabels, KnownAndUnknownTags) {
    EXPECT_EQ(Utf8(GpsLabel(0)), "GPSタグバージョン");
    EXPECT_EQ(Utf8(GpsLabel(2)), "緯度(数値)");
    EXPECT_EQ(Utf8(GpsLabel(18)), "測地系");
    EXPECT_EQ(Utf8(GpsLabel(27)), "GPS処理方法");
    EXPECT_EQ(Utf8(GpsLabel(30)), "GPS補正情報");
    // Labels come back in CP932, hence the Utf8 conversion above, while the fallback is plain
    // ASCII with the tag in decimal: 0x1234 gives 4660. Tag 31 is unknown here because the
    // extended vocabulary is off by default.
    EXPECT_EQ(GpsLabel(31), "Unknown (31)");
    EXPECT_EQ(GpsLabel(0x1234), "Unknown (4660)");
}

// One entry per case, decoded alone; the expected text is UTF-8.
TEST_P(GpsByteOrder, ValueTexts) {
    const bool intel = Intel();
    // This entry has type 11, which the decoder turns into an empty text.
    Entry float1{15, 11, 1, {0, 0, 0x80, 0x3F}};
    test::Bytes unicode(intel);
    // The processing method's 8-byte character code is followed by UTF-16 units written in the
    // fixture's own byte order.
    unicode.Str(std::string("UNICODE\0", 8)).U16('G').U16('P').U16('S');
    struct Case {
        const char* Name;
        Entry Value;
        const char* Text;
    };
    // Time seconds round half to even: 75/10 = 7.5 gives 08 and 65/10 = 6.5 gives 06. A zero
    // denominator empties a time or direction, yet an altitude keeps the raw "5/0". Rationals are
    // read signed, so 0xFFFFFFFF/2 shows as -1/2. A processing method with only its code falls
    // back to the byte count "8Bytes".
    const std::vector<Case> cases = {
        {"version bytes", test::Bytes8(0, {2, 2, 0, 0}), "2,2,0,0"},
        {"altitude ref sea level", test::Bytes8(5, {0}), "海抜基準"},
        {"altitude ref reserved", test::Bytes8(5, {1}), "予約(1)"},
        {"bytes of a plain tag", test::Bytes8(9, {1, 255, 7, 0, 9}), "1,255,7,0,9"},
        {"altitude", Rationals(6, {{105, 1}}, intel), "105/1 メートル"},
        {"altitude, zero denominator", Rationals(6, {{5, 0}}, intel), "5/0 メートル"},
        {"time", Rationals(7, {{9, 1}, {5, 1}, {7, 1}}, intel), "09:05:07"},
        {"time, half up to even", Rationals(7, {{9, 1}, {5, 1}, {75, 10}}, intel), "09:05:08"},
        {"time, half down to even", Rationals(7, {{9, 1}, {5, 1}, {65, 10}}, intel), "09:05:06"},
        {"time, zero denominator", Rationals(7, {{9, 1}, {5, 0}, {7, 1}}, intel), ""},
        {"true north", Ascii(14, "T"), "真方位"},
        {"magnetic north", Ascii(16, "M"), "磁方位"},
        {"other reference", Ascii(23, "X"), "X"},
        {"ascii keeps trailing blanks", Ascii(8, "3 "), "3 "},
        {"direction", Rationals(17, {{905, 10}}, intel), "90.50°"},
        {"direction, zero denominator", Rationals(24, {{905, 0}}, intel), ""},
        {"rational list", Rationals(20, {{1, 2}, {3, 4}, {5, 6}}, intel), "1/2,3/4,5/6"},
        {"rationals are signed", Rationals(13, {{0xFFFFFFFF, 2}}, intel), "-1/2"},
        {"srational first only", Rationals(22, {{0xFFFFFFFD, 2}, {1, 2}}, intel, true), "-3/2"},
        {"short first only", test::Shorts(12, {60, 70}, intel), "60"},
        {"long is signed", test::Longs(10, {0xFFFFFFFF}, intel), "-1"},
        {"undefined", test::Undefined(28, "Tokyo"), "5Bytes"},
        {"processing method ascii", test::Undefined(27, std::string("ASCII\0\0\0GPS", 11)), "GPS"},
        {"processing method jis raw", test::Undefined(27, std::string("JIS\0\0\0\0\0AB", 10)), "AB"},
        {"processing method unicode", test::Undefined(27, std::string(unicode.Data().begin(), unicode.Data().end())), "GPS"},
        {"processing method other code", test::Undefined(27, std::string("\0\0\0\0\0\0\0\0A\0B", 11)), "AB"},
        {"processing method, code only", test::Undefined(27, std::string("ASCII\0\0\0", 8)), "8Bytes"},
        {"float", float1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh fixture and result, so no position or datum from an earlier case
        // can reach it.
        const TMakerResult r = GpsFixture(intel, {c.Value}).Decode();
        ASSERT_EQ(r.Count, 1);
        EXPECT_EQ(r.Items[0].Tag, c.Value.Tag);
        EXPECT_EQ(r.Items[0].Name, GpsLabel(c.Value.Tag));
        EXPECT_EQ(Utf8(r.Items[0].Info), c.Text);
    }
}

// Latitude forms; the datum is not WGS-84, so the texts hold what was read.
TEST_P(GpsByteOrder, LatitudeForms) {
    const bool intel = Intel();
    using R = std::pair<uint32_t, uint32_t>;
    struct Case {
        R D, M, S;
        const char* Text;
        const char* Degrees;
        const char* Minutes;
        const char* Seconds;
    };
    // With seconds present, the minutes and seconds are written together without a separator: 39
    // and 30.5 give "3930.5". With zero seconds and fractional minutes, a DMS form is derived:
    // 39.3' becomes 39' plus 0.3*60 = 18.00".
    const Case cases[] = {
        {{35, 1}, {39, 1}, {3050, 100}, "35ﾟ 3930.5 [DMS]", "35", "39", "30.5"},
        {{35, 1}, {39, 1}, {1850, 100}, "35ﾟ 3918.5 [DMS]", "35", "39", "18.5"},
        {{35, 1}, {39, 1}, {5, 1}, "35ﾟ 3905 [DMS]", "35", "39", "5"},
        {{35, 1}, {39, 1}, {150, 1}, "35ﾟ 390150 [DMS]", "35", "39", "150"},
        {{355, 10}, {0, 1}, {25, 2}, "35.5ﾟ 012.5 [DMS]", "35.5", "0", "12.5"},
        {{35, 1}, {393, 10}, {0, 1}, "35ﾟ 39.3 [DM]   35ﾟ 39' 18.00\" [DMS]", "35", "39", "18.00"},
        {{54, 1}, {5938, 100}, {0, 1}, "54ﾟ 59.38 [DM]   54ﾟ 59' 22.80\" [DMS]", "54", "59", "22.80"},
        // Degrees only: no minutes, no position.
        {{35, 1}, {0, 0}, {0, 1}, "35", "35", "", ""},
        // Zero denominators in the degrees or the seconds empty the text.
        {{35, 0}, {39, 1}, {5, 1}, "", "", "", ""},
        {{35, 1}, {39, 1}, {5, 0}, "", "35", "39", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // The TOKYO datum keeps conversion off, so the texts show what was read and no converted
        // rows are added.
        const TMakerResult r = GpsFixture(intel, {Position(2, c.D, c.M, c.S, intel), Ascii(18, "TOKYO")}).Decode();
        ASSERT_EQ(r.Count, 2);
        EXPECT_EQ(Utf8(r.Items[0].Info), c.Text);
        // When the seconds have a zero denominator, the degrees and minutes texts were already
        // filled and stay, while the seconds text and the info row are empty.
        EXPECT_EQ(r.Texts[1], c.Degrees);
        EXPECT_EQ(r.Texts[2], c.Minutes);
        EXPECT_EQ(r.Texts[3], c.Seconds);
    }
}

TEST_P(GpsByteOrder, PositionWithoutConversion) {
    const bool intel = Intel();
    const TMakerResult r = GpsFixture(intel, {Ascii(1, "S"), Position(2, {35, 1}, {39, 1}, {3050, 100}, intel),
                                              Ascii(3, "W"), Position(4, {139, 1}, {44, 1}, {438, 10}, intel),
                                              Ascii(18, "TOKYO")})
                               .Decode();
    ASSERT_EQ(r.Count, 5);
    EXPECT_EQ(Utf8(r.Items[4].Name), "測地系");
    EXPECT_EQ(r.Items[4].Info, "TOKYO");
    // Info is compared as raw CP932 here, where the degree-like mark is the single byte 0xDF.
    EXPECT_EQ(r.Items[1].Info, "35\xDF 3930.5 [DMS]");  // the half-width sound mark
    EXPECT_EQ(r.Texts[0], "S");
    EXPECT_EQ(r.Texts[4], "W");
    EXPECT_EQ(r.Texts[5], "139");
    EXPECT_EQ(r.Texts[6], "44");
    EXPECT_EQ(r.Texts[7], "43.8");
    // South and west do not change the sign.
    EXPECT_EQ(r.Texts[9], "32862848");  // Round((35 + 39/60 + 30.5/3600) * 921600)
    // Round((139 + 44/60 + 43.8/3600) * 921600) = Round(128789452.8) = 128789453.
    EXPECT_EQ(r.Texts[8], "128789453");
}

TEST_P(GpsByteOrder, Wgs84PositionIsConvertedToTokyo) {
    const bool intel = Intel();
    for (const char* datum : {"WGS-84", "WGS84"}) {
        SCOPED_TRACE(datum);
        const TMakerResult r = GpsFixture(intel, {Ascii(1, "N"), Position(2, {35, 1}, {39, 1}, {3050, 100}, intel),
                                                  Ascii(3, "E"), Position(4, {139, 1}, {44, 1}, {438, 10}, intel),
                                                  Ascii(18, datum)})
                                   .Decode();
        // Five entries plus the two converted rows give 7. Both spellings of the datum trigger the
        // conversion.
        ASSERT_EQ(r.Count, 7);
        EXPECT_EQ(Utf8(r.Items[1].Info), "35ﾟ 3930.5 [DMS]");
        EXPECT_EQ(Utf8(r.Items[3].Info), "139ﾟ 4443.8 [DMS]");
        EXPECT_EQ(r.Items[5].Tag, 0);
        EXPECT_EQ(Utf8(r.Items[5].Name), "TOKYO測地系換算緯度");
        // Converted rows carry tag 0, and the texts are replaced by the Tokyo position with
        // three-decimal seconds. The map texts follow it too: 128792418 against 128789453
        // unconverted.
        EXPECT_EQ(r.Items[5].Info, "35/39/18.837 [DMS]");
        EXPECT_EQ(r.Items[6].Tag, 0);
        EXPECT_EQ(Utf8(r.Items[6].Name), "TOKYO測地系換算経度");
        EXPECT_EQ(r.Items[6].Info, "139/44/55.382 [DMS]");
        EXPECT_EQ(r.Texts[0], "N");
        EXPECT_EQ(r.Texts[1], "35");
        EXPECT_EQ(r.Texts[2], "39");
        EXPECT_EQ(r.Texts[3], "18.837");
        EXPECT_EQ(r.Texts[4], "E");
        EXPECT_EQ(r.Texts[5], "139");
        EXPECT_EQ(r.Texts[6], "44");
        EXPECT_EQ(r.Texts[7], "55.382");
        EXPECT_EQ(r.Texts[8], "128792418");
        EXPECT_EQ(r.Texts[9], "32859862");
    }
}

TEST_P(GpsByteOrder, OtherDatumSpellingsAreNotConverted) {
    const bool intel = Intel();
    // Only the exact spellings convert. An inner space, a trailing blank, lower case or an empty
    // datum all leave 2 rows and the read texts.
    for (const char* datum : {"WGS 84", "WGS84 ", "wgs84", "TOKYO", ""}) {
        SCOPED_TRACE(datum);
        const TMakerResult r = GpsFixture(intel, {Position(2, {35, 1}, {39, 1}, {3050, 100}, intel), Ascii(18, datum)})
                                   .Decode();
        EXPECT_EQ(r.Count, 2);
        EXPECT_EQ(r.Texts[3], "30.5");
        EXPECT_EQ(r.Texts[9], "32862848");
    }
}

TEST_P(GpsByteOrder, DatumWithoutPositionGivesZeroMapTexts) {
    const bool intel = Intel();
    // Degrees alone do not make a position either.
    const TMakerResult r =
        GpsFixture(intel, {Position(2, {35, 1}, {0, 0}, {0, 1}, intel), Ascii(18, "WGS84")}).Decode();
    EXPECT_EQ(r.Count, 2);
    // With a WGS datum but no complete position, the map texts are "0" rather than empty.
    EXPECT_EQ(r.Texts[8], "0");
    EXPECT_EQ(r.Texts[9], "0");
}

TEST_P(GpsByteOrder, ZeroDenominatorKeepsEarlierCoordinate) {
    const bool intel = Intel();
    // The second latitude fails on its degrees: the first one's value stays.
    const TMakerResult r = GpsFixture(intel, {Position(2, {10, 1}, {30, 1}, {0, 1}, intel),
                                              Position(2, {20, 0}, {30, 1}, {0, 1}, intel)})
                               .Decode();
    ASSERT_EQ(r.Count, 2);
    EXPECT_EQ(r.Items[1].Info, "");
    // The first entry sets 10 + 30/60 = 10.5 degrees. The second fails on its degrees, so its row
    // is empty and 10.5 * 921600 = 9676800 remains.
    EXPECT_EQ(r.Texts[9], "9676800");  // 10.5 * 921600
}

// Entries up to 100 are decoded; at 100 the walk stops before any conversion.
TEST_P(GpsByteOrder, ItemLimit) {
    const bool intel = Intel();
    // Three real entries, followed by fillers with the unknown tag 31, so fillers + 3 entries
    // reach the limit.
    auto build = [&](int fillers) {
        std::vector<Entry> entries = {Position(2, {35, 1}, {39, 1}, {3050, 100}, intel),
                                      Position(4, {139, 1}, {44, 1}, {438, 10}, intel), Ascii(18, "WGS84")};
        for (int i = 0; i < fillers; ++i) entries.push_back(test::Shorts(31, {1}, intel));
        return GpsFixture(intel, entries);
    };
    TMakerResult full;
    // These fields are pre-filled to show that hitting the limit leaves them untouched. Texts[3]
    // keeps the read "30.5", so no conversion ran.
    full.Texts[8] = "kept";
    full.PreviewPos = 1234;
    build(98).Decode(full);  // 101 entries
    EXPECT_EQ(full.Count, 100);
    EXPECT_EQ(full.Items[99].Name, "Unknown (31)");
    EXPECT_EQ(full.Texts[8], "kept");
    EXPECT_EQ(full.Texts[3], "30.5");
    EXPECT_EQ(full.PreviewPos, 1234);

    const TMakerResult exact = build(97).Decode();  // 100 entries
    EXPECT_EQ(exact.Count, 100);
    // At exactly 100 entries the conversion is skipped and the map text stays empty, not even "0".
    EXPECT_EQ(exact.Texts[8], "");

    const TMakerResult below = build(96).Decode();  // 99 entries and two converted rows
    // The limit applies to directory entries only: 99 entries plus the two converted rows give 101
    // rows.
    EXPECT_EQ(below.Count, 101);
    EXPECT_EQ(Utf8(below.Items[100].Name), "TOKYO測地系換算経度");
    EXPECT_EQ(below.Texts[3], "18.837");
}

TEST_P(GpsByteOrder, HostileCountsAndOffsets) {
    const bool intel = Intel();
    // Each entry below claims a count far beyond the file, or points outside it, to exercise the
    // decoder's bounds on reading and text length.
    Entry hugeBytes = test::Bytes8(9, {1, 2, 3, 4, 5, 6, 7, 8});
    hugeBytes.Count = 0xFFFFFFFF;
    Entry hugeRationals = Rationals(20, {{1, 2}, {3, 4}}, intel);
    hugeRationals.Count = 0x7FFFFFFF;
    Entry hugeText = Ascii(1, "N");
    hugeText.Count = 0xFFFFFFF0;
    hugeText.RawOffset = true;
    hugeText.Offset = 0;
    Entry outside = Position(2, {35, 1}, {39, 1}, {0, 1}, intel);
    outside.RawOffset = true;
    outside.Offset = 0xFFFFFFF0;
    Entry hugeMethod = test::Undefined(27, std::string("UNICODE\0AB", 10));
    hugeMethod.Count = 0xFFFFFFFF;

    GpsFixture fixture(intel, {hugeBytes, hugeRationals, hugeText, outside, hugeMethod});
    const size_t fileSize = fixture.Data.Size();
    const TMakerResult r = fixture.Decode();
    ASSERT_EQ(r.Count, 5);
    // No row may grow beyond four characters per byte of the file, however large its claimed
    // count.
    for (int i = 0; i < r.Count; ++i) EXPECT_LE(r.Items[static_cast<size_t>(i)].Info.size(), 4 * fileSize) << i;
    // The first eight bytes are the entry's own, and the list goes on past them.
    EXPECT_EQ(r.Items[0].Info.substr(0, 16), "1,2,3,4,5,6,7,8,");
    EXPECT_EQ(r.Items[1].Info.substr(0, 8), "1/2,3/4,");
    // Zeros past the end: degrees 0/0 leave the text empty.
    EXPECT_EQ(r.Items[3].Info, "");

    // In a large file the lists and texts stop at a fixed length.
    fixture.Data.PadTo(1 << 20);
    const TMakerResult large = fixture.Decode();
    ASSERT_EQ(large.Count, 5);
    EXPECT_EQ(std::count(large.Items[0].Info.begin(), large.Items[0].Info.end(), ','), 4095);
    EXPECT_EQ(std::count(large.Items[1].Info.begin(), large.Items[1].Info.end(), ','), 4095);
    EXPECT_LE(large.Items[2].Info.size(), 64u * 1024);

    // An entry count far beyond what the file holds: the whole entries are
    // decoded, the walk ends at the first one cut by the end of the file, and
    // the map texts still follow.
    test::Bytes tiny(intel);
    // The directory claims 0xFFFF entries. The first is tag 5, type 1, count 1, value 0, which
    // decodes as the sea-level altitude reference.
    tiny.U16(0xFFFF).U16(5).U16(1).U32(1).U32(0);  // altitude reference, byte 0
    tiny.U16(2).U16(5).U16(1);                     // half an entry
    Reader f = tiny.MakeReader();
    TMakerResult t;
    // Base and directory position are both 0 because the tiny buffer starts with the directory
    // count.
    DecodeGPSDirectory(f, intel, 0, 0, t);
    ASSERT_EQ(t.Count, 1);
    EXPECT_EQ(Utf8(t.Items[0].Name), "高度基準");
    EXPECT_EQ(Utf8(t.Items[0].Info), "海抜基準");
    // The map texts are set to "0" even though the walk ended early.
    EXPECT_EQ(t.Texts[8], "0");
    EXPECT_EQ(t.Texts[9], "0");

    // A directory position past the end lists nothing.
    Reader g = tiny.MakeReader();
    TMakerResult none;
    // A directory position of 1 MiB lies past the end of the tiny buffer, so not even the entry
    // count can be read.
    DecodeGPSDirectory(g, intel, 0, 1 << 20, none);
    EXPECT_EQ(none.Count, 0);
}

}  // namespace
}  // namespace varnel
