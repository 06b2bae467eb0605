// Olympus and AGFA (code 1), EPSON (2) and SANYO (3) maker notes.
#include <gtest/gtest.h>

#include "makernote/olympus.h"
#include "makernote/registry.h"
#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

TEST(Olympus, Values) {
    for (bool intel : {true, false}) {
        ExpectNoteTexts(1, intel, {
            {"quality generic", Shorts(0x0201, {2}, intel), "画質モード", "2"},
            {"macro", Shorts(0x0202, {2}, intel), "マクロモード", "スーパーマクロモード"},
            {"macro unknown", Shorts(0x0202, {7}, intel), "マクロモード", "Unknown (7)"},
            {"zoom", Rationals(0x0204, {{3, 2}}, intel), "デジタルズーム", "1.50 倍"},
            {"no zoom", Rationals(0x0204, {{0, 1}}, intel), "デジタルズーム", "1.00 倍"},
            {"zoom without denominator", Rationals(0x0204, {{3, 0}}, intel), "デジタルズーム", ""},
            {"camera id", Undefined(0x0209, std::string("OLYMPUS\0ID", 10)), "CameraID", "OLYMPUSID"},
            {"one-touch", Shorts(0x0302, {1}, intel), "ワンタッチWB", "オン"},
            {"unnamed long", Longs(0x0F00, {0x1A2B, 7}, intel), "Unknown (0F00)4,2", "00001A2B"},
            {"flash", Shorts(0x1004, {2}, intel), "フラッシュモード", "赤目軽減"},
            {"focus", Shorts(0x100B, {1}, intel), "フォーカスモード", "MF"},
            {"sharpness other hardware", Shorts(0x100F, {1}, intel), "シャープネス", "HARD2"},
            {"white balance auto", Shorts(0x1015, {1, 0}, intel), "ホワイトバランス", "オート"},
            {"white balance one-touch", Shorts(0x1015, {3}, intel), "ホワイトバランス", "ワンタッチ"},
            {"white balance 4500K", Shorts(0x1015, {2, 5}, intel), "ホワイトバランス", "4500K"},
            {"white balance unknown preset", Shorts(0x1015, {2, 9}, intel), "ホワイトバランス", "Unknown (2,9)"},
            {"white balance preset alone", Shorts(0x1015, {2}, intel), "ホワイトバランス", "Unknown (2,0)"},
            {"serial", Ascii(0x101A, "AB 12 C"), "シリアル番号", "AB12C"},
            {"flash compensation", Rationals(0x1023, {{0xFFFFFFF9u, 10}}, intel, true), "フラッシュ発光量補正", "EV-0.7"},
            {"flash compensation +", Rationals(0x1023, {{3, 10}}, intel, true), "フラッシュ発光量補正", "EV0.3"},
            {"flash compensation 0", Rationals(0x1023, {{0, 10}}, intel, true), "フラッシュ発光量補正", "EV±0"},
            {"flash compensation /0", Rationals(0x1023, {{5, 0}}, intel, true), "フラッシュ発光量補正", "EV±0"},
            {"contrast", Shorts(0x1029, {2}, intel), "コントラスト", "LOW"},
            {"compression", Rationals(0x1034, {{3, 2}}, intel), "圧縮率", "1/1.5 倍"},
            {"compression /0", Rationals(0x1034, {{3, 0}}, intel), "圧縮率", ""},
            {"image width generic", Longs(0x102E, {2048}, intel), "画像幅", "2048"},
            {"unlabelled", Shorts(0x0E00, {1}, intel), "Unknown (0E00)3,1", "1"},
        });
    }
}

// The hardware type names the camera for the later sharpness entry; a NUL
// byte in it reads as a blank.
TEST(Olympus, HardwareTypeSelectsTheSharpnessTable) {
    TMakerResult r = NoteFile(true, {Ascii(0x0207, "D4809"), Shorts(0x100F, {1}, true)}).Walk(1);
    EXPECT_EQ(Find(r, 0x10207).Info, "D4809 ");
    EXPECT_EQ(Find(r, 0x1100F).Info, "SOFT");
    TMakerResult other = NoteFile(true, {Ascii(0x0207, "C2100"), Shorts(0x100F, {1}, true)}).Walk(1);
    EXPECT_EQ(Find(other, 0x1100F).Info, "HARD2");
    // EPSON reads its hardware type raw and has no sharpness rule.
    TMakerResult epson = NoteFile(true, {Ascii(0x0207, "D4809")}).Walk(2);
    EXPECT_EQ(Find(epson, 0x20207).Info, std::string("D4809\0", 6));
}

