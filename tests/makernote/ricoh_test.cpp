// Ricoh maker notes: the Caplio directory, its camera-information directory
// and the RDC directory.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/analysis_fixtures.h"
#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

TEST(Ricoh, CaplioLabels) {
    NoteFile note(false,
                  {Ascii(0x0001, "Rev0113"), Ascii(0x0002, "Rv1.13"), Undefined(0x0E00, std::string(8, '\0')),
                   Undefined(0x1001, "\x01\xAB\x00"s), Undefined(0x2001, "not camera info"),
                   Shorts(0x1003, {2}, false)},
                  0, 20);
    TMakerResult r = note.Walk(20);
    std::vector<Item> items = Items(r);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0], (Item{0x140001, "データ形式", "Rev0113\0"s}));
    EXPECT_EQ(items[1], (Item{0x140002, "ファームウェア", "Rv1.13\0"s}));
    EXPECT_EQ(items[2].Name, "PrintIM IFD");
    EXPECT_EQ(items[2].Info, "Offset:" + std::to_string(r.PrintIMOffset) + " (8byte)");
    EXPECT_NE(r.PrintIMOffset, 0);
    EXPECT_EQ(items[3], (Item{0x141001, "Unknown (1001)7,3", "01AB00"}));
    // A block without the camera-information header leads nowhere.
    EXPECT_EQ(items[4], (Item{0x142001, "Ricoh Camera Info IFD", "not camera info"}));
    EXPECT_EQ(r.SubOffset, 0);
    EXPECT_EQ(items[5], (Item{0x141003, "Unknown (1003)3,1", "2"}));
}

TEST(Ricoh, CameraInformationAtOffset1000OpensTheDirectoryAfterItsHeader) {
    NoteFile note(true, {AtOffset(0x2001, 7, 40, 1000)}, 0, 20);
    note.Data.PadTo(1000);
    note.Data.Str("[Ricoh Camera Info]"s + '\0').Zeros(20);
    TMakerResult r = note.Walk(20);
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(Items(r)[0], (Item{0x142001, "Ricoh Camera Info IFD", "Offset:1000 (40byte)"}));
    ASSERT_EQ(r.NestedCount, 1);
    EXPECT_EQ(r.Nested[0].Code, 21);
    EXPECT_EQ(r.Nested[0].Origin, 0);
    EXPECT_EQ(r.Nested[0].DirPos, 1020);
}

TEST(Ricoh, CameraInformationAndRdcEntriesAreUnnamed) {
    for (int32_t code : {21, 26}) {
        TMakerResult r = NoteFile(true, {Shorts(0x0001, {7}, true), Ascii(0x0002, "AB")}).Walk(code);
        EXPECT_EQ(Items(r), (std::vector<Item>{{(code << 16) + 1, "Unknown (0001)3,1", "7"},
                                               {(code << 16) + 2, "Unknown (0002)2,3", "AB\0"s}}))
            << code;
    }
}

// A Caplio picture: the note's entries are listed with their labels, then
// the camera-information directory under its own caption.
TEST(Ricoh, CaplioPictureListsBothDirectories) {
    Bytes t(false);
    AppendTiffHeader(t);
    AppendDirectory(t, 0, {Ascii(0x010F, "RICOH"), Ascii(0x0110, "Caplio RR30"), Pointer(0x8769, 80)});
    t.PadTo(80);
    AppendDirectory(t, 0, {AtOffset(0x927C, 7, 200, 120)});
    t.PadTo(120);
    t.Str("Ricoh").Zeros(3);
    AppendDirectory(t, 0, {Ascii(0x0001, "Rev0113"), AtOffset(0x2001, 7, 60, 220)});
    t.PadTo(220);
    t.Str("[Ricoh Camera Info]"s + '\0');
    AppendDirectory(t, 0, {Shorts(0x0004, {3}, false)});
    t.PadTo(340);
    Rows rows = Listing(AnalyseBytes("caplio.jpg", Jpeg({{0xFFE1, ExifBody(t)}})));
    auto note1 = std::find(rows.begin(), rows.end(), Row3{kSection, "▼メーカー独自情報", ""});
    ASSERT_NE(note1, rows.end());
    Rows listed(note1 + 1, rows.end());
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(std::get<1>(listed[0]), "データ形式");
    EXPECT_EQ(std::get<1>(listed[1]), "Ricoh Camera Info IFD");
    EXPECT_EQ(std::get<2>(listed[1]), "Offset:220 (60byte)");
    EXPECT_EQ(listed[2], (Row3{kSection, "▼メーカー独自情報", "(Ricoh Camera Info IFD)"}));
    EXPECT_EQ(std::get<1>(listed[3]), "Unknown (0004)3,1");
    EXPECT_EQ(std::get<2>(listed[3]), "3");
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;
using Rows2 = std::vector<std::pair<std::string, std::string>>;

// The first rows of each sample's note, checked by hand against another
// metadata reader; the camera-information directory follows the note.
TEST(RicohCorpus, CaplioNotes) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    struct Sample {
        const char* name;
        Rows2 first;
        std::pair<std::string, std::string> cameraInfo;
    } samples[] = {
        {"Ricoh.jpg",
         {{"▼メーカー独自情報", ""}, {"データ形式", "RDC\0"s}, {"ファームウェア", "Rev0104\0"s}},
         {"Ricoh Camera Info IFD", "Offset:1004 (222byte)"}},
        {"Ricoh2.jpg",
         {{"▼メーカー独自情報", ""}, {"データ形式", "Rdc\0"s}, {"ファームウェア", "Rev2219\0"s}},
         {"Ricoh Camera Info IFD", "Offset:1232 (334byte)"}},
    };
    for (const Sample& s : samples) {
        Rows2 rows = SampleNoteSections(s.name);
        ASSERT_GT(rows.size(), 3u) << s.name;
        EXPECT_EQ(Rows2(rows.begin(), rows.begin() + 3), s.first) << s.name;
        auto info = std::find(rows.begin(), rows.end(), s.cameraInfo);
        ASSERT_NE(info, rows.end()) << s.name;
        ASSERT_NE(info + 1, rows.end()) << s.name;
        EXPECT_EQ(*(info + 1), (std::pair<std::string, std::string>{"▼メーカー独自情報", "(Ricoh Camera Info IFD)"}))
            << s.name;
    }
}

}  // namespace
}  // namespace varnel
