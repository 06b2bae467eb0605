/*
 * Checks how the folder list behind the previous and next file commands is built and walked.
 * ListFolder gives the names of the listed kinds, sorted, after one empty entry. BuildNavigation
 * finds the current file in that list, and PositionLabel, PreviousIndex and NextIndex read the
 * resulting FolderNavigation. IsListedExtension decides which names get in, with a second argument
 * widening the set, and CompareNames sets the order. Some tests use a real temporary folder from
 * the fixture; others fill a FolderNavigation by hand to reach the edge cases directly.
 */
#include "app/folder_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <utility>

#include "app_fixtures.h"

namespace varnel::app {
namespace {

// A folder holding pictures, files of other kinds, a hidden file and a
// sub-folder named like a picture.
class FolderListTest : public ::testing::Test {
protected:
    // Each file gets the two bytes FF D8; the list goes by name alone.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // a.jpg, B.JPG, c.nef and w.JPEG have listed extensions. x.orf, y.tiff and z.jpg.bak do
        // not. The hidden file has a listed extension but must still be left out.
        for (const char* name : {"a.jpg", "B.JPG", "c.nef", "w.JPEG", "x.orf", "y.tiff", "z.jpg.bak", ".hidden.jpg"})
            ASSERT_TRUE(test::WriteBytes(dir_.filePath(name), {0xFF, 0xD8}));
        // A folder whose name ends in .jpg must not be listed as a file.
        ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.jpg"));
    }
    // The trailing slash matches the form of the FolderPath that BuildNavigation reports.
    std::string Folder() const { return dir_.path().toStdString() + "/"; }
    QTemporaryDir dir_;
};

TEST_F(FolderListTest, ListsPicturesSortedWithoutCaseAfterTheEmptyEntry) {
    // Index 0 is the empty entry. Sorting ignores case, so B.JPG falls between a.jpg and c.nef.
    const std::vector<std::string> expected = {"", "a.jpg", "B.JPG", "c.nef", "w.JPEG"};
    EXPECT_EQ(ListFolder(Folder()), expected);
}

TEST_F(FolderListTest, FindsTheCurrentFileRegardlessOfCase) {
    // A lower-case name finds B.JPG at index 2.
    const FolderNavigation nav = BuildNavigation(Folder() + "b.jpg");
    EXPECT_EQ(nav.FolderPath, Folder());
    EXPECT_EQ(nav.Index, 2);
    // The label is the index over the number of files, not counting the empty entry: index 2 and
    // five entries give "2/4".
    EXPECT_EQ(PositionLabel(nav), "2/4");
}

TEST_F(FolderListTest, AFileOfAnUnlistedKindIsNotFound) {
    // missing.jpeg has a listed extension but no file, so it is not found either.
    for (const char* name : {"x.orf", "y.tiff", "z.jpg.bak", "missing.jpeg"}) {
        const FolderNavigation nav = BuildNavigation(Folder() + name);
        EXPECT_EQ(nav.Index, -1) << name;
        EXPECT_EQ(PositionLabel(nav), "--/--") << name;
        EXPECT_EQ(PreviousIndex(nav), -1) << name;
        EXPECT_EQ(NextIndex(nav), -1) << name;
    }
}

TEST(FolderList, StepsStopAtBothEnds) {
    FolderNavigation nav;
    nav.List = {"", "a.jpg", "b.jpg", "c.jpg"};
    struct Case {
        int Index, Previous, Next;
    };
    // With files at indices 1 to 3, stepping past either end gives back the same index rather than
    // -1: Previous of 1 is 1 and Next of 3 is 3.
    for (const Case& c : {Case{1, 1, 2}, Case{2, 1, 3}, Case{3, 2, 3}}) {
        nav.Index = c.Index;
        EXPECT_EQ(PreviousIndex(nav), c.Previous) << c.Index;
        EXPECT_EQ(NextIndex(nav), c.Next) << c.Index;
    }
}

TEST(FolderList, AListWithNoFileGivesNoStep) {
    // The current name is empty, so it matches the empty entry; stepping
    // must not read past the list.
    FolderNavigation nav;
    // Only the empty entry, which index 0 points at.
    nav.List = {""};
    nav.Index = 0;
    EXPECT_EQ(PreviousIndex(nav), -1);
    EXPECT_EQ(NextIndex(nav), -1);
}

TEST(FolderList, AFolderThatCannotBeReadGivesOnlyTheEmptyEntry) {
    // A folder that cannot be read still yields the empty entry, and a file in it gets the "--/--"
    // label of a file not found.
    EXPECT_EQ(ListFolder("/no/such/folder/"), std::vector<std::string>{""});
    EXPECT_EQ(PositionLabel(BuildNavigation("/no/such/folder/a.jpg")), "--/--");
}

TEST(FolderList, ListedExtensions) {
    struct Case {
        const char* Name;
        bool Listed;
    };
    // By default .tif is listed but .tiff is not. A name that is only an extension, such as "jpg",
    // is not listed, and neither is one whose last extension is another kind.
    for (const Case& c : {Case{"a.jpg", true}, Case{"a.JPEG", true}, Case{"a.Tif", true}, Case{"a.crw", true},
                          Case{"a.mrw", true}, Case{"a.raf", true}, Case{"a.mov", true}, Case{"a.pef", true},
                          Case{"a.psd", true}, Case{"a.avi", true}, Case{"a.srf", true}, Case{"a.cr2", true},
                          Case{"a.erf", true}, Case{"a.dng", true}, Case{"a.nef", true}, Case{"a.tiff", false},
                          Case{"a.orf", false}, Case{"a.dcr", false}, Case{"a.x3f", false}, Case{"a.jp2", false},
                          Case{"a.dcm", false}, Case{"jpg", false}, Case{"a.jpg.txt", false}})
        EXPECT_EQ(IsListedExtension(c.Name), c.Listed) << c.Name;
    // The extended information adds the pictures and raw files its routes read.
    for (const Case& c : {Case{"a.png", true}, Case{"a.WEBP", true}, Case{"a.jxl", true}, Case{"a.rw2", true},
                          Case{"a.arw", true}, Case{"a.orf", true}, Case{"a.iiq", true}, Case{"a.jpg", true},
                          Case{"a.HEIC", true}, Case{"a.heif", true}, Case{"a.hif", true}, Case{"a.avif", true},
                          Case{"a.CR3", true}, Case{"a.mp4", true}, Case{"a.m4v", true}, Case{"a.3gp", true},
                          Case{"a.3g2", true}, Case{"a.x3f", false}, Case{"a.txt", false}}) {
        // Without the second argument only a.jpg among these names is listed, so the extra kinds
        // come only from the widened set.
        EXPECT_EQ(IsListedExtension(c.Name, true), c.Listed) << c.Name;
        EXPECT_EQ(IsListedExtension(c.Name), std::string(c.Name) == "a.jpg") << c.Name;
    }
    // XMP sidecars are stepped through only with the extended information.
    EXPECT_FALSE(IsListedExtension("a.xmp"));
    // The sidecar's extension matches regardless of case, like the others.
    EXPECT_TRUE(IsListedExtension("a.XMP", true));
    EXPECT_TRUE(IsListedExtension("a.nef", true));
}

TEST(FolderList, CompareNamesFoldsOnlyAsciiLetters) {
    // Only ASCII letters are folded: the UTF-8 names with an upper- and lower-case A-umlaut still
    // differ.
    EXPECT_EQ(CompareNames("ABC.jpg", "abc.JPG"), 0);
    EXPECT_LT(CompareNames("a.jpg", "B.jpg"), 0);
    // A name that is a prefix of another sorts first.
    EXPECT_LT(CompareNames("a", "a.jpg"), 0);
    EXPECT_NE(CompareNames("\xC3\x84.jpg", "\xC3\xA4.jpg"), 0);
}

TEST(FolderList, PunctuationSortsBeforeDigitsAndDigitsBeforeLetters) {
    // Each pair in the order the desktop lists them.
    const std::pair<const char*, const char*> ordered[] = {
        {"IMG_0001.JPG", "IMG0001.JPG"},  // '_' before digits
        {"_DSC0001.NEF", "DSC_0001.NEF"}, // '_' before letters
        {"a~b.jpg", "a1.jpg"},            // '~' before digits
        {"p[1].jpg", "pa.jpg"},           // '[' before letters
        {"a b.jpg", "a_b.jpg"},           // space first of all
        {"9.jpg", "a.jpg"},
        {"Z.jpg", "\xE5\x86\x99.jpg"},     // letters before other scripts
    };
    // Each pair is checked both ways, so the comparison must also be antisymmetric for these
    // names.
    for (const auto& [first, second] : ordered) {
        EXPECT_LT(CompareNames(first, second), 0) << first << " " << second;
        EXPECT_GT(CompareNames(second, first), 0) << first << " " << second;
    }
}

}  // namespace
}  // namespace varnel::app