// The special-mode entry is listed through its decoder: the mode, and for a
// panorama its number and direction, for Olympus and EPSON alike.
TEST(Olympus, SpecialMode) {
    for (int32_t code : {1, 2}) {
        for (bool intel : {true, false}) {
            TMakerResult r = NoteFile(intel, {Longs(0x0200, {3, 2, 1}, intel)}).Walk(code);
            EXPECT_EQ(Items(r), (std::vector<Item>{{0, "撮影モード", "パノラマモード"},
                                                   {1, "パノラマ番号", "2"},
                                                   {2, "パノラマ方向", "左から右"}}))
                << code << intel;
        }
        TMakerResult normal = NoteFile(true, {Longs(0x0200, {2, 5, 9}, true)}).Walk(code);
        EXPECT_EQ(Items(normal), (std::vector<Item>{{0, "撮影モード", "連写モード"}}));
        TMakerResult odd = NoteFile(true, {Longs(0x0200, {3, 7, 9}, true)}).Walk(code);
        EXPECT_EQ(Find(odd, 2).Info, "Unknown (9)");
    }
}

TEST(Olympus, SpecialModeReadsAtMostCountPlusOneValues) {
    // One value in the entry's own field: the value after it (the next
    // entry's tag and type) is read too, but no third.
    Bytes b(true);
    b.U32(3).U32(4).U32(2);
    Reader f = b.MakeReader();
    TMakerResult r;
    DecodeSpecialMode(f, true, r, 1, 0x10200, 0);
    EXPECT_EQ(Items(r), (std::vector<Item>{{0, "撮影モード", "パノラマモード"}, {1, "パノラマ番号", "4"}}));
    // Past the end of the file the values read as 0.
    TMakerResult end;
    DecodeSpecialMode(f, true, end, 3, 0x10200, 8);
    EXPECT_EQ(Items(end), (std::vector<Item>{{0, "撮影モード", "連写モード"}}));
}

TEST(Olympus, PreviewSetsThePreviewFields) {
    std::string jpeg(40, 'J');
    NoteFile note(true, {Undefined(0x0100, jpeg)});
    TMakerResult r = note.Walk(1);
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(Items(r)[0].Name, "サムネイル情報");
    EXPECT_EQ(r.PreviewLength, 40);
    EXPECT_EQ(Items(r)[0].Info, "40Byte (Offset:" + std::to_string(r.PreviewPos) + ")");
    EXPECT_EQ(Find(note.Walk(3), 0x30100).Name, "サムネイル画像");
    // EPSON: a BYTE preview shown with its absolute position.
    TMakerResult epson = NoteFile(true, {Typed(0x0280, 1, 40, std::vector<uint8_t>(40, 0xFF))}).Walk(2);
    EXPECT_EQ(Find(epson, 0x20280).Info, "Offset:" + std::to_string(epson.PreviewPos) + " (40byte)");
    EXPECT_EQ(epson.PreviewLength, 40);
}

// The newer layout, "OLYMPUS\0" and a byte-order mark: the directory follows
// the 12-byte header, its offsets count from the note's start, and it keeps
// the labels and rules of the older note.
TEST(Olympus, MarkedNoteCountsFromItsOwnStart) {
    for (bool intel : {true, false}) {
        constexpr size_t kNoteAt = 40;
        Bytes b(intel);
        b.PadTo(kNoteAt).Str(intel ? std::string("OLYMPUS\0II\3\0", 12) : std::string("OLYMPUS\0MM\0\3", 12));
        AppendDirectory(b, kNoteAt,
                        {Ascii(0x0207, "D4328"), Rationals(0x0204, {{3, 2}}, intel),
                         Undefined(0x0209, "OLYMPUS DIGITAL CAMERA")});
        Reader f = b.MakeReader();
        TMakerResult r;
        DecodeMakerNote(f, intel, 0, kNoteAt + 12, 36, r);
        EXPECT_EQ(Items(r), (std::vector<Item>{{0x10207, "ハードウェアタイプ", "D4328 "},
                                               {0x10204, "デジタルズーム", "1.50 倍"},
                                               {0x10209, "CameraID", "OLYMPUS DIGITAL CAMERA"}}))
            << intel;
        // The marks choose the walk's byte order whatever the file's.
        EXPECT_EQ(NoteIntel(MakerInfoFor(36), !intel, intel ? "II" : "MM"), intel);
    }
}

