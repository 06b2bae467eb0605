// Labels and value tables of TIFF and Exif tags.
#include "exif/tags.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/analysis.h"
#include "core/text.h"
#include "core/vocabulary.h"
#include "exif/gps_tags.h"

namespace varnel {
namespace {

TEST(TagLabels, KnownTagsAndFallback) {
    struct Case {
        uint16_t Tag;
        int Type;
        int32_t Count;
        const char* Expected;  // UTF-8
    };
    // The same tag can be named by type: 0xC635 with type 3 and with type 5 gets different labels.
    // The fallback writes the tag in four uppercase hex digits, then the type and count in
    // decimal, e.g. 0xFFFF, 99, -1 gives "Unknown (FFFF)99,-1".
    const Case cases[] = {
        {0x00FE, 4, 1, "NewSubFileType"},
        {0x010F, 2, 6, "メーカー名"},
        {0x0111, 4, 1, "StripOffset"},  // singular, unlike 0x0117
        {0x0117, 4, 1, "StripByteCounts"},
        {0x0107, 3, 1, "Threshholding"},
        {0x829A, 5, 1, "露出時間"},
        {0x920C, 7, 10, "SpatialFrequencyResponse"},
        {0xA20C, 7, 10, "SpatialFrequencyResponse"},
        {0x828E, 1, 4, "CFAPattern"},
        {0xA302, 7, 8, "CFAPattern"},
        {0x9286, 7, 20, "ユーザーコメント"},
        {0xA005, 4, 1, "ExifR98拡張情報"},
        {0xC4A5, 7, 10, "PrintIM IFD"},
        {0xC630, 5, 4, "レンズ情報(DNG)"},
        {0xC65B, 3, 1, "CalibrationIlluminant2"},
        {0xC635, 3, 1, "MakerNoteSafety"},
        {0xC635, 5, 1, "BestQualityScale"},
        // Outside the dictionary: tag in hex, then type and count in decimal.
        {0x0001, 2, 4, "Unknown (0001)2,4"},
        {0x1001, 3, 1, "Unknown (1001)3,1"},
        {0xFFFF, 99, -1, "Unknown (FFFF)99,-1"},
        {0x00FD, 4, 1, "Unknown (00FD)4,1"},
        {0xC65C, 4, 1, "Unknown (C65C)4,1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp932ToUtf8(TagLabel(c.Tag, c.Type, c.Count)), c.Expected) << std::hex << c.Tag;
    // The size of the classic dictionary is pinned, so adding or dropping any label shows up here.
    EXPECT_EQ(TagLabelCount(), 236u);
}

TEST(TagLabels, LaterExifAndDngTagsAreNamedOnlyWithTheExtendedVocabulary) {
    struct Case {
        uint16_t Tag;
        const char* Extended;  // UTF-8
    };
    const Case cases[] = {
        {0x8830, "感度種別"},         {0x9011, "撮影日時の時差"},   {0xA431, "カメラのシリアル番号"},
        {0xA434, "レンズのモデル名"}, {0xA460, "合成画像"},         {0xC65C, "BestQualityScale"},
        {0xC68B, "OriginalRawFileName"}, {0xC761, "NoiseProfile"},
    };
    for (const Case& c : cases) {
        // This is the label expected with the classic vocabulary alone.
        const std::string classic = "Unknown (" + std::string(Fmt("%04X", c.Tag)) + ")2,8";
        EXPECT_EQ(TagLabel(c.Tag, 2, 8), classic) << std::hex << c.Tag;
        // The scope turns the extended vocabulary on only until the end of this loop body, so the
        // next iteration's first check runs classic again.
        ExtendedVocabularyScope extended(true);
        EXPECT_EQ(Cp932ToUtf8(TagLabel(c.Tag, 2, 8)), c.Extended) << std::hex << c.Tag;
    }
    // Tags no version names stay unknown, and the classic names stay.
    ExtendedVocabularyScope extended(true);
    // With the extended vocabulary, an unnamed tag stays unknown and classic labels are unchanged.
    // GPS tag 31 gains a label while 32 stays unknown.
    EXPECT_EQ(TagLabel(0x1001, 3, 1), "Unknown (1001)3,1");
    EXPECT_EQ(Cp932ToUtf8(TagLabel(0x829A, 5, 1)), "露出時間");
    EXPECT_EQ(Cp932ToUtf8(GpsLabel(31)), "水平方向の測位誤差");
    EXPECT_EQ(GpsLabel(32), "Unknown (32)");
}

TEST(TagValues, TablesAndMisses) {
    struct Case {
        uint16_t Tag;
        uint32_t Value;
        const char* Expected;  // UTF-8; nullptr: not in the table, "Unknown (v)"
    };
    // Lookups go by exact value: several values may share a text (1 and 9 both flash), and a value
    // between listed ones misses (2). A miss gives "Unknown (v)" with v in decimal. 0xA210 reads
    // the same table as 0x0128.
    const Case cases[] = {
        {0x0103, 6, "OLDJPEG"},
        {0x0103, 34677, "SGI 24-bit Log Luminance"},
        {0x0103, 11, nullptr},
        {0x0106, 2, "RGB"},
        {0x0106, 7, nullptr},
        {0x0112, 6, "右下"},
        {0x0112, 5, "左上"},
        {0x0112, 8, "左下(縦位置)"},
        {0x0112, 0, nullptr},
        {0x0128, 2, "インチ"},
        {0xA210, 3, "センチメートル"},  // shares the resolution-unit table
        {0x8822, 0, nullptr},
        {0x8822, 8, "風景モード"},
        {0x9208, 16, nullptr},
        {0x9208, 255, "その他"},
        {0x9209, 1, "発光"},
        {0x9209, 9, "発光"},
        {0x9209, 0, "オフ"},
        {0x9209, 32, "オフ"},
        {0x9209, 2, nullptr},
        {0x9209, 95, "発光(自動・赤目軽減)・リターン検出"},
        {0x9217, 2, "１チップカラーエリアセンサー"},  // full-width digit
        {0xA217, 8, "カラーシーケンシャルリニアセンサー"},
        {0xA001, 65535, "sRGB以外"},
        {0xA001, 2, nullptr},
        {0xA408, 2, "Hard"},
        {0xA40A, 1, "Soft"},
        {0xA409, 1, "Low"},
        {0xA40C, 0, "不明"},
        {0xA407, 4, "High gain down"},
        {0x0100, 1, nullptr},  // no table at all
        {0xA40B, 0, nullptr},
    };
    for (const Case& c : cases) {
        // A null entry marks a miss, for which the fallback text is built from the decimal value.
        const std::string expected = c.Expected ? c.Expected : "Unknown (" + std::to_string(c.Value) + ")";
        EXPECT_EQ(Cp932ToUtf8(TagValueText(c.Tag, c.Value)), expected)
            << std::hex << c.Tag << " " << std::dec << c.Value;
    }
}

TEST(TagValues, TableTagsAreExactlyTheCodedShorts) {
    // HasValueTable must be true for exactly these tags.
    const uint16_t coded[] = {0x0103, 0x0106, 0x0112, 0x011C, 0x0128, 0x0213, 0x8822, 0x9207,
                              0x9208, 0x9209, 0x9217, 0xA001, 0xA210, 0xA217, 0xA401, 0xA402,
                              0xA403, 0xA406, 0xA407, 0xA408, 0xA409, 0xA40A, 0xA40C};
    for (uint16_t tag : coded) EXPECT_TRUE(HasValueTable(tag)) << std::hex << tag;
    // These tags are known but have no value table, so they must report false.
    for (uint16_t tag : {0x0100, 0x0212, 0xA404, 0xA405, 0xA40B, 0x9101})
        EXPECT_FALSE(HasValueTable(static_cast<uint16_t>(tag))) << std::hex << tag;
}

// The row kinds of every tag number, against the ranges of basic and key
// tags of each section.
TEST(TagRows, RowKindsOfEverySection) {
    struct Range {
        int32_t First, Last;
    };
    struct Section {
        const char* Name;
        int (*KindOf)(int32_t) noexcept;
        std::vector<Range> Basic, Key;
    };
    const Section sections[] = {
        {"main", MainRowKind,
         {{0x010E, 0x0110}, {0x0131, 0x0131}, {0x9000, 0x9000}, {0x9004, 0x9004}, {0x9102, 0x9102}, {0xA004, 0xA004}},
         {{0x0132, 0x0132}, {0x8298, 0x8298}, {0x829A, 0x829A}, {0x829D, 0x829D}, {0x8822, 0x8822},
          {0x8827, 0x8827}, {0x9003, 0x9003}, {0x9201, 0x920A}, {0xA002, 0xA003}, {0xC630, 0xC630}}},
        {"exif", ExifRowKind,
         {{0x9000, 0x9000}, {0x9004, 0x9004}, {0x9102, 0x9102}, {0xA004, 0xA004}},
         {{0x829A, 0x829A}, {0x829D, 0x829D}, {0x8822, 0x8822}, {0x8827, 0x8827}, {0x9003, 0x9003},
          {0x9201, 0x920A}, {0x9286, 0x9286}, {0xA002, 0xA003}, {0xA402, 0xA40A}, {0xA40C, 0xA40C}}},
        {"gps", GpsRowKind, {{0x01, 0x07}, {0x0C, 0x19}, {0x20, 0x20}}, {}},
    };
    auto in = [](const std::vector<Range>& ranges, int32_t tag) {
        for (const Range& r : ranges)
            if (tag >= r.First && tag <= r.Last) return true;
        return false;
    };
    for (const Section& s : sections) {
        SCOPED_TRACE(s.Name);
        // Values outside 0..0xFFFF are secondary in every section.
        for (int32_t tag : {-1, 0x10000, 0x90F000}) EXPECT_EQ(s.KindOf(tag), kSecondary) << std::hex << tag;
        // Every 16-bit tag is checked. ASSERT_EQ stops at the first mismatch so one wrong range
        // does not flood the output.
        for (int32_t tag = 0; tag <= 0xFFFF; ++tag) {
            const int expected = in(s.Basic, tag) ? kBasic : in(s.Key, tag) ? kKey : kSecondary;
            ASSERT_EQ(s.KindOf(tag), expected) << std::hex << tag;
        }
    }
}

// A tag with a rule has a label, and its rule works on the types it names.
TEST(TagRows, RulesBelongToLabelledTags) {
    const std::pair<uint16_t, bool> rational[] = {
        {0x829A, false}, {0x829D, false}, {0x9102, false}, {0x9202, false}, {0x9203, false}, {0x9205, false},
        {0x9206, false}, {0x920A, false}, {0xA405, false}, {0x9201, true},  {0x9203, true},  {0x9204, true},
    };
    // Each tag with a rational rule must also have a label when read as one rational (type 5).
    // isSigned selects the signed or unsigned rule, and 0x9203 has both.
    for (auto [tag, isSigned] : rational) {
        EXPECT_NE(RationalRuleOf(tag, isSigned), nullptr) << std::hex << tag;
        EXPECT_EQ(TagLabel(tag, 5, 1).find("Unknown"), std::string::npos) << std::hex << tag;
    }
    EXPECT_EQ(RationalRuleOf(0x9201, false), nullptr);  // the shutter speed is signed only
    EXPECT_EQ(RationalRuleOf(0x011A, false), nullptr);  // a resolution is shown as it stands
    EXPECT_EQ(RationalRuleOf(0x1234, true), nullptr);
    // The rule takes a numerator and denominator: 28/10 becomes "F2.8".
    EXPECT_EQ(Cp932ToUtf8(RationalRuleOf(0x829D, false)({28, 10})), "F2.8");
}

}  // namespace
}  // namespace varnel
