// Sony maker notes.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

constexpr int32_t kSony = 17;

TEST(Sony, Values) {
    struct Case {
        Entry entry;
        std::string name, text;
    } cases[] = {
        {Typed(0x0E00, 7, 6, std::vector<uint8_t>(6, 0)), "PrintIM IFD", "Offset:26 (6byte)"},
        {Undefined(0x2000, "\0"s), "Unknown (2000)7,1", "00"},
        {Undefined(0x9001, "\x01\xAB\x00"s), "Unknown (9001)7,3", "01AB00"},
        {Undefined(0x9008, "\x7F\x80\x00\x10\x20"s), "Unknown (9008)7,5", "7F80001020"},
        {Undefined(0x9009, "\x01\x02"s), "Unknown (9009)7,2", "Offset:18"},
        {Shorts(0x0E00, {7}, true), "PrintIM IFD", "7"},
    };
    for (const Case& c : cases) {
        TMakerResult r = NoteFile(true, {c.entry}).Walk(kSony);
        ASSERT_EQ(r.Count, 1) << c.name;
        EXPECT_EQ(Items(r)[0].Name, c.name);
        EXPECT_EQ(Items(r)[0].Info, c.text) << c.name;
    }
    EXPECT_EQ(NoteFile(true, {cases[0].entry}).Walk(kSony).PrintIMOffset, 26);
}

// An entry of a type above 30 ends the walk; the entries before it stay.
TEST(Sony, LargeTypeEndsTheWalk) {
    for (uint16_t type : {31, 0xFFFF}) {
        std::vector<Entry> entries;
        for (uint16_t tag = 1; tag <= 4; ++tag) entries.push_back(Shorts(tag, {tag}, false));
        entries.push_back(Typed(5, type, 1, {0, 0, 0, 0}));
        entries.push_back(Shorts(6, {6}, false));
        TMakerResult r = NoteFile(false, entries).Walk(kSony);
        EXPECT_EQ(r.Count, 4) << type;
    }
    // Type 30 is still listed, with an empty text.
    TMakerResult r = NoteFile(false, {Typed(5, 30, 1, {0, 0, 0, 0}), Shorts(6, {6}, false)}).Walk(kSony);
    ASSERT_EQ(r.Count, 2);
    EXPECT_EQ(Items(r)[0], (Item{0x110005, "Unknown (0005)30,1", ""}));
}

TEST(Sony, SampleFile) {
    std::vector<NamedText> rows = SampleNoteRows("Sony.jpg");
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    // Checked by hand against another metadata reader's byte listing.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], (NamedText{"Unknown (2000)7,1", "00"}));
    EXPECT_EQ(rows[5].first, "Unknown (9005)7,128");
    EXPECT_EQ(rows[5].second.substr(0, 32), "01010000000000000000004000000000");
}

// The extended vocabulary names the enciphered camera blocks and keeps their
// bytes as stored; the one-byte block 0x2000 has no documented meaning.
TEST(Sony, ExtendedNamesTheEncipheredBlocks) {
    const std::pair<Entry, Item> cases[] = {
        {Undefined(0x9001, "\x01\xAB\x00"s), {0x119001, "暗号化データ (9001)", "01AB00"}},
        {Undefined(0x9008, "\x7F\x80\x00\x10\x20"s), {0x119008, "暗号化データ (9008)", "7F80001020"}},
        {Undefined(0x2000, "\0"s), {0x112000, "Unknown (2000)7,1", "00"}},
    };
    for (const auto& [entry, expected] : cases) {
        TMakerResult r = NoteFile(true, {entry}).Walk(kSony, true);
        ASSERT_EQ(r.Count, 1) << expected.Name;
        EXPECT_EQ(Items(r)[0], expected);
    }
}

}  // namespace
}  // namespace varnel
