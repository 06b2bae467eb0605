/*
 * Tests how rows of name, info and kind become exported text: the padded text layout, CSV, the
 * plain and HTML clipboard texts, the .txt path beside a picture, and WriteFileBytes putting that
 * text on disk. Every layout except the selected-row copies starts with a file-name line, and all
 * lines end in CR LF. Section rows carry only their name, and an info is cut at its first NUL.
 * WriteFileBytes is checked to replace contents, follow a symbolic link, leave no extra file in
 * the folder, and give a reason when it fails.
 */
#include "core/export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using namespace std::string_literals;

// A list that exercises every line rule: a section row, a 10-byte Japanese
// name, a 30-byte name, a quote and a NUL inside the Info.
std::vector<Row> SampleRows() {
    // The s suffix keeps the NUL bytes inside the APP14 info, which a plain C string would drop.
    return {
        {Sj("▼メイン情報"), "", kSection},
        {Sj("メーカー名"), "Canon", kBasic},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "long", kSecondary},
        {"Comment", "say \"hi\"", kKey},
        {"APP14", "Adobe\0d\0\0"s, kPlain},
    };
}

// Names are right-aligned to 25 bytes: 15 spaces go before a 10-byte name, 18 before Comment and
// 20 before APP14, while the 30-byte name is neither padded nor cut. Section rows stand alone
// without the separator, and the APP14 info ends at its first NUL.
TEST(Export, TextLayoutAlignsNamesIn25Bytes) {
    std::string expected = std::string(15, ' ') + Sj("ファイル名") + " : IMG_0001.JPG\r\n" +  //
                           Sj("▼メイン情報") + "\r\n" +                                      //
                           std::string(15, ' ') + Sj("メーカー名") + " : Canon\r\n" +           //
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234 : long\r\n" +                      //
                           std::string(18, ' ') + "Comment : say \"hi\"\r\n" +                //
                           std::string(20, ' ') + "APP14 : Adobe\r\n";
    EXPECT_EQ(BuildExport(SampleRows(), "IMG_0001.JPG", ExportFormat::Text), expected);
}

// Every field is wrapped in quotes, but an embedded quote is not doubled, so say "hi" comes out
// with its quotes bare. A section row gives a single field.
TEST(Export, CsvLayoutQuotesFieldsWithoutEscaping) {
    std::string expected = "\"" + Sj("ファイル名") + "\",\"IMG_0001.JPG\"\r\n" +  //
                           "\"" + Sj("▼メイン情報") + "\"\r\n" +                    //
                           "\"" + Sj("メーカー名") + "\",\"Canon\"\r\n" +           //
                           "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\",\"long\"\r\n" +      //
                           "\"Comment\",\"say \"hi\"\"\r\n" +                       //
                           "\"APP14\",\"Adobe\"\r\n";
    EXPECT_EQ(BuildExport(SampleRows(), "IMG_0001.JPG", ExportFormat::Csv), expected);
}

TEST(Export, ErrorRowAloneGivesTwoLines) {
    // A section-kind row holding an error text exports only its name; the text in its info is not
    // written.
    std::vector<Row> rows = {{Sj("エラー"), Sj("ファイルが開けません"), kSection}};
    EXPECT_EQ(BuildExport(rows, "gone.jpg", ExportFormat::Text),
              std::string(15, ' ') + Sj("ファイル名") + " : gone.jpg\r\n" + Sj("エラー") + "\r\n");
    EXPECT_EQ(BuildExport(rows, "gone.jpg", ExportFormat::Csv),
              "\"" + Sj("ファイル名") + "\",\"gone.jpg\"\r\n\"" + Sj("エラー") + "\"\r\n");
    // With no rows, only the file-name line remains.
    EXPECT_EQ(BuildExport({}, "x", ExportFormat::Csv), "\"" + Sj("ファイル名") + "\",\"x\"\r\n");
}

TEST(Copy, PlainLayouts) {
    std::vector<Row> rows = SampleRows();
    // The plain copy has the same lines as the text export, only without padding.
    EXPECT_EQ(CopyAllText(rows, "a.jpg"), Sj("ファイル名") + " : a.jpg\r\n" + Sj("▼メイン情報") + "\r\n" +
                                              Sj("メーカー名") + " : Canon\r\n" +
                                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234 : long\r\n" +
                                              "Comment : say \"hi\"\r\nAPP14 : Adobe\r\n");
    // Selected rows only, in the order given; indexes outside the list are ignored.
    EXPECT_EQ(CopySelectedText(rows, {0, 4, 9, -1}), Sj("▼メイン情報") + "\r\nAPP14 : Adobe\r\n");
    EXPECT_EQ(CopySelectedText(rows, {}), "");
    // The names list starts with the file-name label, and the infos list starts with the file name
    // itself, so both have one line more than there are rows.
    EXPECT_EQ(CopyAllNames(rows), Sj("ファイル名") + "\r\n" + Sj("▼メイン情報") + "\r\n" + Sj("メーカー名") +
                                      "\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ1234\r\nComment\r\nAPP14\r\n");
    // Section rows give an empty line among the infos, which keeps the two lists in step.
    EXPECT_EQ(CopyAllInfos(rows, "a.jpg"), "a.jpg\r\n\r\nCanon\r\nlong\r\nsay \"hi\"\r\nAdobe\r\n");
}

// Splits text on CR LF and fails the test if anything remains after the last separator, so every
// line, the last included, must end in CR LF.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each match moves start two bytes past the separator. When no more separators are found,
    // start must equal the text length.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text must end with CR LF";
    return lines;
}

