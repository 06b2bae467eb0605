// Every registered maker table and the shared rules: well-formed rows, labels
// that survive the conversion to CP932, and the walked codes.
#include <gtest/gtest.h>

#include <set>

#include "core/text.h"
#include "makernote/makernote.h"
#include "makernote/note_table.h"

namespace varnel {
namespace {

void ExpectWellFormed(std::span<const NoteTag> rows, const std::string& table) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const NoteTag& row = rows[i];
        std::string where = table + Fmt(" 0x%X", row.Tag);
        if (i > 0) {
            EXPECT_LT(rows[i - 1].Tag, row.Tag) << where << ": keys sorted, none twice";
        }
        EXPECT_TRUE(!row.Label.empty() || row.Rule != nullptr) << where << ": neither label nor rule";
        EXPECT_EQ(row.Rule != nullptr, row.Types != 0) << where << ": a rule needs its types";
        if (!row.Label.empty()) {
            EXPECT_EQ(Cp932ToUtf8(Sj(row.Label)), row.Label) << where << ": label must convert exactly";
        }
    }
}

TEST(MakerTables, EveryRegisteredTableIsWellFormed) {
    std::set<int32_t> codes;
    ASSERT_FALSE(MakerTables().empty());
    for (const MakerTable& table : MakerTables()) {
        EXPECT_TRUE(codes.insert(table.KeyCode).second) << "key code registered twice: " << table.KeyCode;
        EXPECT_FALSE(table.Rows.empty()) << table.Name;
        ExpectWellFormed(table.Rows, std::string(table.Name));
        EXPECT_EQ(MakerTableFor(table.KeyCode).data(), table.Rows.data()) << table.Name;
    }
    EXPECT_TRUE(MakerTableFor(28).empty());
}

TEST(MakerTables, SharedRulesAreWellFormed) {
    ExpectWellFormed(SharedNoteRules(), "shared");
    for (const NoteTag& row : SharedNoteRules()) {
        EXPECT_NE(row.Rule, nullptr) << Fmt("0x%X", row.Tag);
        EXPECT_TRUE(row.Label.empty()) << Fmt("0x%X", row.Tag);
    }
}

TEST(MakerTables, WalkedCodes) {
    const std::set<int32_t> walked = {1, 2, 3, 5, 6, 7, 8, 9, 12, 14, 17, 18, 19, 20, 24, 25, 26, 27, 28, 29, 31, 33, 35};
    for (int32_t code = -1; code <= 40; ++code)
        EXPECT_EQ(IsWalkedMakerCode(code), walked.count(code) == 1) << code;
}

}  // namespace
}  // namespace varnel