// Tags 0x2010 and 0x2020 point to the equipment and camera-settings
// directories: as an IFD entry (the newer layout) or as an UNDEFINED block
// holding the directory (the older one), whose offsets count from where the
// note's own do.  A block too short to leave the entry points nowhere.
TEST(Olympus, SubDirectoriesAreRecordedForTheWalkAfterTheNote) {
    for (bool intel : {true, false}) {
        constexpr int32_t kNoteAt = 40;
        Bytes b(intel);
        b.PadTo(kNoteAt).Str(intel ? std::string("OLYMPUS\0II\3\0", 12) : std::string("OLYMPUS\0MM\0\3", 12));
        AppendDirectory(b, kNoteAt,
                        {AtOffset(0x2010, 13, 1, 0x200), Typed(0x2020, 7, 3, {1, 2, 3}), AtOffset(0x2020, 7, 30, 0x300),
                         AtOffset(0x2040, 13, 1, 0x500)});
        Reader f = b.MakeReader();
        TMakerResult r;
        DecodeMakerNote(f, intel, 12, kNoteAt + 12, 36, r);
        EXPECT_EQ(Find(r, 0x12010).Info, "Offset:" + std::to_string(kNoteAt + 0x200 - 12)) << intel;
        // The other directories are shown, not walked.
        EXPECT_EQ(Find(r, 0x12040).Info, "Offset:" + std::to_string(kNoteAt + 0x500 - 12)) << intel;
        ASSERT_EQ(r.NestedCount, 2) << intel;
        EXPECT_EQ(r.Nested[0].Code, 37);
        EXPECT_EQ(r.Nested[0].Origin, kNoteAt);
        EXPECT_EQ(r.Nested[0].DirPos, kNoteAt + 0x200);
        EXPECT_EQ(r.Nested[1].Code, 38);
        EXPECT_EQ(r.Nested[1].Origin, kNoteAt);
        EXPECT_EQ(r.Nested[1].DirPos, kNoteAt + 0x300);
    }
    // The older layout counts from the walk's base; at most four directories
    // are kept however many entries point to one.
    std::vector<Entry> many;
    for (int i = 0; i < 6; ++i) many.push_back(AtOffset(0x2010, 7, 100, 0x400 + 0x10 * static_cast<uint32_t>(i)));
    TMakerResult older = NoteFile(true, many, 12, 20).Walk(1);
    ASSERT_EQ(older.NestedCount, TMakerResult::kMaxNested);
    EXPECT_EQ(older.Nested[0].Origin, 12);
    EXPECT_EQ(older.Nested[0].DirPos, 12 + 0x400);
    EXPECT_EQ(Find(older, 0x12010).Info, "Offset:1024");
}

// A whole picture: the sub-directories are listed after the note under their
// own captions, their offsets counting from the note's start; unlabelled
// entries are left out of the abridged view.
TEST(Olympus, MarkedPictureListsItsSubDirectories) {
    Bytes t(false);
    AppendTiffHeader(t);
    AppendDirectory(t, 0, {Ascii(0x010F, "OLYMPUS IMAGING CORP."), Pointer(0x8769, 80)});
    t.PadTo(80);
    AppendDirectory(t, 0, {AtOffset(0x927C, 7, 400, 120)});
    t.PadTo(120);
    t.SetIntel(true);  // the note is little-endian in a big-endian file
    t.Str(std::string("OLYMPUS\0II\3\0", 12));
    AppendDirectory(t, 120, {Shorts(0x0202, {0}, true), AtOffset(0x2010, 13, 1, 100)});
    t.PadTo(220);
    AppendDirectory(t, 120, {Ascii(0x0101, "C90500055"), Ascii(0x7701, "A text beyond the entry")});
    t.PadTo(520);
    const std::vector<uint8_t> jpeg = Jpeg({{0xFFE1, ExifBody(t)}});

    std::vector<NamedText> rows = NoteRows(AnalyseBytes("marked.jpg", jpeg));
    EXPECT_EQ(rows, (std::vector<NamedText>{{"▼メーカー独自情報", ""},
                                            {"マクロモード", "オフ"},
                                            {"Unknown (2010)13,1", "Offset:220"},
                                            {"▼メーカー独自情報", "(Olympus Equipment IFD)"},
                                            {"シリアル番号", "C90500055"},
                                            {"Unknown (7701)2,24", "A text beyond the entry"s + '\0'}}));
    ViewOptions abridged;
    abridged.Abridged = true;
    EXPECT_EQ(NoteRows(AnalyseBytes("marked.jpg", jpeg, abridged)),
              (std::vector<NamedText>{{"▼メーカー独自情報", ""},
                                      {"マクロモード", "オフ"},
                                      {"▼メーカー独自情報", "(Olympus Equipment IFD)"},
                                      {"シリアル番号", "C90500055"}}));
}

TEST(Epson, Values) {
    ExpectNoteTexts(2, false, {
        {"quality", Shorts(0x0201, {34}, false), "画質モード", "ハイパー"},
        {"quality RAW", Shorts(0x0201, {16}, false), "画質モード", "RAW"},
        {"macro", Shorts(0x0202, {1}, false), "マクロモード", "オン"},
        {"zoom", Rationals(0x0204, {{2, 1}}, false), "デジタルズーム", "2.00 倍"},
        {"hardware 0x020D", Ascii(0x020D, "E-1"), "ハードウェアタイプ", std::string("E-1\0", 4)},
        {"thumbnail 0x0301", Shorts(0x0301, {1}, false), "サムネイル情報", "1"},
        {"unnamed long", Longs(0x0F00, {0xABCDEF01u}, false), "Unknown (0F00)4,1", "ABCDEF01"},
    });
    TMakerResult r = NoteFile(false, {AtOffset(0x0E00, 7, 28, 300)}).Walk(2);
    EXPECT_EQ(Find(r, 0x20E00).Name, "PrintIM IFD");
    EXPECT_EQ(Find(r, 0x20E00).Info, "Offset:300 (28byte)");
    EXPECT_EQ(r.PrintIMOffset, 300);
}