TEST(Copy, NamesAndInfosLineUpRowByRow) {
    std::vector<Row> rows;
    // Every tenth row is a section, so the 40 rows mix both kinds.
    for (int i = 0; i < 40; ++i)
        rows.push_back(i % 10 == 0 ? Row{"Section" + std::to_string(i), "", kSection}
                                   : Row{"Name" + std::to_string(i), "Info" + std::to_string(i), kKey});
    std::vector<std::string> names = SplitCrLf(CopyAllNames(rows));
    std::vector<std::string> infos = SplitCrLf(CopyAllInfos(rows, "f.jpg"));
    // There are 41 lines, the leading file-name line plus one per row, so row i is line i + 1 in
    // both lists.
    ASSERT_EQ(names.size(), 41u);
    ASSERT_EQ(infos.size(), 41u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(names[i + 1], rows[i].Name);
        EXPECT_EQ(infos[i + 1], rows[i].Kind == kSection ? "" : rows[i].Info);
    }
}

TEST(Copy, HtmlTableKeepsClosingTagsAfterNul) {
    std::vector<Row> rows = SampleRows();
    // A section row spans both columns. The APP14 info is cut at its NUL, but the closing tags
    // still follow it.
    EXPECT_EQ(CopySelectedHtml(rows, {0, 3, 4}),
              "<table>\r\n<tr><td colspan=2>" + Sj("▼メイン情報") + "</td></tr>\r\n" +
                  "<tr><td>Comment</td><td>say \"hi\"</td></tr>\r\n" +
                  "<tr><td>APP14</td><td>Adobe</td></tr>\r\n</table>\r\n");
    EXPECT_EQ(CopySelectedHtml(rows, {}), "<table>\r\n</table>\r\n");
    // Names and texts are written as they stand, markup included.
    EXPECT_EQ(CopySelectedHtml({{"<b>", "a&b", kKey}}, {0}),
              "<table>\r\n<tr><td><b></td><td>a&b</td></tr>\r\n</table>\r\n");
}

TEST(Export, PathReplacesExtensionWithTxt) {
    struct Case {
        const char* file;
        const char* path;
    } cases[] = {
        {"/pics/IMG_0001.JPG", "/pics/IMG_0001.txt"}, {"a.jpg", "a.txt"},
        {"b.tar.gz", "b.tar.txt"},                    {"noext", "noext.txt"},
        {"/d.dir/noext", "/d.dir/noext.txt"},         {"notes.txt", "notes.txt"},
    };
    // Only the last extension is replaced and the folder part is kept, so b.tar.gz becomes
    // b.tar.txt. A dot in a folder name does not count, a name without an extension gets .txt
    // appended, and notes.txt maps onto itself.
    for (const Case& c : cases) EXPECT_EQ(ExportPathFor(c.file), c.path) << c.file;
}

// Reads the whole file, NUL bytes included.
std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts folder entries, to show that no temporary or extra file is left behind.
size_t EntriesIn(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(WriteFile, ReplacesContentAndLeavesNoTemporaryFile) {
    std::filesystem::path dir = test::FreshFolder("export-replace");
    std::string path = (dir / "out.txt").string();
    std::string error;
    // The longer first content lets the shorter second write show that the old tail is gone rather
    // than left after it.
    ASSERT_TRUE(WriteFileBytes(path, "a much longer first content\r\n", error)) << error;
    ASSERT_TRUE(WriteFileBytes(path, "short\r\n\0x"s, error)) << error;
    // The NUL and the byte after it must survive, so the length is taken from the string and not
    // from a C string.
    EXPECT_EQ(ReadBack(path), "short\r\n\0x"s);
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(WriteFile, SymbolicLinkIsWrittenThrough) {
    std::filesystem::path dir = test::FreshFolder("export-link");
    std::string error;
    ASSERT_TRUE(WriteFileBytes((dir / "real.txt").string(), "old", error));
    std::filesystem::create_symlink("real.txt", dir / "link.txt");
    // Writing through the link must update real.txt and leave link.txt a link, and two entries
    // show that nothing else appeared.
    ASSERT_TRUE(WriteFileBytes((dir / "link.txt").string(), "new", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(ReadBack((dir / "real.txt").string()), "new");
    EXPECT_EQ(EntriesIn(dir), 2u);
}

TEST(WriteFile, FailureSaysWhyAndWritesNothing) {
    std::filesystem::path dir = test::FreshFolder("export-fail");
    std::string error;
    // The parent folder does not exist, and the error must name the file.
    EXPECT_FALSE(WriteFileBytes((dir / "missing" / "out.txt").string(), "x", error));
    EXPECT_NE(error.find("out.txt"), std::string::npos) << error;
    std::filesystem::create_directory(dir / "taken.txt");
    error.clear();
    // A folder already holds the name, so the write fails, the folder stays, and nothing else is
    // created.
    EXPECT_FALSE(WriteFileBytes((dir / "taken.txt").string(), "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.txt"));
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(WriteFile, ReadOnlyFileIsNotReplaced) {
    // The superuser can write a read-only file, so run as root the test would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    std::filesystem::path dir = test::FreshFolder("export-readonly");
    std::string path = (dir / "locked.txt").string();
    std::string error;
    ASSERT_TRUE(WriteFileBytes(path, "old", error));
    ::chmod(path.c_str(), 0444);
    // Mode 0444 must make the write fail, leaving the old content and no leftover file.
    EXPECT_FALSE(WriteFileBytes(path, "new", error));
    EXPECT_EQ(ReadBack(path), "old");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

}  // namespace
}  // namespace varnel
