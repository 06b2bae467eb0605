/*
 * Builds X3F files in memory and checks what DecodeX3F, X3FPropertyLabel and FindX3fExif make of
 * them. Each file holds a header, sections, a SECd directory and a trailing pointer to that
 * directory. PropertySection writes a SECp section of UTF-16 strings addressed by character
 * offsets. X3fFile lays out the sections and records each one's offset, size and type in the
 * directory. Decode runs DecodeX3F on a fresh TMakerResult and renders the items as "name = value"
 * lines. The tests fix label and value rules, Japan-time capture dates, item order and limits,
 * string bounds under hostile offsets, and the rows test::AnalyseBytes builds, including lens
 * names and the embedded Exif.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "formats/x3f.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"
#include "support/item_lines.h"

namespace varnel {
namespace {

using test::ItemLines;

using test::Bytes;

// A property as the section stores it: UTF-16 name and value.
struct Property {
    // Both strings are written as UTF-16 units with a 0 unit after each, so u"ISO" takes 4
    // characters of the character area.
    std::u16string Name;
    std::u16string Value;
};

// A "SECp" section: header, offset table, then the NUL-terminated strings.
Bytes PropertySection(const std::vector<Property>& properties) {
    Bytes chars(true);
    std::vector<std::pair<uint32_t, uint32_t>> offsets;
    auto put = [&](const std::u16string& s) {
        // at is counted in characters, not bytes, as the offset table stores it: after "ISO\0" and
        // "100\0" the next string starts at 8.
        const uint32_t at = static_cast<uint32_t>(chars.Size() / 2);
        for (char16_t u : s) chars.U16(u);
        chars.U16(0);
        return at;
    };
    for (const Property& p : properties) {
        const uint32_t name = put(p.Name);
        // The name is written before the value, so each value sits right after its name in the
        // character area.
        offsets.emplace_back(name, put(p.Value));
    }
    Bytes b(true);
    // Together with the character count on the next line, the header is 24 bytes: tag, two 16-bit
    // fields, property count, two zero words and character count. The offset table therefore
    // starts 24 bytes into the section.
    b.Str("SECp").U16(0).U16(2).U32(static_cast<uint32_t>(properties.size())).U32(0).U32(0);
    b.U32(static_cast<uint32_t>(chars.Size() / 2));
    // Each property takes 8 bytes in the table: the name offset, then the value offset.
    for (const auto& [name, value] : offsets) b.U32(name).U32(value);
    b.Append(chars.Data());
    return b;
}

struct Section {
    std::string Type;
    Bytes Body;
};

// A file: a short header, the sections, the "SECd" directory, and the
// directory's position in the last four bytes.
Bytes X3fFile(const std::vector<Section>& sections) {
    Bytes b(true);
    // The file header is 24 bytes ("FOVb", a version word and 16 zero bytes), so the first section
    // always starts at 24.
    b.Str("FOVb").U32(0x00020002).Zeros(16);
    std::vector<std::pair<uint32_t, uint32_t>> places;
    for (const Section& s : sections) {
        // Each section's offset and size are recorded before its bytes are appended, for use in
        // its directory entry.
        places.emplace_back(static_cast<uint32_t>(b.Size()), static_cast<uint32_t>(s.Body.Size()));
        b.Append(s.Body.Data());
    }
    const uint32_t directory = static_cast<uint32_t>(b.Size());
    // The directory has a 12-byte header (tag, two 16-bit fields, entry count), then 12 bytes per
    // entry: offset, size and four-letter type.
    b.Str("SECd").U16(0).U16(2).U32(static_cast<uint32_t>(sections.size()));
    for (size_t i = 0; i < sections.size(); ++i) b.U32(places[i].first).U32(places[i].second).Str(sections[i].Type);
    // The last four bytes point back at the directory; with one section the directory starts at
    // Size - 4 - 12 - 12.
    b.U32(directory);
    return b;
}

// This builds a file whose only section is one PROP section at offset 24.
Bytes PropFile(const std::vector<Property>& properties) { return X3fFile({{"PROP", PropertySection(properties)}}); }

std::vector<std::string> Decode(const Bytes& b) {
    Reader f = b.MakeReader();
    TMakerResult r;
    DecodeX3F(f, r);
    // Every decode in these tests also checks that Count stays within kMaxItems.
    EXPECT_LE(r.Count, kMaxItems);
    return ItemLines(r);
}

TEST(X3fLabels, KnownNamesGetTheirLabelsAndValueRules) {
    struct Case {
        const char* name;
        const char* value;
        const char* label;
        const char* text;
    } cases[] = {
        {"ISO", "100", "ISO感度", "100"},
        {"RESOLUTION", "HI", "解像度", "HI"},
        {"WB_DESC", "Sunlight", "ホワイトバランス", "Sunlight"},
        {"CAMMANUF", "SIGMA", "カメラメーカー", "SIGMA"},
        {"CAMMODEL", "SIGMA SD10", "機種名", "SIGMA SD10"},
        {"CAMSERIAL", "02001234", "シリアル番号", "02001234"},
        {"FIRMVERS", "2.0.4 ", "ファームウェア", "2.0.4 "},
        {"FOCUS", "AF", "フォーカスモード", "AF"},
        {"AFMODE", "AF-S", "AFモード", "AF-S"},
        {"SH_DESC", "1/100", "シャッタースピード", "1/100"},
        {"FLASH", "OFF", "フラッシュ", "OFF"},
        {"EXPNET", "+0.3", "露出補正", "+0.3"},
        {"DRIVE", "SINGLE", "ドライブモード", "SINGLE"},
        {"AEMODE", "8", "測光モード", "8"},
        {"AP_DESC", "2.8", "絞り値", "F2.8"},
        {"AP_DESC", "", "絞り値", "F"},
        {"FLENGTH", "50 ", "焦点距離", "50mm"},
        {"FLENGTH", "24.2\t\x01 ", "焦点距離", "24.2mm"},
        {"LENSARANGE", "4.0 to 5.6 ", "レンズ絞り範囲", "4.0 to 5.6"},
        {"LENSFRANGE", "15 to 30  ", "レンズ焦点範囲", "15 to 30mm"},
        {"LENSFRANGE", "", "レンズ焦点範囲", "mm"},
        // Names are compared exactly; others keep their name and value.
        {"BRACKET", " ", "BRACKET", " "},
        {"iso", "100", "iso", "100"},
        {"ISO ", "100", "ISO ", "100"},
        {"", "x", "", "x"},
    };
    // Known names are replaced by a CP932 label, and some values are reshaped. AP_DESC gains a
    // leading F. FLENGTH and LENSFRANGE lose trailing blanks and control bytes and gain mm, so
    // "24.2\t\x01 " becomes 24.2mm. LENSARANGE is only trimmed, and FIRMVERS keeps its trailing
    // space.
    for (const Case& c : cases) {
        std::string name = c.name;
        std::string value = c.value;
        // X3FPropertyLabel changes both strings in place. The name comes back in CP932, hence the
        // conversion, while values are compared unconverted.
        X3FPropertyLabel(name, value);
        EXPECT_EQ(Cp932ToUtf8(name), c.label) << c.name;
        EXPECT_EQ(value, c.text) << c.name;
    }
}

TEST(X3fLabels, CaptureTimeInJapanTime) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1072915200", "2004/01/01 9:00:00"},  // 2004-01-01 00:00 UTC
        {"1072882800", "2004/01/01"},          // 2003-12-31 15:00 UTC: midnight in Japan, no time part
        {"978309395", "2001/01/01 9:36:35"},
        {"0", "1970/01/01 9:00:00"},
        {"+0", "1970/01/01 9:00:00"},
        {"4294967295", "2106/02/07 15:28:15"},  // the largest unsigned 32-bit number
        {"-1", "2106/02/07 15:28:15"},          // taken as unsigned
        {"0001072915200", "2004/01/01 9:00:00"},
    };
    // TIME is read as seconds since 1970 UTC and shown nine hours ahead: 1072882800 + 32400 =
    // 1072915200, midnight on 2004/01/01, so only the date appears. Leading zeros and a plus sign
    // are accepted, and -1 reads as 4294967295.
    for (const auto& [seconds, text] : cases) {
        std::string name = "TIME";
        std::string value = seconds;
        X3FPropertyLabel(name, value);
        EXPECT_EQ(Cp932ToUtf8(name), "撮影時刻");
        EXPECT_EQ(value, text) << seconds;
    }
}

// A capture time that is not a whole number leaves the text empty.
TEST(X3fLabels, CaptureTimeThatIsNoNumberIsEmpty) {
    // The rejected texts cover blanks on either side, a fraction, a bare sign, hex or dollar
    // prefixes and out-of-range numbers. 4294967296 and -2147483649 fail here, although -1 was
    // accepted above.
    for (const char* bad : {"", "abc", "12 ", " 12", "1.5", "4294967296", "-2147483649", "+", "-", "0x10", "$10",
                            "99999999999999999999999"}) {
        std::string name = "TIME";
        std::string value = bad;
        X3FPropertyLabel(name, value);
        EXPECT_EQ(value, "") << bad;
    }
}

TEST(X3fLabels, CaptureTimeIsJapanTime) {
    const struct {
        const char* seconds;
        const char* text;
    } cases[] = {
        {"951782400", "2000/02/29 9:00:00"},   // 2000-02-29 00:00 UTC
        {"951749999", "2000/02/28 23:59:59"},  // one second before midnight in Japan
        {"951750000", "2000/02/29"},           // midnight in Japan: the date alone
    };
    // 951749999 + 32400 = 951782399, the last second of 2000/02/28 in Japan time. One second later
    // is midnight, which shows the date alone.
    for (const auto& c : cases) {
        std::string name = "TIME";
        std::string value = c.seconds;
        X3FPropertyLabel(name, value);
        EXPECT_EQ(value, c.text) << c.seconds;
    }
}

TEST(X3fDecode, ListsEveryPropertyInOrder) {
    const Bytes b = PropFile({
        {u"CAMMANUF", u"SIGMA"},
        {u"CAMMODEL", u"SIGMA DP2"},
        {u"BRACKET", u" "},
        {u"TIME", u"1259413520"},
        {u"AP_DESC", u"2.8"},
        {u"FLENGTH", u"24.2 "},
        {u"WB_DESC", u"\u6674\u5929"},  // 晴天, converted to Shift-JIS
        {u"\u0005CM_DESC", u"Sta\u0005ndard"},
        {u"LENSFRANGE", u"24.2"},
    });
    EXPECT_EQ(Decode(b), (std::vector<std::string>{
                             "カメラメーカー = SIGMA",
                             "機種名 = SIGMA DP2",
                             "BRACKET =  ",
                             "撮影時刻 = 2009/11/28 22:05:20",
                             "絞り値 = F2.8",
                             "焦点距離 = 24.2mm",
                             "ホワイトバランス = 晴天",
                             "CM_DESC = Standard",
                             "レンズ焦点範囲 = 24.2mm",
                         }));
    // A second decode checks the raw bytes: item 6 holds its value in Shift-JIS, not UTF-8.
    Reader f = b.MakeReader();
    TMakerResult r;
    DecodeX3F(f, r);
    EXPECT_EQ(r.Items[6].Info, "\x90\xb0\x93\x56");  // 晴天 in Shift-JIS
}

TEST(X3fDecode, ClearsItsFieldsAndKeepsThePreview) {
    Reader f = PropFile({{u"ISO", u"100"}}).MakeReader();
    TMakerResult r;
    r.Count = 7;
    r.PrintIMOffset = 1;
    r.ThumbIFDOffset = 2;
    r.SubOffset = 3;
    r.LensShortFocal = 4;
    r.LensLongFocal = 5;
    r.PreviewPos = 6;
    // DecodeX3F resets Count and the offset and focal fields to 0 before decoding, but leaves
    // PreviewPos as the caller set it.
    DecodeX3F(f, r);
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"ISO感度 = 100"}));
    EXPECT_EQ(r.PrintIMOffset, 0);
    EXPECT_EQ(r.ThumbIFDOffset, 0);
    EXPECT_EQ(r.SubOffset, 0);
    EXPECT_EQ(r.LensShortFocal, 0);
    EXPECT_EQ(r.LensLongFocal, 0);
    EXPECT_EQ(r.PreviewPos, 6);
}

TEST(X3fDecode, TheLastPropertySectionCounts) {
    const Bytes b = X3fFile({{"PROP", PropertySection({{u"ISO", u"100"}})},
                             {"IMAG", Bytes(true).Str("SECi").Zeros(20)},
                             {"PROP", PropertySection({{u"ISO", u"200"}, {u"FLASH", u"ON"}})},
                             {"CAMF", Bytes(true).Str("SECc").Zeros(8)}});
    // With two PROP sections, only the later one's items appear; the image and camera sections add
    // nothing.
    EXPECT_EQ(Decode(b), (std::vector<std::string>{"ISO感度 = 200", "フラッシュ = ON"}));
}

// A bad capture time empties its own text only; the other items stay.
TEST(X3fDecode, BadCaptureTimeKeepsTheOtherItems) {
    const Bytes b = PropFile({{u"ISO", u"100"}, {u"TIME", u"yesterday"}, {u"FLASH", u"OFF"}});
    EXPECT_EQ(Decode(b), (std::vector<std::string>{"ISO感度 = 100", "撮影時刻 = ", "フラッシュ = OFF"}));
}

TEST(X3fDecode, AtMost101Items) {
    std::vector<Property> properties;
    for (int i = 0; i < 150; ++i) {
        std::u16string name = u"PA";
        // Names cycle through PA to PZ: property i is "P" plus the letter 'A' + i % 26, so
        // property 100 is 'A' + 22, which gives PW.
        name[1] = static_cast<char16_t>(u'A' + i % 26);
        properties.push_back({name, u"v"});
    }
    const std::vector<std::string> items = Decode(PropFile(properties));
    // Of the 150 properties only 101 become items; item 100 is the last one kept.
    ASSERT_EQ(items.size(), 101u);
    EXPECT_EQ(items[100], "PW = v");
}

// A name is limited by its value's offset, a value by the next name's.
TEST(X3fDecode, StringsAreBoundedByTheNextOffset) {
    // Characters: ISO\0 at 0, 100\0 at 4, FLASH\0 at 8, OFF\0 at 14; the
    // table of pairs (0, 4), (8, 14) starts at 24 + 24.
    const size_t table = 48;
    struct Case {
        size_t at;
        uint32_t offset;
        std::vector<std::string> items;
    } cases[] = {
        {table + 4, 2, {"I = O", "フラッシュ = OFF"}},     // name: 1 character; value from 2
        {table + 8, 5, {"ISO感度 = ", "00 = OFF"}},        // value: no character left
        {table + 8, 6, {"ISO感度 = 1", "0 = OFF"}},        // value: 1 character
        {table + 12, 10, {"ISO感度 = 100", "F = ASH"}},    // second name: 1 character
    };
    // A string at offset s bounded by the next offset n yields at most n - s - 1 characters, fewer
    // if a 0 unit comes first. So name 0 bounded by 2 gives I, and value 4 gives nothing when
    // bounded by 5 and "1" when bounded by 6. at selects the slot: table + 4 holds the first value
    // offset, table + 8 the second name offset and table + 12 the second value offset.
    for (const Case& c : cases) {
        Bytes b = PropFile({{u"ISO", u"100"}, {u"FLASH", u"OFF"}});
        // PutU32 overwrites four bytes of the already built file in place, leaving everything else
        // intact.
        b.PutU32(c.at, c.offset);
        EXPECT_EQ(Decode(b), c.items) << c.at << " " << c.offset;
    }
}

// A section at an odd position reads its UTF-16 strings all the same.
TEST(X3fDecode, SectionAtAnOddPosition) {
    Bytes b = PropFile({{u"ISO", u"100"}, {u"FLASH", u"OFF"}});
    // One byte inserted at 24 moves the PROP section to offset 25, so every UTF-16 unit starts at
    // an odd byte.
    b.Data().insert(b.Data().begin() + 24, 0xEE);
    // Size - 4 - 12 is the offset field of the only directory entry, which now holds 25.
    b.PutU32(b.Size() - 4 - 12, 25);                                // the PROP entry
    // The directory also moved by one byte; its 12-byte header and single 12-byte entry end 4
    // bytes before the end of the file.
    b.PutU32(b.Size() - 4, static_cast<uint32_t>(b.Size() - 4 - 24));  // the directory
    EXPECT_EQ(Decode(b), (std::vector<std::string>{"ISO感度 = 100", "フラッシュ = OFF"}));
}

// Damaged or hostile files: the walk ends with the items so far.
TEST(X3fDecode, HostileFiles) {
    const Bytes good = PropFile({{u"ISO", u"100"}, {u"FLASH", u"OFF"}});
    const size_t section = 24;             // the PROP section's position
    // The directory is one 12-byte entry after the 12-byte directory header, followed by the
    // 4-byte pointer.
    const size_t directory = good.Size() - 4 - 12 - 12;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::string> items;
    };
    // with copies the good file, applies one change and returns the bytes, so each case differs
    // from "intact" by that change alone.
    auto with = [&](auto change) {
        Bytes b = good;
        change(b);
        return b.Data();
    };
    const std::vector<std::string> both{"ISO感度 = 100", "フラッシュ = OFF"};
    const std::vector<std::string> none;
    // The patched positions: directory + 3 is the last letter of SECd, + 8 the entry count, + 12
    // the PROP entry offset and + 20 the first letter of its type. section + 3 is the last letter
    // of SECp, + 8 the property count, + 24 the first name offset, + 28 its value offset and + 36
    // the second value offset.
    const Case cases[] = {
        {"intact", good.Data(), both},
        {"empty file", {}, none},
        {"three bytes", {1, 2, 3}, none},
        {"directory past the end", with([](Bytes& b) { b.PutU32(b.Size() - 4, 0xFFFFFFF0); }), none},
        {"directory at its own pointer", with([](Bytes& b) { b.PutU32(b.Size() - 4, static_cast<uint32_t>(b.Size() - 4)); }), none},
        {"no SECd", with([&](Bytes& b) { b.Data()[directory + 3] = 'x'; }), none},
        {"no PROP entry", with([&](Bytes& b) { b.Data()[directory + 12 + 8] = 'I'; }), none},
        {"no entries", with([&](Bytes& b) { b.PutU32(directory + 8, 0); }), none},
        {"entry count beyond the file", with([&](Bytes& b) { b.PutU32(directory + 8, 0xFFFFFFFF); }), both},
        {"PROP past the end", with([&](Bytes& b) { b.PutU32(directory + 12, 0x7FFFFFFF); }), none},
        {"PROP without SECp", with([&](Bytes& b) { b.Data()[section + 3] = 'q'; }), none},
        {"PROP pointing at the directory", with([&](Bytes& b) { b.PutU32(directory + 12, static_cast<uint32_t>(directory)); }), none},
        {"no properties", with([&](Bytes& b) { b.PutU32(section + 8, 0); }), none},
        // A count beyond the file moves the character data past the end; only
        // the pairs inside the file are read.
        {"count beyond the file", with([&](Bytes& b) { b.PutU32(section + 8, 0xFFFFFFFF); }),
         std::vector<std::string>((good.Size() - section - 24) / 8, " = ")},
        {"name offset beyond the file", with([&](Bytes& b) { b.PutU32(section + 24, 0xFFFFFFFF); }), {" = 100", "フラッシュ = OFF"}},
        {"value before the name", with([&](Bytes& b) { b.PutU32(section + 24 + 4, 0); }), {" = ISO", "フラッシュ = OFF"}},
        {"last value beyond the file", with([&](Bytes& b) { b.PutU32(section + 24 + 12, 0xFFFFFFFF); }), {"ISO感度 = 100", "フラッシュ = "}},
    };
    // A huge count makes every 8 bytes from section + 24 to the end of the file a pair, each
    // yielding an empty name and value. A value offset of 0 reads ISO, while its name, bounded by
    // that 0, is empty.
    for (const Case& c : cases) {
        // Each case's bytes are copied into a fresh Bytes so that Decode can build its reader from
        // them.
        Bytes b(true);
        b.Append(c.bytes);
        EXPECT_EQ(Decode(b), c.items) << c.what;
    }
}

// Every value pointing at one long string: no more text is read in all
// than the file holds.
TEST(X3fDecode, RepeatedLongStringsReadNoMoreThanTheFile) {
    const int pairs = 101;
    Bytes section(true);
    // The header's character count is 0. Each of the 101 pairs has a name offset beyond the file
    // and value offset 0, so every value starts at the same 20000-character string.
    section.Str("SECp").U16(0).U16(2).U32(pairs).U32(0).U32(0).U32(0);
    for (int i = 0; i < pairs; ++i) section.U32(0xFFFFFFF0).U32(0);  // empty name, value at 0
    for (int i = 0; i < 20000; ++i) section.U16('a');
    section.U16(0);
    const Bytes b = X3fFile({{"PROP", section}});
    Reader f = b.MakeReader();
    TMakerResult r;
    DecodeX3F(f, r);
    // The first item gets the whole string, and the sum below bounds all 101 items together.
    ASSERT_GE(r.Count, 1);
    EXPECT_EQ(r.Items[0].Info, std::string(20000, 'a'));
    size_t total = 0;
    for (int i = 0; i < r.Count; ++i) total += r.Items[i].Name.size() + r.Items[i].Info.size();
    // One byte of text for every two-byte character read.
    EXPECT_LE(total, b.Size() / 2);
}

TEST(X3fRouting, ItemsAreKeyRowsUnderTheSection) {
    const Bytes b = PropFile({{u"CAMMODEL", u"SIGMA SD14"}, {u"BURST", u"0"}});
    const test::Rows rows = test::Listing(test::AnalyseBytes("pic.X3F", b.Data()));
    // CAMMODEL is labelled, while BURST, not a known name, keeps its own name. The section row is
    // level 3 and the items are level 1.
    EXPECT_EQ(rows, (test::Rows{{3, "▼X3F", ""}, {1, "機種名", "SIGMA SD14"}, {1, "BURST", "0"}}));
}

// With the extended information the lens type is named, narrowed by the
// lens's focal range; a type not listed, and the classic view, keep the
// property as it is.
TEST(X3fRouting, ExtendedViewNamesTheLens) {
    struct Case {
        const char* label;
        std::u16string type, range;
        bool extended;
        test::Row3 lens;
    } cases[] = {
        {"zoom of a shared type", u"145", u"15 to 30", true, {1, "レンズ", "Sigma 15-30mm F3.5-4.5 EX DG Aspherical"}},
        {"the other zoom", u"145", u"18 to 50", true, {1, "レンズ", "Sigma 18-50mm F2.8 EX DG"}},
        {"prime", u"10", u"105", true, {1, "レンズ", "Sigma 105mm F2.8 EX DG Macro"}},
        {"type not listed", u"FFF", u"105", true, {1, "LENSMODEL", "FFF"}},
        {"blank type", u" ", u"24.2", true, {1, "LENSMODEL", " "}},
        {"classic view", u"145", u"15 to 30", false, {1, "LENSMODEL", "145"}},
    };
    // Type 145 is shared by two zooms, told apart by a LENSFRANGE of 15 to 30 or 18 to 50. FFF and
    // a blank type are not listed, and the classic view keeps LENSMODEL as stored. rows[1] is the
    // first item after the ▼X3F row.
    for (const Case& c : cases) {
        const Bytes b = PropFile({{u"LENSMODEL", c.type}, {u"LENSFRANGE", c.range}});
        const test::Rows rows =
            test::Listing(test::AnalyseBytes("lens.x3f", b.Data(), test::ExtendedView(c.extended)));
        ASSERT_GE(rows.size(), 2u) << c.label;
        EXPECT_EQ(rows[1], c.lens) << c.label;
    }
}

// An image section holding a JPEG picture ("SECi", version, type, format
// 18, columns, rows, row size), whose APP1 segment holds `tiff`.
Bytes JpegSection(const Bytes& tiff, uint32_t format = 18) {
    Bytes b(true);
    // The section header is 28 bytes, so the JPEG data starts 28 bytes into the section. Format 18
    // is found by FindX3fExif in the test below, while format 3 is not.
    b.Str("SECi").U32(0x00020000).U32(2).U32(format).U32(640).U32(480).U32(0);
    // The APP1 segment wraps tiff in an Exif body, so the TIFF header lies inside that segment;
    // FindX3fExif should return its offset in the file.
    const std::vector<uint8_t> jpeg = test::Jpeg({{0xFFE0, "JFIF\0\1\1"}, {0xFFE1, test::ExifBody(tiff)}});
    b.Append(jpeg);
    return b;
}

Bytes CameraTiff() {
    Bytes t(false);
    test::AppendTiffHeader(t);
    // Tags 0x010F and 0x0110, the TIFF make and model, carry SIGMA and SIGMA DP2, which the
    // extended listing later shows.
    test::AppendDirectory(t, 0, {test::Ascii(0x010F, "SIGMA"), test::Ascii(0x0110, "SIGMA DP2")});
    return t;
}

TEST(X3fExif, FoundInTheImageSection) {
    const Bytes tiff = CameraTiff();
    struct Case {
        const char* label;
        Bytes file;
        bool found;
    } cases[] = {
        {"JPEG section", X3fFile({{"PROP", PropertySection({{u"BURST", u"0"}})}, {"IMA2", JpegSection(tiff)}}), true},
        {"older section type", X3fFile({{"IMAG", JpegSection(tiff)}}), true},
        {"not a JPEG", X3fFile({{"IMA2", JpegSection(tiff, 3)}}), false},
        {"no image section", PropFile({{u"BURST", u"0"}}), false},
    };
    // IMA2 and the older IMAG type are both searched. A non-JPEG format or a missing image section
    // gives 0; otherwise the offset must point at the "MM\0*" TIFF header inside the file.
    for (const Case& c : cases) {
        Reader f = c.file.MakeReader();
        const int64_t at = FindX3fExif(f);
        if (!c.found) {
            EXPECT_EQ(at, 0) << c.label;
            continue;
        }
        const std::vector<uint8_t>& d = c.file.Data();
        ASSERT_GT(at, 0) << c.label;
        EXPECT_EQ(std::string(d.begin() + at, d.begin() + at + 4), std::string("MM\0*", 4)) << c.label;
    }
}

// With the extended information the picture's Exif structure follows the
// properties; the classic view lists the properties only.
TEST(X3fExif, ListedAfterTheProperties) {
    const Bytes b = X3fFile({{"PROP", PropertySection({{u"BURST", u"0"}})}, {"IMA2", JpegSection(CameraTiff())}});
    const test::Rows extended = test::Listing(test::AnalyseBytes("dp2.x3f", b.Data(), test::ExtendedView(true)));
    // In the extended rows, 0 is the section row, 1 is BURST, 2 opens the Exif listing, and 4
    // carries the model from CameraTiff.
    ASSERT_GE(extended.size(), 5u);
    EXPECT_EQ(extended[2], (test::Row3{kSection, "▼メイン情報", ""}));
    EXPECT_EQ(std::get<2>(extended[4]), "SIGMA DP2");
    EXPECT_EQ(test::Listing(test::AnalyseBytes("dp2.x3f", b.Data(), test::ExtendedView(false))),
              (test::Rows{{3, "▼X3F", ""}, {1, "BURST", "0"}}));
}

std::vector<std::string> CorpusItems(const std::string& name) {
    std::ifstream in(test::CorpusDir() + "/" + name, std::ios::binary);
    // A missing file records a failure, but the test goes on and decodes an empty byte list.
    EXPECT_TRUE(in) << name;
    Bytes b(true);
    // The whole file is read into memory and decoded like the built files.
    b.Append(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    return Decode(b);
}

TEST(X3fCorpus, SigmaSd10) {
    // Both corpus tests are skipped when no sample directory is configured.
    if (test::CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    // These are the SD10 sample's items in file order with labels and value rules applied. Unknown
    // properties such as EXPTIME keep their raw names and values.
    EXPECT_EQ(CorpusItems("Sigma.x3f"), (std::vector<std::string>{
                                            "ISO感度 = 100",
                                            "解像度 = HI",
                                            "ホワイトバランス = Sunlight",
                                            "カメラメーカー = SIGMA",
                                            "機種名 = SIGMA SD10",
                                            "シリアル番号 = 02001234",
                                            "ファームウェア = 2.0.4.1586 Release",
                                            "撮影時刻 = 2001/01/01 9:36:35",
                                            "EXPTIME = 24140",
                                            "フォーカスモード = AF",
                                            "AFモード = AF-S",
                                            "SHUTTER = 0.00929",
                                            "シャッタースピード = 1/100",
                                            "フラッシュ = OFF",
                                            "PMODE = P",
                                            "EXPCOMP = 0",
                                            "露出補正 = 0",
                                            "測光モード = 8",
                                            "ドライブモード = SINGLE",
                                            "LENSMODEL = 145",
                                            "APERTURE = 8.35419",
                                            "絞り値 = F8",
                                            "レンズ絞り範囲 = 29 to 4.5",
                                            "レンズ焦点範囲 = 15 to 30mm",
                                            "焦点距離 = 30mm",
                                            "FLEQ35MM = 51",
                                        }));
}

TEST(X3fCorpus, SigmaDp2) {
    if (test::CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    const std::vector<std::string> items = CorpusItems("SigmaDP2.x3f");
    // For the DP2 sample only the item count, a set of items found anywhere in the list, and the
    // first and last items are checked.
    ASSERT_EQ(items.size(), 33u);
    const std::vector<std::string> some{
        "測光モード = 8",        "AFモード = AF-S",         "絞り値 = F2.8",
        "APERTURE = 2.80000",    "BRACKET =  ",             "カメラメーカー = SIGMA",
        "機種名 = SIGMA DP2",    "シリアル番号 = 1008382",  "露出補正 = +0.00",
        "焦点距離 = 24.2mm",     "レンズ絞り範囲 = 2.8 to 14", "レンズ焦点範囲 = 24.2mm",
        "撮影時刻 = 2009/11/28 22:05:20", "ホワイトバランス = Auto", "CM_DESC = Standard",
    };
    for (const std::string& item : some) EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << item;
    EXPECT_EQ(items.front(), "測光モード = 8");
    EXPECT_EQ(items.back(), "CM_DESC = Standard");
}

}  // namespace
}  // namespace varnel