TEST(Sanyo, Values) {
    ExpectNoteTexts(3, true, {
        {"quality", Shorts(0x0201, {0x0200}, true), "画質モード", "スーパーファイン"},
        {"quality fine", Shorts(0x0201, {0x0105}, true), "画質モード", "ファイン"},
        {"quality unknown", Shorts(0x0201, {0x0300}, true), "画質モード", "Unknown (768)"},
        {"shooting", Shorts(0x0202, {2}, true), "撮影モード", "遠景"},
        {"zoom", Rationals(0x0204, {{3, 2}}, true), "デジタルズーム", "1.50 倍"},
        {"zoom off", Rationals(0x0204, {{0, 1}}, true), "デジタルズーム", "オフ"},
        {"zoom /0", Rationals(0x0204, {{3, 0}}, true), "デジタルズーム", "オフ"},
        {"sequence", Shorts(0x020E, {2}, true), "連写モード", "ベストセレクト"},
        {"wide range", Shorts(0x020F, {1}, true), "ワイドレンジショット", "オン"},
        {"equaliser", Shorts(0x0210, {0}, true), "リアルカラーイコライザー", "オフ"},
        {"quick shot", Shorts(0x0213, {1}, true), "クイックショット", "オン"},
        {"self-timer 2", Shorts(0x0214, {2}, true), "セルフタイマー", "オン"},
        {"voice memo", Shorts(0x0216, {3}, true), "ボイスメモ", "Unknown (3)"},
        {"flicker", Shorts(0x0218, {1}, true), "フリッカー軽減", "オン"},
        {"focus", Shorts(0x021A, {3}, true), "フォーカスモード", "スーパーマクロ"},
        {"flash", Shorts(0x0225, {1}, true), "フラッシュモード", "強制発行"},
    });
}

// The picture-adjustment block of the SX552 and SX553 hardware: one byte at
// each fixed distance, keyed -1.
Bytes AdjustBlock(std::initializer_list<std::pair<int, uint8_t>> bytes) {
    Bytes b(true);
    b.Zeros(200);
    for (auto [at, v] : bytes) b.Data()[static_cast<size_t>(at)] = v;
    return b;
}

TEST(Olympus, ImageAdjustSX552) {
    Bytes b = AdjustBlock({{161, 85}, {157, 13}, {174, 10}});
    Reader f = b.MakeReader();
    TMakerResult r;
    DecodeImageAdjustSX552(f, true, 0, r);
    EXPECT_EQ(Items(r), (std::vector<Item>{{-1, "コントラスト", "+4 (85)"},
                                           {-1, "シャープネス", "±0 (13)"},
                                           {-1, "ホワイトバランス補正", "青色+7 (10)"}}));
    Bytes odd = AdjustBlock({{161, 51}, {157, 14}, {174, 19}});
    Reader g = odd.MakeReader();
    TMakerResult other;
    DecodeImageAdjustSX552(g, true, 0, other);
    EXPECT_EQ(Items(other), (std::vector<Item>{{-1, "コントラスト", "(51)"},
                                               {-1, "シャープネス", "Unknown (14)"},
                                               {-1, "ホワイトバランス補正", "Unknown (19)"}}));
}

TEST(Olympus, ImageAdjustSX553) {
    Bytes b = AdjustBlock({{161, 93}, {170, 115}, {157, 9}, {174, 33}});
    Reader f = b.MakeReader();
    TMakerResult r;
    DecodeImageAdjustSX553(f, true, 0, r);
    EXPECT_EQ(Items(r), (std::vector<Item>{{-1, "コントラスト", "+5 (93)"},
                                           {-1, "彩度", "±0 (115)"},
                                           {-1, "シャープネス", "-5 (9)"},
                                           {-1, "ホワイトバランス補正", "赤色+7 (33)"}}));
    // A block cut short by the end of the file reads zeros.
    Bytes cut(true);
    cut.Zeros(10);
    Reader g = cut.MakeReader();
    TMakerResult shortBlock;
    DecodeImageAdjustSX553(g, true, 0, shortBlock);
    EXPECT_EQ(Find(shortBlock, -1).Info, "Unknown (0)");
    EXPECT_EQ(shortBlock.Count, 4);
}

}  // namespace
}  // namespace varnel
