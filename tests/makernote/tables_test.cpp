// Every registered maker table and the shared rules: well-formed rows, labels
// that survive the conversion to CP932, and the walked codes.
#include <gtest/gtest.h>

#include <set>

#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/makernote.h"
#include "makernote/note_table.h"
#include "makernote/registry.h"

namespace varnel {
namespace {

// Checks every row of one table. Tags must strictly increase, which rules out both disorder and
// duplicates. Each row needs a label or a rule, and a rule exactly when Types is nonzero. A label
// must come back unchanged through Sj and Cp932ToUtf8, so any character CP932 cannot hold fails.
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

// The count of checked tables keeps an empty registry from passing. Code 28 has no table, and
// NoteTagsFor gives it an empty span.
TEST(MakerTables, EveryRegisteredTableIsWellFormed) {
    int tables = 0;
    for (const MakerInfo& maker : Makers()) {
        if (maker.Table == nullptr) continue;
        ++tables;
        ExpectWellFormed(maker.Table(), std::string(maker.Name));
    }
    EXPECT_GT(tables, 0);
    EXPECT_TRUE(NoteTagsFor(MakerInfoFor(28)).empty());
}

// An extended table keeps every classic row and every classic label (its
// rule may know more values); and the switch picks the table.
TEST(MakerTables, ExtendedTablesKeepTheClassicRows) {
    // Each classic tag must be found in the extended table, with the same label when the classic
    // row has one. The data() comparisons demand the very same storage, not an equal copy. The
    // nested scopes show that ending a scope returns to the state it found.
    int extended = 0;
    for (const MakerInfo& maker : Makers()) {
        if (maker.ExtendedTable == nullptr) continue;
        ++extended;
        const std::string name = std::string(maker.Name) + " (extended)";
        ExpectWellFormed(maker.ExtendedTable(), name);
        ASSERT_NE(maker.Table, nullptr) << name;
        for (const NoteTag& row : maker.Table()) {
            const NoteTag* wide = FindSorted(maker.ExtendedTable(), row.Tag, &NoteTag::Tag);
            ASSERT_NE(wide, nullptr) << name << Fmt(" 0x%X dropped", row.Tag);
            if (!row.Label.empty()) EXPECT_EQ(wide->Label, row.Label) << name << Fmt(" 0x%X", row.Tag);
        }
        {
            const ExtendedVocabularyScope off(false);
            EXPECT_EQ(NoteTagsFor(maker).data(), maker.Table().data()) << name;
            {
                const ExtendedVocabularyScope on(true);
                EXPECT_EQ(NoteTagsFor(maker).data(), maker.ExtendedTable().data()) << name;
            }
            EXPECT_FALSE(ExtendedVocabulary()) << "a scope restores the previous state";
        }
    }
    EXPECT_GT(extended, 0);
}

// A row's index must equal its Code, and MakerInfoFor must return that same row. A code keyed as
// another, such as 27 as 6 or 36 as 1, has no table of its own and resolves to the key code's
// table. No maker may be both walked and a text note.
TEST(MakerTables, RegistryRowsAreIndexedByCodeAndKeyedByWalkableCodes) {
    for (size_t code = 0; code < Makers().size(); ++code) {
        const MakerInfo& maker = Makers()[code];
        EXPECT_EQ(maker.Code, static_cast<int32_t>(code));
        EXPECT_EQ(&MakerInfoFor(maker.Code), &maker);
        EXPECT_FALSE(maker.Name.empty()) << code;
        // A code keyed as another shares that code's table.
        if (maker.KeyCode != maker.Code) {
            EXPECT_EQ(maker.Table, nullptr) << code;
            EXPECT_EQ(NoteTagsFor(maker).data(), NoteTagsFor(MakerInfoFor(maker.KeyCode)).data()) << code;
        }
        EXPECT_FALSE(maker.Walked && maker.TextNote != nullptr) << code;
    }
    EXPECT_EQ(MakerInfoFor(27).KeyCode, 6);
    EXPECT_EQ(MakerInfoFor(36).KeyCode, 1);
    EXPECT_EQ(MakerInfoFor(99).KeyCode, 99);
    EXPECT_FALSE(MakerInfoFor(-1).Walked);
}

// Every code from -1 to 40 is checked, so each of the 26 listed codes must be walked and every
// other one, 0 and -1 included, must not be.
TEST(MakerTables, WalkedCodes) {
    const std::set<int32_t> walked = {1,  2,  3,  5,  6,  7,  8,  9,  12, 14, 17, 18, 19, 20,
                                      24, 25, 26, 27, 28, 29, 31, 33, 35, 36, 39, 40};
    for (int32_t code = -1; code <= 40; ++code)
        EXPECT_EQ(IsWalkedMakerCode(code), walked.count(code) == 1) << code;
}

}  // namespace
}  // namespace varnel
