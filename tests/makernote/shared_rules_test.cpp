// Rules shared by several makers: previews, PrintIM blocks, the Ricoh camera
// information, plain texts, byte dumps and dotted versions.
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Base 4, directory at 20; out-of-line values start after the directory.
constexpr size_t kBase = 4;
constexpr size_t kDir = 20;
// The offset of the first out-of-line value of a one-entry directory.
constexpr int32_t kFirstValue = kDir + 2 + 12 + 4 - kBase;

// Each test walks a single entry, so its value starts at kFirstValue = 20 + 2 + 12 + 4 - 4 = 34.
// That is the count field, one entry and the four-byte link, less the base.
TMakerResult WalkOne(int32_t code, const Entry& entry, bool intel = true) {
    return NoteFile(intel, {entry}, kBase, kDir).Walk(code);
}

TEST(SharedRules, PreviewsRecordTheirPicture) {
    struct Case {
        int32_t code;
        Entry entry;
        std::string text;
        int32_t length;
    } cases[] = {
        {1, Typed(0x0100, 7, 6, std::vector<uint8_t>(6, 0xFF)), "6Byte (Offset:" + std::to_string(kFirstValue) + ")", 6},
        {3, Typed(0x0100, 7, 6, std::vector<uint8_t>(6, 0xFF)), "6Byte (Offset:" + std::to_string(kFirstValue) + ")", 6},
        {2, Typed(0x0280, 1, 10, std::vector<uint8_t>(10, 0xFF)),
         "Offset:" + std::to_string(kBase + kFirstValue) + " (10byte)", 10},
        {18, Typed(0x0081, 7, 6, std::vector<uint8_t>(6, 0xFF)),
         "6Byte (Offset:" + std::to_string(kBase + kFirstValue) + ") JPEG形式", 6},
    };
    // Every preview records PreviewPos 38, the base plus 34, and a length equal to its count.
    // Codes 1 and 3 show 34, the offset from the base. Code 2 shows 38, and code 18 shows 38 with
    // the JPEG label.
    for (const Case& c : cases) {
        TMakerResult r = WalkOne(c.code, c.entry);
        ASSERT_EQ(r.Count, 1) << c.code;
        EXPECT_EQ(Items(r)[0].Info, c.text) << c.code;
        EXPECT_EQ(r.PreviewPos, static_cast<int32_t>(kBase) + kFirstValue) << c.code;
        EXPECT_EQ(r.PreviewLength, c.length) << c.code;
    }
    // The same key with another type takes only the generic rule.
    TMakerResult other = WalkOne(1, Longs(0x0100, {5}, true));
    EXPECT_EQ(Items(other)[0].Info, "5");
    EXPECT_EQ(other.PreviewPos, 0);
}

TEST(SharedRules, PrintIMOffsets) {
    Entry printIM = Typed(0x0E00, 7, 8, std::vector<uint8_t>(8, 0));
    // Codes whose PrintIM offset is the value offset.
    for (int32_t code : {2, 3, 6, 17, 18, 20, 25, 29}) {
        // These codes report the stored value offset, 34, unchanged.
        TMakerResult r = WalkOne(code, printIM);
        EXPECT_EQ(r.PrintIMOffset, kFirstValue) << code;
        EXPECT_EQ(Items(r)[0].Info, "Offset:" + std::to_string(kFirstValue) + " (8byte)") << code;
    }
    // Codes whose offset counts from the end of the entry: (entry end - base)
    // + offset - base.
    int32_t fromEntry = static_cast<int32_t>(kDir + 2 + 12 - kBase) + kFirstValue - static_cast<int32_t>(kBase);
    for (int32_t code : {7, 9, 19, 24}) {
        TMakerResult r = WalkOne(code, printIM);
        EXPECT_EQ(r.PrintIMOffset, fromEntry) << code;
        EXPECT_EQ(Items(r)[0].Info, "Offset:" + std::to_string(fromEntry) + " (8byte)") << code;
    }
    // Code 1 records no PrintIM offset.
    EXPECT_EQ(WalkOne(1, printIM).PrintIMOffset, 0);
}

TEST(SharedRules, RicohCameraInformationOpensASecondDirectory) {
    std::string info = "[Ricoh Camera Info]\0\0\1\0"s;
    // The 23 bytes are the 20-byte header with its NUL plus three more. The nested directory
    // starts after the header, at 4 + 34 + 20 = 58, with origin 4.
    TMakerResult r = WalkOne(20, Undefined(0x2001, info));
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(Items(r)[0].Info, "Offset:" + std::to_string(kFirstValue) + " (23byte)");
    ASSERT_EQ(r.NestedCount, 1);
    EXPECT_EQ(r.Nested[0].Code, 21);
    EXPECT_EQ(r.Nested[0].Origin, kBase);
    EXPECT_EQ(r.Nested[0].DirPos, kBase + kFirstValue + 20);

    // Without the header the value is shown as text with its NUL removed, and no directory is
    // opened.
    TMakerResult plain = WalkOne(20, Undefined(0x2001, "Other\0text"s));
    EXPECT_EQ(Items(plain)[0].Info, "Othertext");
    EXPECT_EQ(plain.NestedCount, 0);
}

TEST(SharedRules, TextsDumpsAndVersions) {
    struct Case {
        const char* label;
        int32_t code;
        bool intel;
        Entry entry;
        std::string text;
    } cases[] = {
        {"Olympus text", 1, true, Undefined(0x0209, "AB\0CD\0"s), "ABCD"},
        {"Kodak Meta text", 22, true, Undefined(0x0000, "V\0 1"s), "V 1"},
        {"Kodak Meta version", 22, true, Typed(0x0000, 1, 3, {1, 2, 3}), "3.2.1"},
        {"Casio dump", 7, true, Undefined(0x001A, "\x01\xAB\x00\x10"s), "01AB0010"},
        {"Nikon dump", 6, false, Undefined(0x0012, "\xFF\x0E"s), "FF0E"},
        {"Casio version, Intel", 31, true, Typed(0x003E, 1, 3, {1, 2, 3}), "3.2.1"},
        {"Casio version, Motorola", 31, false, Typed(0x003E, 1, 3, {1, 2, 3}), "1.2.3"},
        {"hexadecimal without leading zeros", 31, false, Typed(0x003E, 1, 3, {0x0A, 0x10, 0x00}), "A.10.0"},
        {"Olympus serial text without blanks", 1, true, Ascii(0x101A, "A B"), "AB"},
        {"other Olympus text kept", 1, true, Ascii(0x101B, "A B"), "A B\0"s},
    };
    // These cases show the text rules. NULs are dropped from texts, and dumps are hex without
    // spaces. Versions list bytes last-first in Intel order and first-last in Motorola order, in
    // hex without leading zeros (0x0A gives A, 0x10 gives 10). Blanks are removed only from
    // Olympus tag 0x101A.
    for (const Case& c : cases) {
        TMakerResult r = WalkOne(c.code, c.entry, c.intel);
        ASSERT_EQ(r.Count, 1) << c.label;
        EXPECT_EQ(Items(r)[0].Info, c.text) << c.label;
    }
}

}  // namespace
}  // namespace varnel
