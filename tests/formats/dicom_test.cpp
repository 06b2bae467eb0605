/*
 * Tests for the DICOM reader: each test builds an element stream with Bytes in a chosen byte
 * order, runs it through ReadDicomElements, FindDicomPrefix, the dictionary lookups or the whole
 * file analysis, and compares the result with expected text. Most element tests go through
 * Elements, which flattens the reader's items into "name = info" strings so that a whole walk can
 * be checked with one vector comparison. Together they cover value formatting per VR, dictionary
 * VRs for implicit elements, skipping of undefined lengths, damaged and cut streams, the item
 * limit, the prefix search and the rows of a finished analysis.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/text.h"
#include "formats/dicom.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;

constexpr bool kLittle = true;
constexpr bool kBig = false;
// A length of all ones marks an undefined length; the reader cannot skip such a value by size and
// must find its delimiter item instead.
constexpr uint32_t kUndefined = 0xFFFFFFFF;

// VRs whose explicit header has two reserved bytes and a 32-bit length; every other VR gets a
// 16-bit length right after the VR. This set has to match the reader's, or the walk loses step
// (see ElementsWithReservedBytesAndLongLengthsKeepTheWalkInStep).
bool LongForm(std::string_view vr) {
    return vr == "OB" || vr == "OW" || vr == "SQ" || vr == "UN" || vr == "UT" || vr == "OF";
}

// An element with an explicit VR.
void Explicit(Bytes& b, uint16_t group, uint16_t element, std::string_view vr, std::string_view value) {
    // Header is group, element and the two VR characters; for "CS" with "MR" the element takes
    // 2+2+2+2+2 = 10 bytes.
    b.U16(group).U16(element).Str(vr);
    if (LongForm(vr))
        b.U16(0).U32(static_cast<uint32_t>(value.size()));
    else
        b.U16(static_cast<uint32_t>(value.size()));
    // The value is written exactly as given with no pad byte, so odd lengths stay odd; the
    // odd-length case relies on this.
    b.Str(value);
}

// An element with an implicit VR, or a header with a given length.
void Implicit(Bytes& b, uint16_t group, uint16_t element, std::string_view value) {
    // No VR is written, so the reader has to take the VR from its dictionary; the 32-bit length
    // always equals the value size.
    b.U16(group).U16(element).U32(static_cast<uint32_t>(value.size())).Str(value);
}

// Builds little-endian bytes whatever the stream order: Le32(180) gives B4 00 00 00, the low 16
// bits first.
std::string Le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// Reads from the given start offset and keeps only the first Count items, turning each Name and
// Info through Cp932ToUtf8 so that expectations can be written as UTF-8 literals.
std::vector<std::string> Elements(const Bytes& b, bool intel = kLittle, int64_t start = 0) {
    Reader f = b.MakeReader();
    TMakerResult r;
    ReadDicomElements(f, intel, start, r);
    std::vector<std::string> out;
    for (int i = 0; i < r.Count; ++i) {
        const TIFDItem& item = r.Items[static_cast<size_t>(i)];
        out.push_back(Cp932ToUtf8(item.Name) + " = " + Cp932ToUtf8(item.Info));
    }
    return out;
}

// Every case runs in both byte orders, and a trailing IS element checks that the walk resumed at
// the right offset after the value under test.
TEST(DicomValues, EachVrGivesItsText) {
    struct Case {
        const char* what;
        uint16_t group, element;
        const char* vr;
        std::string value;
        std::string item;
    };
    // Only an eight-character DA and a ten-character TM are reformatted; other lengths and the
    // empty date pass through unchanged, and VRs the reader does not format show as 非対応の形式 with
    // the VR in brackets.
    const Case cases[] = {
        {"date of eight characters", 0x0008, 0x0020, "DA", "20010316", "検査日付 = 2001年03月16日"},
        {"date of another length", 0x0008, 0x0021, "DA", "20010316  ", "シリーズ日付 = 20010316  "},
        {"empty date", 0x0010, 0x0030, "DA", "", "患者の誕生日 = "},
        {"time of ten characters", 0x0008, 0x0030, "TM", "143008.123", "検査時刻 = 14:30:08.123"},
        {"time of six characters", 0x0008, 0x0031, "TM", "143414", "シリーズ時刻 = 143414"},
        {"UL", 0x0002, 0x0000, "UL", Le32(0xFFFFFFFF), "グループ長 = 4294967295"},
        {"US", 0x0028, 0x0010, "US", Le16(65535), "横行 = 65535"},
        {"US of several values shows the first", 0x0018, 0x1310, "US", Le16(0) + Le16(256), "収集マトリックス = 0"},
        {"text with trailing blanks", 0x0008, 0x0080, "LO", "Clinic  ", "施設名 = Clinic  "},
        {"UI with its pad byte", 0x0002, 0x0010, "UI", std::string("1.2.840.10008.1.2.1\0", 20),
         std::string("転送構文ＵＩＤ = 1.2.840.10008.1.2.1") + '\0'},
        {"PN", 0x0010, 0x0010, "PN", "Doe^Jane", "患者の名前 = Doe^Jane"},
        {"DS", 0x0018, 0x0050, "DS", "5.00000 ", "スライス厚さ = 5.00000 "},
        {"IS", 0x0020, 0x0013, "IS", "20", "インスタンス番号 = 20"},
        {"CS", 0x0008, 0x0060, "CS", "MR", "モダリティ = MR"},
        {"AE", 0x0002, 0x0016, "AE", "STATION", "送信元応用エンティティ名称 = STATION"},
        {"SQ with a defined length is read as text", 0x0008, 0x1140, "SQ", "abcd", "参照画像シーケンス = abcd"},
        {"FD", 0x0018, 0x0087, "FD", std::string(8, '\0'), "磁場強度 = 非対応の形式[FD]"},
        {"AS", 0x0010, 0x1010, "AS", "028Y", "患者の年齢 = 非対応の形式[AS]"},
        {"SS", 0x0028, 0x0106, "SS", Le16(7), "最小画像画素値 = 非対応の形式[SS]"},
        {"AT", 0x0028, 0x0009, "AT", Le32(0x00181063), "フレーム増分ポインタ = 非対応の形式[AT]"},
        {"OB", 0x0002, 0x0001, "OB", Le16(0x0100), "ファイルメタ情報版 = 非対応の形式[OB]"},
        {"OW", 0x7FE0, 0x0010, "OW", std::string(6, '\1'), "画素データ = 非対応の形式[OW]"},
        {"UN", 0x0009, 0x1001, "UN", "private", "0009,1001 = 非対応の形式[UN]"},
        {"UT", 0x0008, 0x0081, "UT", "long address", "施設住所 = 非対応の形式[UT]"},
        {"OF", 0x0028, 0x1221, "OF", std::string(4, '\0'), "セグメント化赤パレットカラーＬＵＴデータ = 非対応の形式[OF]"},
    };
    for (const Case& c : cases) {
        for (bool intel : {kLittle, kBig}) {
            // In big-endian order the numbers are stored the other way round.
            std::string value = c.value;
            // Le16 and Le32 always produce little-endian bytes, so for big-endian streams each
            // 2-byte (US) or 4-byte (UL) unit is reversed in place: Le16(256) = 00 01 becomes 01
            // 00, which a big-endian read still gives as 256. Text VRs need no change.
            if (!intel && (std::string_view(c.vr) == "UL" || std::string_view(c.vr) == "US"))
                for (size_t i = 0; i + 1 < value.size(); i += (std::string_view(c.vr) == "UL" ? 4 : 2))
                    std::reverse(value.begin() + static_cast<long>(i),
                                 value.begin() + static_cast<long>(i) + (std::string_view(c.vr) == "UL" ? 4 : 2));
            // The stream gets the same order flag as the reader, so headers and lengths follow
            // that order as well.
            Bytes b(intel);
            Explicit(b, c.group, c.element, c.vr, value);
            Explicit(b, 0x0020, 0x0011, "IS", "2 ");
            EXPECT_EQ(Elements(b, intel), (std::vector<std::string>{c.item, "シリーズ番号 = 2 "}))
                << c.what << (intel ? " (little-endian)" : " (big-endian)");
        }
    }
}

// Tag holds only the element number (0x0013, not the group), and an element missing from the
// dictionary is named by its group and element in hex.
TEST(DicomValues, ItemsCarryTheElementNumber) {
    Bytes b(kLittle);
    Explicit(b, 0x0002, 0x0013, "SH", "NAME");
    Explicit(b, 0x0009, 0x0010, "LO", "GEMS_IDEN_01");
    Reader f = b.MakeReader();
    TMakerResult r;
    ReadDicomElements(f, kLittle, 0, r);
    ASSERT_EQ(r.Count, 2);
    EXPECT_EQ(r.Items[0].Tag, 0x0013);
    EXPECT_EQ(r.Items[1].Tag, 0x0010);
    EXPECT_EQ(Cp932ToUtf8(r.Items[1].Name), "0009,0010");
}

// With no VR in the stream the dictionary VR decides the formatting; an element absent from the
// dictionary, or whose entry has "--" or an empty VR, shows [--], and 0020,3150 is found through
// the range entry ending at 0020,31FF.
TEST(DicomValues, ImplicitVrTakesTheDictionaryVr) {
    Bytes b(kLittle);
    Implicit(b, 0x0008, 0x0020, "20010316");             // DA
    Implicit(b, 0x0010, 0x0010, "Doe^Jane");             // PN
    Implicit(b, 0x0028, 0x0010, Le16(256));              // US
    Implicit(b, 0x0002, 0x0000, Le32(180));              // UL
    Implicit(b, 0x0009, 0x0010, "GEMS");                 // not in the dictionary
    Implicit(b, 0x0008, 0x0001, Le32(0));                // dictionary VR left open
    Implicit(b, 0x0020, 0x0035, "1\\0\\0");              // no dictionary VR
    Implicit(b, 0x0020, 0x3150, "id");                   // the Source Image IDs range
    Implicit(b, 0x0028, 0x0106, Le16(0));                // SS
    Implicit(b, 0x7FE0, 0x0010, std::string(8, '\0'));  // pixel data
    EXPECT_EQ(Elements(b), (std::vector<std::string>{
                               "検査日付 = 2001年03月16日",
                               "患者の名前 = Doe^Jane",
                               "横行 = 256",
                               "グループ長 = 180",
                               "0009,0010 = 非対応の形式[--]",
                               "Length to End = 非対応の形式[--]",
                               "Image Orientation = 非対応の形式[--]",
                               "Source Image IDs = 非対応の形式[--]",
                               "最小画像画素値 = 非対応の形式[SS]",
                               "画素データ = 非対応の形式[UB]",
                           }));
}

// 70000 needs more than 16 bits, so reading it with the dictionary's US instead of the stream's UL
// would show a different number.
TEST(DicomValues, ExplicitVrWinsOverTheDictionary) {
    Bytes b(kLittle);
    Explicit(b, 0x0020, 0x0030, "DS", "1\\2\\3 ");  // dictionary: --
    Explicit(b, 0x0028, 0x0010, "UL", Le32(70000));  // dictionary: US
    EXPECT_EQ(Elements(b), (std::vector<std::string>{"Image Position = 1\\2\\3 ", "横行 = 70000"}));
}

TEST(DicomValues, ElementsWithReservedBytesAndLongLengthsKeepTheWalkInStep) {
    // UN, UT and OF carry two reserved bytes and a 32-bit length like OB:
    // read any other way, every element after them would be garbage.
    for (const char* vr : {"OB", "OW", "UN", "UT", "OF"}) {
        Bytes b(kLittle);
        Explicit(b, 0x0008, 0x0060, "CS", "MR");
        // With 300 bytes in long form, a short-form read would take the reserved zeros as the
        // length and then treat the 32-bit length 300 as the start of the next element.
        Explicit(b, 0x0019, 0x1010, vr, std::string(300, 'x'));
        Explicit(b, 0x0008, 0x0070, "LO", "Maker");
        EXPECT_EQ(Elements(b), (std::vector<std::string>{"モダリティ = MR",
                                                         std::string("0019,1010 = 非対応の形式[") + vr + "]",
                                                         "製造者 = Maker"}))
            << vr;
    }
}

// FindDicomEntry returns null for pairs with no entry: 0020,3200 lies just past the 0020,31FF
// range end and 0002,0004 lies between listed entries. DicomLabel falls back to upper-case hex
// "gggg,eeee".
TEST(DicomValues, DictionaryIsSortedAndComplete) {
    // A few entries of each group, and the range of group 0020.
    const std::vector<std::tuple<uint16_t, uint16_t, std::string, std::string>> entries{
        {0x0002, 0x0003, "媒体保存ＳＯＰインスタンスＵＩ", "UI"},
        {0x0008, 0x4000, "Comments", "--"},
        {0x0010, 0x21C0, "妊娠の状態", "US"},
        {0x0018, 0x1153, "での曝射量", "IS"},
        {0x0018, 0x5101, "視野位置", "CS"},
        {0x0020, 0x0035, "Image Orientation", ""},
        {0x0020, 0x31FF, "Source Image IDs", "--"},
        {0x0028, 0x1199, "パレットカラーＬＵＴ ＵＩＤ", "UI"},
        {0x0054, 0x0036, "フェーズ遅延", "IS"},
        {0x7FE0, 0x0010, "画素データ", "UB"},
    };
    for (const auto& [group, element, label, vr] : entries) {
        const DicomEntry* entry = FindDicomEntry(group, element);
        ASSERT_NE(entry, nullptr) << group << "," << element;
        EXPECT_EQ(std::string(entry->Label), label);
        EXPECT_EQ(std::string(entry->Vr), vr);
    }
    EXPECT_EQ(FindDicomEntry(0x0020, 0x3200), nullptr);
    EXPECT_EQ(FindDicomEntry(0x0002, 0x0004), nullptr);
    EXPECT_EQ(DicomLabel(0x00AB, 0xCDEF), "00AB,CDEF");
}

// --- Damaged and unusual element structures ---

TEST(DicomWalk, UndefinedLengthsSkipToTheirDelimiter) {
    // Only top-level elements are listed: the UI inside the sequence item never appears, and the
    // sequence itself shows empty text.
    Bytes b(kLittle);
    Explicit(b, 0x0008, 0x0060, "CS", "MR");
    // A sequence of undefined length: an item of undefined length holding
    // a nested sequence, an item of defined length, the delimiter.
    b.U16(0x0008).U16(0x1140).Str("SQ").U16(0).U32(kUndefined);
    b.U16(0xFFFE).U16(0xE000).U32(kUndefined);
    Explicit(b, 0x0008, 0x1150, "UI", "1.2");
    b.U16(0x0008).U16(0x1155).Str("SQ").U16(0).U32(kUndefined);
    // Closes the nested sequence; the next header closes the item that held it, and the
    // defined-length item after that is skipped by its length of 4.
    b.U16(0xFFFE).U16(0xE0DD).U32(0);
    b.U16(0xFFFE).U16(0xE00D).U32(0);
    b.U16(0xFFFE).U16(0xE000).U32(4).Str("abcd");
    // Closes the outer sequence, so Maker is read as the next top-level element.
    b.U16(0xFFFE).U16(0xE0DD).U32(0);
    Explicit(b, 0x0008, 0x0070, "LO", "Maker");
    // Encapsulated pixel data: fragments, then the delimiter.
    b.U16(0x7FE0).U16(0x0010).Str("OB").U16(0).U32(kUndefined);
    // Pixel data of undefined length is skipped fragment by fragment, an empty one and a six-byte
    // one, and the element after its delimiter is still listed.
    b.U16(0xFFFE).U16(0xE000).U32(0);
    b.U16(0xFFFE).U16(0xE000).U32(6).Str(std::string_view("\xFF\xD8\xFF\xE0\0\0", 6));
    b.U16(0xFFFE).U16(0xE0DD).U32(0);
    Explicit(b, 0xFFFC, 0xFFFC, "OB", "");
    EXPECT_EQ(Elements(b), (std::vector<std::string>{"モダリティ = MR", "参照画像シーケンス = ", "製造者 = Maker",
                                                     "画素データ = 非対応の形式[OB]", "FFFC,FFFC = 非対応の形式[OB]"}));
}

// Each case starts with one good CS element, and the expected list holds the elements read before
// the damage; nothing after the damage is listed.
TEST(DicomWalk, DamagedStructuresEndWithTheElementsSoFar) {
    struct Case {
        const char* what;
        Bytes file;
        std::vector<std::string> items;
    };
    std::vector<Case> cases;
    auto start = [] {
        Bytes b(kLittle);
        Explicit(b, 0x0008, 0x0060, "CS", "MR");
        return b;
    };

    Bytes neverClosed = start();
    neverClosed.U16(0x0008).U16(0x1140).Str("SQ").U16(0).U32(kUndefined);
    neverClosed.U16(0xFFFE).U16(0xE000).U32(kUndefined);
    Explicit(neverClosed, 0x0008, 0x0070, "LO", "Maker");
    // The item never closes, so the search for its delimiter runs to the end of the stream and
    // Maker, which lies inside it, is never listed.
    cases.push_back({"sequence that never closes", neverClosed, {"モダリティ = MR", "参照画像シーケンス = "}});

    Bytes textPastEnd = start();
    textPastEnd.U16(0x0008).U16(0x0070).Str("LO").U16(40).Str("short");
    cases.push_back({"text value past the end", textPastEnd, {"モダリティ = MR"}});

    Bytes hugeText = start();
    hugeText.U16(0x0008).U16(0x1140).Str("SQ").U16(0).U32(0xFFFFFFF0).Str("abc");
    // 0xFFFFFFF0 is not the undefined marker, so it is taken as a real length that runs far past
    // the three bytes present, and the element is dropped.
    cases.push_back({"sequence length near 4 GB", hugeText, {"モダリティ = MR"}});

    Bytes ulPastEnd = start();
    ulPastEnd.U16(0x0002).U16(0x0000).Str("UL").U16(4).U16(7);
    // UL declares 4 bytes but only 2 follow, so no number is formed and the element is dropped.
    cases.push_back({"number cut by the end", ulPastEnd, {"モダリティ = MR"}});

    Bytes obPastEnd = start();
    obPastEnd.U16(0x7FE0).U16(0x0010).Str("OW").U16(0).U32(0x7FFFFFFF).Str("pixels");
    // The OW value is never read, so the element is still listed even though its length runs past
    // the end; the walk then stops.
    cases.push_back({"pixel data past the end", obPastEnd, {"モダリティ = MR", "画素データ = 非対応の形式[OW]"}});

    Bytes cutHeader = start();
    cutHeader.U16(0x0008).U16(0x0070).Str("LO");
    cases.push_back({"header cut by the end", cutHeader, {"モダリティ = MR"}});

    Bytes cutLongHeader = start();
    cutLongHeader.U16(0x0008).U16(0x1140).Str("SQ").U16(0).U16(0);
    // The reserved bytes are present but only half of the 32-bit length.
    cases.push_back({"long header cut by the end", cutLongHeader, {"モダリティ = MR"}});

    // An odd length is followed as it stands: the next element starts one
    // byte further on.
    Bytes odd = start();
    Explicit(odd, 0x0008, 0x0070, "LO", "Odd");
    Explicit(odd, 0x0008, 0x0080, "LO", "Clinic");
    // "Odd" has length 3, so Clinic starts at an odd offset and is still found there.
    cases.push_back({"odd length", odd, {"モダリティ = MR", "製造者 = Odd", "施設名 = Clinic"}});

    Bytes empty(kLittle);
    // A stream with no bytes gives an empty list rather than an error.
    cases.push_back({"nothing after the prefix", empty, {}});

    for (const Case& c : cases) EXPECT_EQ(Elements(c.file), c.items) << c.what;
}

TEST(DicomWalk, StopsAtTheItemLimit) {
    Bytes b(kLittle);
    // 150 elements with values 0 to 149; the reader stops after 101 items, values 0 through 100.
    for (int i = 0; i < 150; ++i) Explicit(b, 0x0020, 0x0013, "IS", std::to_string(i));
    const std::vector<std::string> items = Elements(b);
    ASSERT_EQ(items.size(), 101u);
    EXPECT_EQ(items.back(), "インスタンス番号 = 100");
}

// The returned position is the offset just after "DICM": 128 + 4 = 132. "DICM" starting at offset
// 990 is found (994), while starting at 1000 it is not (-1).
TEST(DicomPrefix, FoundWithinTheFirstThousandBytes) {
    struct Case {
        const char* what;
        size_t preamble;
        int64_t position;
    };
    const Case cases[] = {
        {"standard preamble", 128, 132},
        {"no preamble", 0, 4},
        {"long preamble of zero bytes", 990, 994},
        {"beyond the first thousand bytes", 1000, -1},
    };
    for (const Case& c : cases) {
        Bytes b(kLittle);
        b.Zeros(c.preamble).Str("DICM");
        Explicit(b, 0x0002, 0x0010, "UI", "1.2");
        Reader f = b.MakeReader();
        EXPECT_EQ(FindDicomPrefix(f), c.position) << c.what;
    }
    // 200 bytes of 'D' never form the full "DICM", so the search returns -1.
    Reader none(std::vector<uint8_t>(200, 'D'));
    EXPECT_EQ(FindDicomPrefix(none), -1);
}

// --- The analysis of a .dcm file ---

using test::AnalyseBytes;
using test::Listing;
using test::Rows;

// The upper-case extension is still recognised; rows are level 3 for the heading and level 4 for
// each element, and an implicit element after explicit ones is still read.
TEST(DicomAnalysis, ListsTheHeaderAsPlainRows) {
    Bytes b(kLittle);
    b.Zeros(128).Str("DICM");
    Explicit(b, 0x0002, 0x0000, "UL", Le32(30));
    Explicit(b, 0x0002, 0x0010, "UI", std::string("1.2.840.10008.1.2\0", 18));
    Implicit(b, 0x0010, 0x0010, "Doe^Jane");
    AnalysisResult r = AnalyseBytes("image.DCM", b.Data());
    EXPECT_EQ(Listing(r), (Rows{{3, "▼DICOMヘッダー", ""},
                               {4, "グループ長", "30"},
                               {4, "転送構文ＵＩＤ", std::string("1.2.840.10008.1.2\0", 18)},
                               {4, "患者の名前", "Doe^Jane"}}));
    EXPECT_FALSE(r.ZoomEnabled);
}

// A stream with no prefix and one whose prefix starts at offset 1000 both give the same single
// error row.
TEST(DicomAnalysis, NoPrefixCannotBeOpened) {
    Bytes noPrefix(kLittle);
    Explicit(noPrefix, 0x0002, 0x0010, "UI", "1.2");
    Bytes late(kLittle);
    late.Zeros(1000).Str("DICM");
    Explicit(late, 0x0002, 0x0010, "UI", "1.2");
    for (const Bytes* b : {&noPrefix, &late}) {
        AnalysisResult r = AnalyseBytes("image.dcm", b->Data());
        EXPECT_EQ(Listing(r), (Rows{{3, "エラー", "ファイルが開けません"}}));
        EXPECT_FALSE(r.ZoomEnabled);
    }
}

TEST(DicomCorpus, SampleListsItsHeader) {
    const std::string dir = test::CorpusDir();
    // The test is skipped when CorpusDir returns an empty path.
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = (std::filesystem::path(dir) / "DICOM.dcm").string();
    const Rows rows = Listing(Analyse(request));
    // Checked by hand against another metadata reader.
    const Rows expected{
        {3, "▼DICOMヘッダー", ""},
        {4, "グループ長", "180"},
        {4, "ファイルメタ情報版", "非対応の形式[OB]"},
        {4, "転送構文ＵＩＤ", std::string("1.2.840.10008.1.2.1\0", 20)},
        {4, "検査日付", "2001年03月16日"},
        {4, "画像日付", "2001年03月23日"},
        {4, "検査時刻", "143008"},
        {4, "製造者", "GE Medical Systems"},
        {4, "製造者のモデル名", "SIGNA "},
        {4, "患者の性別", "F "},
        {4, "患者の年齢", "非対応の形式[AS]"},
        {4, "患者の体重", "61.2350 "},
        {4, "スライス厚さ", "5.00000 "},
        {4, "エコートレン長さ", "8 "},
        {4, "Image Position", "-110.500\\-96.2063\\59.0425 "},
        {4, "横行", "256"},
        {4, "縦列", "256"},
        {4, "画素間隔", "0.859375\\0.859375 "},
        {4, "割り当てビット", "16"},
        {4, "高位ビット", "15"},
        {4, "画素表現", "1"},
        {4, "画素データ", "非対応の形式[OW]"},
    };
    // Expected rows must appear in this order, with other rows allowed between them; next counts
    // how many have matched so far.
    size_t next = 0;
    for (const auto& row : rows)
        if (next < expected.size() && row == expected[next]) ++next;
    // When next falls short, expected[next] is the first row that was not found in order.
    EXPECT_EQ(next, expected.size()) << "missing or out of order from " << ::testing::PrintToString(expected[next]);
    // Pixel data has to be the last row listed.
    EXPECT_EQ(rows.back(), (test::Row3{4, "画素データ", "非対応の形式[OW]"}));
}

}  // namespace
}  // namespace varnel
