// Toshiba directory notes: the PrintIM entry is the only labelled one.
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

TEST(Toshiba, DirectoryLabels) {
    // Directory at 30, base 4: the PrintIM value follows the directory at
    // 30 + 2 + 2 * 12 + 4 = 60, offset 56 from the base.
    NoteFile note(true, {Shorts(0x0001, {5}, true), Undefined(0x0E00, std::string(8, '\0'))}, 4, 30);
    TMakerResult r = note.Walk(29);
    EXPECT_EQ(Items(r), (std::vector<Item>{{0x1D0001, "Unknown (0001)3,1", "5"},
                                           {0x1D0E00, "PrintIM IFD", "Offset:56 (8byte)"}}));
    EXPECT_EQ(r.PrintIMOffset, 56);

    // Another type under the PrintIM tag keeps the label and the generic text.
    r = NoteFile(true, {Longs(0x0E00, {9}, true)}).Walk(29);
    EXPECT_EQ(Items(r), (std::vector<Item>{{0x1D0E00, "PrintIM IFD", "9"}}));
    EXPECT_EQ(r.PrintIMOffset, 0);
}

}  // namespace
}  // namespace varnel
