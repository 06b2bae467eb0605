// PrintIM blocks and the three-byte Toshiba note.
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// A PrintIM block at base 4 + offset 10 with the given (tag, value bytes).
Bytes PrintIMBlock(bool intel, std::vector<std::pair<uint16_t, std::vector<uint8_t>>> entries, uint32_t count) {
    // The block is 14 zero bytes, then "PrintIM", a zero byte, "0300", two zero bytes and the
    // entry count. Base 4 plus offset 10 puts the signature at byte 14, where Decode looks. The
    // count is written apart from the entries, so a test can claim more or fewer entries than it
    // supplies.
    Bytes b(intel);
    b.Zeros(14).Str("PrintIM").U8(0).Str("0300").U8(0).U8(0).U16(count);
    for (auto& [tag, value] : entries) {
        b.U16(tag);
        // Each value takes exactly four bytes. Shorter values get trailing zeros and longer ones
        // are cut, so {0xFE} becomes FE 00 00 00.
        value.resize(4, 0);
        b.Append(value);
    }
    return b;
}

TMakerResult Decode(const Bytes& b, bool intel, int32_t code = 0, const std::string& side = "") {
    TMakerResult r;
    // The nonzero preset shows whether DecodePrintIM clears the field: a rejected block must leave
    // it at 0.
    r.PrintIMOffset = 5;
    Reader f = b.MakeReader();
    DecodePrintIM(f, intel, 4, r, side, code, 10);
    return r;
}

TEST(PrintIM, VersionAndEntries) {
    for (bool intel : {true, false}) {
        Bytes b = PrintIMBlock(intel, {{9, {0xFE}}, {10, {5}}, {11, {1, 2, 0xA0, 0xFF}}, {0x0100, {0, 0, 0, 1}}}, 4);
        std::vector<Item> items = Items(Decode(b, intel));
        ASSERT_EQ(items.size(), 5u);
        // Item codes are 0x96 << 16 plus the tag. The version keeps its trailing NUL from the
        // header.
        EXPECT_EQ(items[0], (Item{0x960000, "バージョン", "0300"s + '\0'}));
        // The value bytes FE 00 00 00 give -2 in both byte orders.
        EXPECT_EQ(items[1], (Item{0x960009, "コントラスト", "-2 (-128～127)"}));
        EXPECT_EQ(items[2], (Item{0x96000A, "明るさ", "5 (-128～127)"}));
        // The colour balance is a dump of all four bytes, each followed by a space. The unnamed
        // tag 0x0100 gets the same dump.
        EXPECT_EQ(items[3], (Item{0x96000B, "カラーバランス", "01 02 A0 FF "}));
        EXPECT_EQ(items[4], (Item{0x960100, "Unknown (0100)", "00 00 00 01 "}));
    }
}

TEST(PrintIM, BlockLimitsAndByteOrder) {
    // Not a PrintIM block: nothing, and the fields of the record are cleared.
    Bytes other(true);
    // The signature differs in its last two letters, so the block is rejected.
    other.Zeros(14).Str("PrintXX").Zeros(20);
    TMakerResult none = Decode(other, true);
    EXPECT_EQ(none.Count, 0);
    EXPECT_EQ(none.PrintIMOffset, 0);

    // A count above 21 lists 21 entries.
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> many(30, {0x20, {1}});
    // Thirty entries are listed as 21 plus the version item, which makes 22. A count of 0 leaves
    // only the version item, even though entries follow.
    EXPECT_EQ(Decode(PrintIMBlock(true, many, 30), true).Count, 1 + 21);
    EXPECT_EQ(Decode(PrintIMBlock(true, many, 0), true).Count, 1);

    // Minolta (18) and Ricoh (20) blocks are big-endian; a DiMAGE X keeps
    // the file's order.
    Bytes motorola = PrintIMBlock(false, {{9, {3}}}, 1);
    // The block is written big-endian and read with the intel flag on. Codes 18 and 20 still read
    // tag 9 with value 3, so they impose big-endian order.
    EXPECT_EQ(Find(Decode(motorola, true, 18), 0x960009).Info, "3 (-128～127)");
    EXPECT_EQ(Find(Decode(motorola, true, 20), 0x960009).Info, "3 (-128～127)");
    // With the "DiMAGE X" side the file's little-endian order is used. The big-endian bytes 00 09
    // therefore read as tag 0x0900.
    EXPECT_EQ(Find(Decode(motorola, true, 18, "DiMAGE X"), 0x960900).Name, "Unknown (0900)");  // read little-endian
    Bytes intelBlock = PrintIMBlock(true, {{9, {3}}}, 1);
    EXPECT_EQ(Find(Decode(intelBlock, true, 18, "DiMAGE X"), 0x960009).Info, "3 (-128～127)");
}

// Each pair of hex digits in the dump is one setting, in order: size, quality, then the 16-shot
// mode. A missing pair gives "Unknown ()" for size and multi-shot and "Unknown()" for quality. A
// lone digit shows up in the size text, and digits after the third pair are ignored.
TEST(ToshibaNote, ThreeSettingsFromTheDump) {
    struct Case {
        std::string dump;
        std::string size, quality, multi;
    } cases[] = {
        {"010200", "FULL", "[★★★] FINE (1/2)", "オフ"},
        {"000001FF", "HALF", "[★] BASIC (1/8)", "オン"},
        {"0003", "HALF", "Unknown(03)", "Unknown ()"},
        {"", "Unknown ()", "Unknown()", "Unknown ()"},
        {"0", "Unknown (0)", "Unknown()", "Unknown ()"},
    };
    for (const Case& c : cases) {
        TMakerResult r;
        DecodeToshibaNote(c.dump, r);
        std::vector<Item> items = Items(r);
        ASSERT_EQ(items.size(), 3u) << c.dump;
        EXPECT_EQ(items[0], (Item{0, "サイズ", c.size})) << c.dump;
        EXPECT_EQ(items[1], (Item{1, "クオリティ", c.quality})) << c.dump;
        EXPECT_EQ(items[2], (Item{2, "１６マルチ撮影", c.multi})) << c.dump;
    }
    TMakerResult directory;
    directory.Count = 4;
    // This dump yields no items. It resets a preset Count of 4 to 0 and sets PrintIMOffset to -1.
    DecodeToshibaNote("544F53484942410000", directory);
    EXPECT_EQ(directory.Count, 0);
    EXPECT_EQ(directory.PrintIMOffset, -1);
}

}  // namespace
}  // namespace varnel
