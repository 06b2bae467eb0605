// Walks over whole directories built with the fixture builder, in both byte
// orders: item names and texts, side results, and where the file is left.
#include "exif/directory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/directory_fixtures.h"

namespace varnel {
namespace {

using test::Ascii;
using test::Bytes;
using test::DecodeEntries;
using test::Entry;
using test::Longs;
using test::Pointer;
using test::Rationals;
using test::Typed;
using test::Shorts;
using test::Undefined;

// Builds directories with the fixture helpers and decodes them in both byte orders, where true
// runs as Intel and false as Motorola. Most tests go through DecodeEntries or DecodeBytes; a few
// call DecodeDirectory directly to read the file afterwards. Each test compares item names and
// texts, the side fields of TSubIFDResult and TempData, or the position left at the next-directory
// link. The formatting rule for an entry depends on its tag and its type together. Out-of-line
// values are laid out after the link in entry order, so each expected offset is worked out from
// the header, count, entry and link sizes.
class DirectoryWalk : public testing::TestWithParam<bool> {
protected:
    bool Intel() const { return GetParam(); }
    // Value bytes in this test's byte order.
    Bytes Value() const { return Bytes(Intel()); }
};

// The generator names the instances .../Intel and .../Motorola instead of by parameter index.
INSTANTIATE_TEST_SUITE_P(ByteOrders, DirectoryWalk, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Intel" : "Motorola"; });

TEST_P(DirectoryWalk, MainDirectoryItemsInOrderWithSideFields) {
    const bool in = Intel();
    // The final argument puts the TIFF header at base 12, which the position check at the end
    // depends on.
    auto d = DecodeEntries(in,
                           {
                               Shorts(0x0100, {640}, in),
                               Longs(0x0101, {480}, in),
                               Ascii(0x010F, "Maker"),
                               Ascii(0x0110, "E990", false),  // four characters held in the entry itself
                               Shorts(0x0112, {6}, in),
                               Rationals(0x011A, {{72, 1}}, in),
                               Shorts(0x0128, {2}, in),
                               Ascii(0x0131, "Ver.1.0 \x01  "),
                               Pointer(0x8769, 0x100),
                               Pointer(0x8825, 0x200),
                           },
                           12);
    ASSERT_EQ(d.Result.Count, 10);
    const std::pair<const char*, const char*> expected[] = {
        {"画像の幅", "640"},     {"画像の高さ", "480"}, {"メーカー名", "Maker"},        {"機種", "E990"},
        {"画像方向", "右下"},    {"幅の解像度", "72/1"}, {"解像度単位", "インチ"},       {"ソフトウェア", "Ver.1.0"},
        {"Exif情報オフセット", "256"}, {"GPS情報オフセット", "512"},
    };
    // Items come back in the order the entries were written. Their names and texts are CP932 and
    // are converted before comparing.
    for (int i = 0; i < 10; ++i) {
        const TIFDItem& item = d.Result.Items[static_cast<size_t>(i)];
        EXPECT_EQ(Cp932ToUtf8(item.Name), expected[i].first) << i;
        // The software text shows that a trailing control byte and trailing spaces are dropped;
        // the two pointers are shown in decimal, so 0x100 reads as 256.
        EXPECT_EQ(Cp932ToUtf8(item.Info), expected[i].second) << i;
    }
    EXPECT_EQ(d.Result.Items[4].Tag, 0x0112);
    EXPECT_EQ(d.Result.ModelText, "E990");
    EXPECT_EQ(d.Result.ExifOffset, 0x100);
    EXPECT_EQ(d.Result.GPSOffset, 0x200);
    EXPECT_EQ(d.Temp.ImageWidth, 640);
    EXPECT_EQ(d.Temp.ImageLength, 480);
    // Left at the next-directory link: header 8 bytes after the base, then count and entries.
    EXPECT_EQ(d.PositionAfter, 12 + 8 + 2 + 12 * 10);
}

TEST_P(DirectoryWalk, ExifDirectoryValueRules) {
    const bool in = Intel();
    auto d = DecodeEntries(in, {
                                   Rationals(0x829A, {{10, 1250}}, in),
                                   Rationals(0x829D, {{28, 10}}, in),
                                   Shorts(0x8822, {0}, in),
                                   Undefined(0x9000, "0220"),
                                   Undefined(0x9101, std::string("\x01\x02\x03\x00", 4)),
                                   Rationals(0x9102, {{9, 1}}, in),
                                   Rationals(0x9201, {{7, 1}}, in, true),
                                   Rationals(0x9202, {{5, 1}}, in),
                                   Rationals(0x9204, {{static_cast<uint32_t>(-2), 3}}, in, true),
                                   Rationals(0x9206, {{1, 0xFFFFFFFF}}, in),
                                   Shorts(0x9209, {9}, in),
                                   Rationals(0x920A, {{72, 10}}, in),
                                   Undefined(0xA000, "0100"),
                                   Shorts(0xA001, {65535}, in),
                                   Pointer(0xA005, 0x300),
                                   Undefined(0xA300, "\x03"),
                                   Undefined(0xA301, "\x01"),
                                   Shorts(0xA405, {28}, in),
                                   Shorts(0xA40C, {7}, in),
                               });
    // Worked values: 10/1250 reduces to 1/125 s. Signed 7/1 shutter speed gives 1/2^7 = 1/128 s.
    // Aperture 5/1 gives √2^5 ≈ 5.66, shown as F5.7. Signed -2/3 gives EV-0.7. Focal length 72/10
    // gives 7.20 mm.
    const std::pair<uint16_t, const char*> expected[] = {
        {0x829A, "1/125秒"},  {0x829D, "F2.8"},    {0x8822, "Unknown (0)"},     {0x9000, "0220"},
        {0x9101, "YCbCr"},    {0x9102, "9/1 (bit/pixel)"}, {0x9201, "1/128秒"}, {0x9202, "F5.7"},
        {0x9204, "EV-0.7"},   {0x9206, "無限遠"},  {0x9209, "発光"},            {0x920A, "7.20(mm)"},
        {0xA000, "0100"},     {0xA001, "sRGB以外"}, {0xA005, "768"},            {0xA300, "DSC"},
        {0xA301, "直接撮影された画像"}, {0xA405, "28(mm)"}, {0xA40C, "Unknown (7)"},
    };
    for (auto [tag, text] : expected) EXPECT_EQ(d.Info(tag), text) << std::hex << tag;
    EXPECT_EQ(d.Result.VersionText, "0220");
    // The interoperability offset comes from the 0xA005 pointer, whose text is 0x300 = 768.
    EXPECT_EQ(d.Result.InteropOffset, 0x300);
}

TEST_P(DirectoryWalk, OldStyleJpegStripBecomesTheThumbnail) {
    const bool in = Intel();
    struct Case {
        uint32_t Compression;
        int32_t JpegOffset, JpegLength;
    };
    // Only compression 6 turns the strip offset and length into the thumbnail. Compression 1 and 7
    // still record the strip but leave the thumbnail at 0.
    for (Case c : {Case{6, 200, 300}, Case{1, 0, 0}, Case{7, 0, 0}}) {
        auto d = DecodeEntries(in, {Shorts(0x0103, {c.Compression}, in), Longs(0x0111, {200}, in),
                                    Shorts(0x0117, {300}, in)});
        EXPECT_EQ(d.Result.JpegOffset, c.JpegOffset) << c.Compression;
        EXPECT_EQ(d.Result.JpegLength, c.JpegLength) << c.Compression;
        EXPECT_EQ(d.Temp.StripOffset, 200);
        EXPECT_EQ(d.Temp.StripByteCount, 300);
    }
    // 0x0201 and 0x0202 set the thumbnail directly, whatever the compression.
    auto jfif = DecodeEntries(in, {Longs(0x0201, {1000}, in), Longs(0x0202, {4321}, in)});
    EXPECT_EQ(jfif.Result.JpegOffset, 1000);
    EXPECT_EQ(jfif.Result.JpegLength, 4321);
    EXPECT_EQ(jfif.Info(0x0201), "1000");
    // Several strips: the last one is kept.
    auto strips = DecodeEntries(in, {Longs(0x0111, {100, 200, 300}, in), Shorts(0x0117, {10, 20, 30}, in)});
    EXPECT_EQ(strips.Info(0x0111), "100,200,300");
    EXPECT_EQ(strips.Info(0x0117), "10,20,30");
    EXPECT_EQ(strips.Temp.StripOffset, 300);
    EXPECT_EQ(strips.Temp.StripByteCount, 30);
}

TEST_P(DirectoryWalk, FurtherDirectoriesStopAtTwentyFourButPrintImStillCounts) {
    const bool in = Intel();
    Bytes many = Value();
    // Thirty LONG offsets 0x1000..0x101D are written in the test's byte order.
    for (uint32_t i = 0; i < 30; ++i) many.U32(0x1000 + i);
    auto d = DecodeEntries(in, {Typed(0x014A, 4, 30, many.Data()), Undefined(0xC4A5, "PrintIM0300")});
    // Only the first 24 offsets of 0x014A are kept, and 0xC4A5 still adds a 25th entry with its
    // own name.
    ASSERT_EQ(d.Temp.SubIFDCount, 25);
    EXPECT_EQ(d.Temp.SubIFDNames[0], "SubIFD(0)");
    EXPECT_EQ(d.Temp.SubIFDOffsets[23], 0x1000 + 23);
    EXPECT_EQ(d.Temp.SubIFDNames[23], "SubIFD(23)");
    EXPECT_EQ(d.Temp.SubIFDNames[24], "PrintIM IFD");
    // The PrintIM offset is the value's offset relative to the base.
    EXPECT_EQ(d.Temp.SubIFDOffsets[24], static_cast<int32_t>(8 + 2 + 12 * 2 + 4 + 120));
    EXPECT_EQ(d.Info(0xC4A5), "11Bytes");
    EXPECT_EQ(d.Name(0xC4A5), "PrintIM IFD");

    // Four other tags feed the same list. The two-valued 0xC36F adds two entries with one name,
    // while 0x8290 sets CameraInfoOffset instead.
    auto kodak = DecodeEntries(in, {Longs(0x0190, {64}, in), Longs(0xC36E, {96}, in), Longs(0xC36F, {128, 130}, in),
                                    Longs(0x8290, {160}, in)});
    ASSERT_EQ(kodak.Temp.SubIFDCount, 4);
    EXPECT_EQ(kodak.Temp.SubIFDNames[0], "GlobalParameterIFD(0)");
    EXPECT_EQ(kodak.Temp.SubIFDNames[1], "KodakSpecialEffects IFD");
    EXPECT_EQ(kodak.Temp.SubIFDNames[2], "KodakBorders IFD");
    EXPECT_EQ(kodak.Temp.SubIFDOffsets[2], 128);
    EXPECT_EQ(kodak.Temp.SubIFDNames[3], "KodakBorders IFD");
    EXPECT_EQ(kodak.Temp.SubIFDOffsets[3], 130);
    EXPECT_EQ(kodak.Info(0xC36E), "Offset:96");
    EXPECT_EQ(kodak.Info(0xC36F), "Offset:Offset:128,130");  // one prefix per value
    EXPECT_EQ(kodak.Info(0x0190), "64");
    EXPECT_EQ(kodak.Temp.CameraInfoOffset, 160);
}

TEST_P(DirectoryWalk, ByteRules) {
    const bool in = Intel();
    std::vector<uint8_t> xmp(100, 'x');
    auto d = DecodeEntries(in, {
                                   Typed(0x02BC, 1, 100, xmp),
                                   Typed(0x1234, 1, 2, {0x0A, 0xFF}),
                                   Typed(0x1235, 1, 6, {1, 2, 3, 0xAB, 0xCD, 0xEF}),
                                   Typed(0x8649, 1, 6, {'8', 'B', 'I', 'M', 0, 0}),
                                   Typed(0x9216, 1, 4, {1, 0, 0, 0}),
                                   Typed(0xC612, 1, 4, {1, 2, 0, 0}),
                                   Typed(0xC616, 1, 4, {0, 1, 1, 2}),
                                   Typed(0xC617, 1, 3, {0, 1, 7}),
                               });
    // Worked offset: 8 + 2 + 96 + 4 = 110. The 100-byte 0x02BC comes first at 110, the 6-byte
    // 0x1235 at 210 and 0x8649 at 216. 0x1234's two bytes fit in the entry itself.
    const int32_t values = 8 + 2 + 12 * 8 + 4;  // first out-of-line value, relative to the base
    EXPECT_EQ(d.Info(0x02BC), "Offset:" + std::to_string(values) + " (100byte)");
    // Small byte values that have no special rule are printed as hex, two digits per byte.
    EXPECT_EQ(d.Info(0x1234), "0AFF");
    EXPECT_EQ(d.Name(0x1234), "Unknown (1234)1,2");
    EXPECT_EQ(d.Info(0x1235), "010203ABCDEF");
    EXPECT_EQ(d.Info(0x8649), "Offset:" + std::to_string(values + 100 + 6) + " (6byte)");
    EXPECT_EQ(d.Temp.PhotoshopPos, values + 100 + 6);
    EXPECT_EQ(d.Temp.PhotoshopLength, 6);
    // 0x9216 is printed as a dotted version and also sets VersionText with an "EP" prefix.
    EXPECT_EQ(d.Info(0x9216), "1.0.0.0");
    EXPECT_EQ(d.Result.VersionText, "EP1.0.0.0");
    EXPECT_EQ(d.Info(0xC612), "1.2.0.0");
    // 0xC616 maps the byte values 0, 1, 1, 2 to the letters R, G, G, B.
    EXPECT_EQ(d.Info(0xC616), "RGGB");
    EXPECT_EQ(d.Info(0xC617), "000107");  // not a plane-colour tag
}

TEST_P(DirectoryWalk, NumberForms) {
    const bool in = Intel();
    Bytes doubles = Value();
    Bytes sshorts = Value();
    sshorts.U16(0xFFFF).U16(2).U16(0x8000);
    uint64_t bits[2];
    const double reals[2] = {1.5, 2.25};
    std::memcpy(bits, reals, sizeof bits);
    for (uint64_t v : bits) {
        // Each double's 64 bits are split into two 32-bit words: the low word first in Intel order
        // and the high word first in Motorola order.
        if (in) doubles.U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32));
        else doubles.U32(static_cast<uint32_t>(v >> 32)).U32(static_cast<uint32_t>(v));
    }
    auto d = DecodeEntries(in, {
                                   Shorts(0x0102, {8, 8, 8}, in),
                                   Longs(0x1000, {0xFFFFFFFF}, in),
                                   Longs(0x1001, {1, 0x80000000}, in),
                                   Rationals(0x1002, {{1, 2}, {0xFFFFFFFF, 4}}, in),
                                   Rationals(0x1003, {{1, 3}, {5, 0xFFFFFFFF}}, in, true),
                                   Typed(0x1004, 8, 3, sshorts.Data()),
                                   Typed(0x1005, 12, 2, doubles.Data()),
                                   Typed(0x1006, 11, 1, {0, 0, 0x80, 0x3F}),  // FLOAT
                                   Typed(0x1007, 6, 1, {0xFF}),               // SBYTE
                                   Typed(0x1008, 9, 1, {1, 0, 0, 0}),         // SLONG
                                   Typed(0x1009, 13, 1, {1, 0, 0, 0}),        // no such type
                                   Typed(0x829A, 10, 1, Value().U32(1).U32(125).Data()),
                               });
    ASSERT_EQ(d.Result.Count, 12);
    EXPECT_EQ(d.Info(0x0102), "8,8,8");
    // LONG and RATIONAL parts are shown as signed 32-bit numbers, so 0xFFFFFFFF reads as -1.
    // SSHORT 0xFFFF and 0x8000 read as -1 and -32768.
    EXPECT_EQ(d.Info(0x1000), "-1");
    EXPECT_EQ(d.Info(0x1001), "1,-2147483648");
    EXPECT_EQ(d.Info(0x1002), "1/2,-1/4");
    EXPECT_EQ(d.Info(0x1003), "1/3,5/-1");
    EXPECT_EQ(d.Info(0x1004), "-1,2,-32768");
    EXPECT_EQ(d.Info(0x1005), "1.5,2.25");
    // FLOAT, SBYTE, SLONG and type 13 give empty texts. The unknown tag's name still shows its
    // type and count.
    for (uint16_t tag : {0x1006, 0x1007, 0x1008, 0x1009}) EXPECT_EQ(d.Info(tag), "") << std::hex << tag;
    EXPECT_EQ(d.Name(0x1009), "Unknown (1009)13,1");
    // A tag stored with an unexpected type follows the rules of that type.
    EXPECT_EQ(d.Info(0x829A), "1/125");
}

// Which rule formats an entry depends on its tag and its type together: each
// entry is decoded alone.
TEST_P(DirectoryWalk, RuleChosenByTagAndType) {
    const bool in = Intel();
    // Builds a 4-byte value field holding two SHORTs in the file's byte order.
    auto field = [in](uint16_t a, uint16_t b) {
        return in ? std::vector<uint8_t>{static_cast<uint8_t>(a), 0, static_cast<uint8_t>(b), 0}
                  : std::vector<uint8_t>{0, static_cast<uint8_t>(a), 0, static_cast<uint8_t>(b)};
    };
    const uint32_t lens[4][2] = {{180, 10}, {550, 10}, {35, 10}, {56, 10}};
    auto lensEntry = [&](bool isSigned) {
        return Rationals(0xC630, {{lens[0][0], lens[0][1]}, {lens[1][0], lens[1][1]}, {lens[2][0], lens[2][1]},
                                  {lens[3][0], lens[3][1]}},
                         in, isSigned);
    };
    struct Case {
        const char* Name;
        Entry E;
        const char* Expected;  // UTF-8
    };
    // Worked values: signed 0xFFFFFFF6/4 = -10/4 = EV-2.5, and 35 over a signed -1 gives EV-35.0.
    // The lens range uses 180/10 and 550/10 for 18.0-55.0 mm and 35/10 and 56/10 for F3.5-F5.6.
    const Case cases[] = {
        {"brightness, unsigned", Rationals(0x9203, {{35, 10}}, in), "EV3.5"},
        {"brightness, unsigned, no denominator", Rationals(0x9203, {{35, 0}}, in), "不明"},
        {"brightness, signed", Rationals(0x9203, {{0xFFFFFFF6, 4}}, in, true), "EV-2.5"},
        {"brightness, signed, no denominator", Rationals(0x9203, {{35, 0}}, in, true), "--"},
        {"brightness, signed, denominator -1", Rationals(0x9203, {{35, 0xFFFFFFFF}}, in, true), "EV-35.0"},
        {"max aperture", Rationals(0x9205, {{5, 1}}, in), "F5.7"},
        {"subject distance", Rationals(0x9206, {{150, 100}}, in), "1.50(m)"},
        {"35 mm focal length as a rational", Rationals(0xA405, {{350, 10}}, in), "35.00(mm)"},
        {"35 mm focal length, no denominator", Rationals(0xA405, {{350, 0}}, in), "不明"},
        {"lens range", lensEntry(false), "18.0-55.0(mm)  F3.5-F5.6"},
        {"lens range stored signed", lensEntry(true), "180/10,550/10,35/10,56/10"},
        {"shutter speed stored unsigned", Rationals(0x9201, {{7, 1}}, in), "7/1"},
        {"shutter speed, no denominator", Rationals(0x9201, {{7, 0}}, in, true), ""},
        {"exposure bias stored unsigned", Rationals(0x9204, {{1, 3}}, in), "1/3"},
        {"f-number stored signed", Rationals(0x829D, {{28, 10}}, in, true), "28/10"},
        {"sub-sampling, one value: the second comes from the field", Typed(0x0212, 3, 1, field(2, 1)),
         "YCbCr 4:2:2"},
        {"sub-sampling stored as LONG", Longs(0x0212, {2, 1}, in), "2,1"},
        {"orientation stored as LONG", Longs(0x0112, {6}, in), "6"},
        {"Foveon data", Longs(0x9355, {1234}, in), "Offset:18"},
        {"IPTC as bytes", Typed(0x83BB, 1, 2, {0x1C, 0x02}), "Offset:18 (2byte)"},
    };
    for (const Case& c : cases) {
        auto d = DecodeEntries(in, {c.E});
        EXPECT_EQ(d.Info(c.E.Tag), c.Expected) << c.Name;
    }
}

TEST_P(DirectoryWalk, CodedTexts) {
    const bool in = Intel();
    // Each coded text is an 8-byte code followed by the payload.
    auto coded = [](const char* code, std::string payload) { return std::string(code, 8) + payload; };
    const std::string jis = "\x1B$B\x30\x21\x1B(BA";  // 亜 then A
    Bytes unicode = Value();
    unicode.U16('H').U16('i');  // in the file's order: the owner id follows it
    struct Case {
        Entry E;
        const char* Expected;
    };
    // Under 0x9286, UNICODE is always read little-endian. Under 0xC353 it follows the file's byte
    // order, which is why its payload is built with Value(). A count of 7 is shorter than the code
    // and gives an empty text.
    const Case cases[] = {
        {Undefined(0x9286, coded("ASCII\0\0\0", "Hello")), "Hello"},
        {Undefined(0x9286, coded("JIS\0\0\0\0\0", jis)), "亜A"},
        {Undefined(0x9286, coded("UNICODE\0", std::string("H\0i\0", 4))), "Hi"},  // always little-endian
        {Undefined(0x9286, coded("UNICODE\0", "x")), ""},                       // count 9: half a unit
        {Typed(0x9286, 7, 7, std::vector<uint8_t>{'U', 'N', 'I', 'C', 'O', 'D', 'E'}), ""},
        {Undefined(0x9286, coded("\0\0\0\0\0\0\0\0", std::string("a\0b\0", 4))), "ab"},
        {Undefined(0xC353, coded("JIS\0\0\0\0\0", "\x1B$B")), "\x1B$B"},  // kept as it is
        {Undefined(0xC353, coded("UNICODE\0", std::string(unicode.Data().begin(), unicode.Data().end()))),
         "Hi"},
    };
    for (const Case& c : cases) {
        auto d = DecodeEntries(in, {c.E});
        // The count is printed on failure, because the tag alone does not tell the cases apart.
        EXPECT_EQ(d.Info(c.E.Tag), c.Expected) << c.E.Count;
    }
    auto label = DecodeEntries(in, {Undefined(0x9286, coded("ASCII\0\0\0", "x"))});
    EXPECT_EQ(label.Name(0x9286), "ユーザーコメント");
}

TEST_P(DirectoryWalk, SmallUndefinedAndVersionForms) {
    const bool in = Intel();
    auto d = DecodeEntries(in, {Ascii(0x9000, "0230"), Undefined(0x8773, std::string(3144, 'p')),
                                Undefined(0xC365, "0100xyz"), Shorts(0x0212, {2, 1}, in)});
    // An ASCII 0x9000 still sets VersionText.
    EXPECT_EQ(d.Result.VersionText, "0230");
    EXPECT_EQ(d.Info(0x8773), "3144 Bytes");
    // 0xC365 shows only its first four characters; large undefined values show their byte count.
    EXPECT_EQ(d.Info(0xC365), "0100");
    EXPECT_EQ(d.Info(0x0212), "YCbCr 4:2:2");
    auto other = DecodeEntries(in, {Shorts(0x0212, {2, 2}, in), Undefined(0x1234, "abcdefgh")});
    // Sub-sampling 2,1 reads as 4:2:2 and 2,2 as 4:2:0.
    EXPECT_EQ(other.Info(0x0212), "YCbCr 4:2:0");
    EXPECT_EQ(other.Info(0x1234), "8 Bytes");
}

TEST_P(DirectoryWalk, IptcBlockOfAnyType) {
    const bool in = Intel();
    Bytes block = Value();
    for (int i = 0; i < 3; ++i) block.U32(0x1C020000 + static_cast<uint32_t>(i));
    auto d = DecodeEntries(in, {Typed(0x83BB, 4, 3, block.Data())}, 20);
    // Worked position: base 20 + 8 header + 2 count + 12 entry + 4 link = 46. The length is 3
    // LONGs × 4 = 12 bytes.
    const int32_t valuePos = 20 + 8 + 2 + 12 + 4;
    EXPECT_EQ(d.Temp.IPTCPos, valuePos);
    EXPECT_EQ(d.Temp.IPTCLength, 12);
    // The block is still listed as LONGs, so 0x1C020000 prints as 469893120.
    EXPECT_EQ(d.Info(0x83BB), "469893120,469893121,469893122");
}

TEST_P(DirectoryWalk, StopsAtOneHundredItemsAndLeavesTheFileAtTheLink) {
    const bool in = Intel();
    std::vector<Entry> entries;
    // 101 entries are written, one more than the decoder keeps.
    for (uint32_t i = 0; i < 101; ++i) entries.push_back(Shorts(static_cast<uint16_t>(0x2000 + i), {i}, in));
    Bytes b(in);
    test::AppendTiffHeader(b);
    uint32_t dir = test::AppendDirectory(b, 0, entries, 0xABCD);
    Reader f = b.MakeReader();
    TSubIFDResult result;
    TempData temp;
    int32_t code = 0;
    DecodeDirectory(f, in, 0, static_cast<int32_t>(dir), code, temp, result, &test::kMakerRecognition);
    EXPECT_EQ(result.Count, 100);
    EXPECT_EQ(result.Items[99].Tag, 0x2000 + 99);
    // The 101st entry is never decoded, yet the file is left at the link, so the next read returns
    // the value written there.
    EXPECT_EQ(ReadLong(f, in), 0xABCDu);
}

TEST_P(DirectoryWalk, ReusedRecordsKeepWhatTheNextDirectoryDoesNotSet) {
    const bool in = Intel();
    auto first = DecodeEntries(in, {Ascii(0x0110, "Model X"), Pointer(0x8769, 64), Longs(0x014A, {512}, in),
                                    Shorts(0x0106, {2}, in)});
    ASSERT_EQ(first.Temp.SubIFDCount, 1);
    Bytes b(in);
    test::AppendTiffHeader(b);
    uint32_t dir = test::AppendDirectory(b, 0, {Shorts(0x0100, {16}, in)});
    // Passing `first` reuses its records: ModelText survives, while ExifOffset, SubIFDCount and
    // Photometric are cleared and ImageWidth is overwritten.
    auto second = test::DecodeBytes(b, 0, static_cast<int32_t>(dir), first);
    EXPECT_EQ(second.Result.Count, 1);
    EXPECT_EQ(second.Result.ModelText, "Model X");
    EXPECT_EQ(second.Result.ExifOffset, 0);
    EXPECT_EQ(second.Temp.SubIFDCount, 0);
    EXPECT_EQ(second.Temp.Photometric, 0);
    EXPECT_EQ(second.Temp.ImageWidth, 16);
}

// The value-field example from both orders: a SHORT of count 1 is the
// field's first 16 bits, whatever the rest holds.
TEST(DirectoryEntry, ShortInTheFieldIsTheFirstSixteenBits) {
    for (bool in : {true, false}) {
        // The two 0xEE bytes fill the unused half of the field. In both orders the first 16 bits
        // hold 3, and only those decide the text.
        std::vector<uint8_t> field = in ? std::vector<uint8_t>{3, 0, 0xEE, 0xEE} : std::vector<uint8_t>{0, 3, 0xEE, 0xEE};
        auto d = DecodeEntries(in, {Typed(0x0112, 3, 1, field)});
        EXPECT_EQ(d.Info(0x0112), "右下") << in;
    }
}

}  // namespace
}  // namespace varnel
