// Nikon maker notes: the COOLPIX layout and the two later layouts.
#include <gtest/gtest.h>

#include "makernote/nikon_cipher.h"
#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Each byte becomes two uppercase hex digits, so six bytes of cipher output compare as a
// 12-character string.
std::string HexOf(const std::string& bytes) {
    std::string hex;
    for (unsigned char c : bytes) hex += Fmt("%02X", c);
    return hex;
}

// Each word is written as a big-endian 16-bit value. For example, Be({1, 0}) gives 00 01 00 00, a
// SHORT padded to fill the four-byte value field.
std::vector<uint8_t> Be(std::initializer_list<uint32_t> words16) {
    Bytes b(false);
    for (uint32_t w : words16) b.U16(w);
    return b.Data();
}

// Each pair is written as a big-endian numerator and then a denominator, eight bytes per RATIONAL.
std::vector<uint8_t> Rat(std::initializer_list<std::pair<uint32_t, uint32_t>> values) {
    Bytes b(false);
    for (auto [n, d] : values) b.U32(n).U32(d);
    return b.Data();
}

TEST(NikonCoolpix, Values) {
    // Code 5 walks the COOLPIX layout. A zoom of 0/0 reads as 1.00, while 3/0 gives empty text. An
    // unnamed LONG shows only its first word in hex.
    ExpectNoteTexts(5, false, {
        {"quality", Typed(0x0003, 3, 1, Be({1, 0})), "撮影モード", "VGA BASIC "},
        {"quality unknown", Typed(0x0003, 3, 1, Be({99, 0})), "撮影モード", "Unknown (99)"},
        {"colour", Typed(0x0004, 3, 1, Be({2, 0})), "カラーモード", "モノクロ撮影"},
        {"tone", Typed(0x0005, 3, 1, Be({4, 0})), "階調補正", "CONT-"},
        {"white balance", Typed(0x0007, 3, 1, Be({6, 0})), "ホワイトバランス", "スピードライト"},
        {"focus", Typed(0x0008, 5, 1, Rat({{1, 2}})), "フォーカス", "1/2"},
        {"zoom", Typed(0x000A, 5, 1, Rat({{150, 100}})), "デジタルズーム", "1.50 倍"},
        {"no zoom", Typed(0x000A, 5, 1, Rat({{0, 0}})), "デジタルズーム", "1.00 倍"},
        {"zoom without denominator", Typed(0x000A, 5, 1, Rat({{3, 0}})), "デジタルズーム", ""},
        {"converter", Typed(0x000B, 3, 1, Be({1, 0})), "コンバーター", "Fisheye Converter"},
        {"unnamed long", Typed(0x0F00, 4, 2, Rat({{0x1A2B, 7}})), "Unknown (0F00)4,2", "00001A2B"},
    });
}

TEST(Nikon, Values) {
    // Code 6 walks the later layout. Type 8 values are signed, so 0xFFFD reads as -3 and zero is
    // shown as ±0. In the focus area, 0xFF and 0xFE read as -1 and -2. Trailing blanks are dropped
    // from ASCII values, and all-blank text shows as "-".
    ExpectNoteTexts(6, false, {
        {"ISO boosted", Typed(0x0002, 3, 2, Be({1, 400})), "ISO設定", "400 (増感あり)"},
        {"ISO", Typed(0x0002, 3, 2, Be({0, 200})), "ISO設定", "200"},
        {"ISO other mode", Typed(0x0002, 3, 2, Be({5, 100})), "ISO設定", "1005"},
        {"ISO without sensitivity", Typed(0x0002, 3, 2, Be({1, 0})), "ISO設定", "---"},
        {"white balance -3", Typed(0x000B, 8, 1, Be({0xFFFD, 0})), "ホワイトバランス補正値", "-3"},
        {"white balance 0", Typed(0x000B, 8, 1, Be({0, 0})), "ホワイトバランス補正値", "±0"},
        {"saturation +2", Typed(0x0094, 8, 1, Be({2, 0})), "彩度補正", "+2"},
        {"focus area", Typed(0x0088, 7, 4, {1, 3, 0, 0}), "フォーカスエリア", "ダイナミックAF (左)"},
        {"focus area other point", Typed(0x0088, 7, 4, {0, 9, 0, 0}), "フォーカスエリア", "シングルエリアAF,9"},
        {"focus area signed", Typed(0x0088, 7, 4, {0xFF, 0xFE, 0, 0}), "フォーカスエリア", "-1,-2"},
        {"drive SHORT", Typed(0x0089, 3, 1, Be({1, 0})), "動作モード", "連続撮影"},
        {"drive BYTE", Typed(0x0089, 1, 1, {2}), "動作モード", "セルフタイマー"},
        {"drive unknown", Typed(0x0089, 3, 1, Be({7, 0})), "動作モード", "Unknown (7)"},
        {"hue standard", Typed(0x0092, 8, 1, Be({3, 0})), "色相補正値", "3 (標準)"},
        {"hue", Typed(0x0092, 8, 1, Be({0xFFFE, 0})), "色相補正値", "-2"},
        {"focus distance", Typed(0x0085, 5, 1, Rat({{150, 100}})), "マニュアルフォーカス距離", "150/100(m)"},
        {"focus distance off", Typed(0x0085, 5, 1, Rat({{0, 1}})), "マニュアルフォーカス距離", "オフ"},
        {"finish", Ascii(0x00A9, "VIVID"), "仕上がり設定", "鮮やかに"},
        {"finish with blanks", Ascii(0x00A9, "NORMAL  "), "仕上がり設定", "標準"},
        {"finish unlisted", Ascii(0x00A9, "MONO"), "仕上がり設定", "MONO"},
        {"finish empty", Ascii(0x00A9, "    "), "仕上がり設定", "-"},
        {"image program", Ascii(0x00AB, "PORTRAIT"), "デジタルイメージプログラム", "PORTRAIT"},
        {"image program empty", Ascii(0x00AB, ""), "デジタルイメージプログラム", "オフ"},
        {"preview", Typed(0x0100, 7, 6, std::vector<uint8_t>(6, 0)), "サムネイル情報", "Offset:26 JPEG形式"},
        {"dump", Typed(0x008B, 7, 3, {0x40, 0x01, 0x0C}), "Unknown (008B)7,3", "40010C"},
        {"ASCII without blanks", Ascii(0x0003, "COLOR "), "カラーモード", "COLOR"},
    });
}

// Four rationals: the short and long focal lengths, then the apertures at each end.
TEST(Nikon, LensRange) {
    struct LensCase {
        std::vector<uint8_t> value;
        std::string text;
        double shortEnd, longEnd;
    } cases[] = {
        {Rat({{18, 1}, {70, 1}, {35, 10}, {45, 10}}), "18.0-70.0(mm)  F3.5-F4.5", 18, 70},
        {Rat({{50, 1}, {0, 1}, {18, 10}, {0, 0}}), "50.0-10.0(mm)  F1.8-", 50, 10},
        // The long end and the apertures use the low 16 bits of each part.
        {Rat({{24, 1}, {0x10000 + 85, 0x20001}, {0x10000 + 28, 10}, {40, 0x10000 + 10}}), "24.0-85.0(mm)  F2.8-F4.0", 24, 85},
        {Rat({{18, 0}, {70, 1}, {35, 10}, {45, 10}}), "", 0, 0},
    };
    for (const LensCase& c : cases) {
        // Each case is a one-entry note walked under code 6. Besides the text row, the walk
        // records both focal ends on the result.
        TMakerResult r = NoteFile(false, {Typed(0x0084, 5, 4, c.value)}).Walk(6);
        ASSERT_EQ(r.Count, 1);
        EXPECT_EQ(Items(r)[0].Name, "レンズ情報");
        EXPECT_EQ(Items(r)[0].Info, c.text);
        // When the text is empty because the short end has a zero denominator, both focal ends
        // stay 0.
        EXPECT_EQ(r.LensShortFocal, c.shortEnd) << c.text;
        EXPECT_EQ(r.LensLongFocal, c.longEnd) << c.text;
    }
}

// The version entry decides what the thumbnail entry (0x0011) means.
TEST(Nikon, VersionAndThumbnail) {
    // Here version is the 0x0001 entry's bytes, stored is the LONG in 0x0011, and thumbIfd is the
    // directory offset the walk should record, or 0.
    struct ThumbCase {
        const char* label;
        bool intel;
        int32_t code;
        std::string version;
        uint32_t stored;
        std::string versionText, name, text;
        int32_t thumbIfd;
    } cases[] = {
        {"picture", false, 6, "0100", 5000, "0100", "サムネイル画像", "Offset:5000 JPEG形式", 0},
        {"directory", false, 6, "0200", 5000, "0200", "サムネイル情報 IFD", "Offset:5000", 5000},
        {"directory 0101", false, 6, "0101", 64, "0101", "サムネイル情報 IFD", "Offset:64", 64},
        {"Intel version as a number", true, 6, "0200", 5000, "30303230", "サムネイル情報 IFD", "Offset:5000", 0},
        // From the embedded header 8 bytes before the directory: 8 is the
        // directory itself, here at 30 with base 4.
        {"embedded header", false, 27, "0200", 8, "0200", "サムネイル情報 IFD", "Offset:26", 26},
    };
    for (const ThumbCase& c : cases) {
        Bytes thumb(c.intel);
        thumb.U32(c.stored);
        // Base 4 and directory at 30 are what the embedded-header case counts from.
        NoteFile note(c.intel, {Undefined(0x0001, c.version), Typed(0x0011, 4, 1, thumb.Data())}, 4, 30);
        TMakerResult r = note.Walk(c.code);
        ASSERT_EQ(r.Count, 2) << c.label;
        // The keys keep 6 in the upper 16 bits for code 27 too, so 0x60001 is the version row
        // under both codes.
        EXPECT_EQ(Items(r)[0], (Item{0x60001, "データバージョン", c.versionText})) << c.label;
        EXPECT_EQ(Items(r)[1], (Item{0x60011, c.name, c.text})) << c.label;
        // In Intel order the version reads as the number 30303230. The entry is still named as a
        // directory, but no directory offset is recorded.
        EXPECT_EQ(r.ThumbIFDOffset, c.thumbIfd) << c.label;
    }
}

// The newer tags, with the extended vocabulary; without it they stay
// "Unknown" rows.
TEST(Nikon, ExtendedVocabulary) {
    // Lens data of version 0101: the lens ID's seven bytes from offset 11.
    std::string lensData = "0101" + std::string(7, '\0') + "\x7F\x40\x2D\x5C\x2C\x34\x84"s + std::string(15, '\0');
    // Each case checks an entry that is named only by the extended walk.
    struct Case {
        const char* label;
        Entry entry;
        std::string name, text;
    } cases[] = {
        {"lens by its ID", Undefined(0x0098, lensData), "レンズデータ",
         "AF-S DX Zoom-Nikkor 18-70mm f/3.5-4.5G IF-ED (版 0101 Offset:26)"},
        {"enciphered lens data", Undefined(0x0098, "0204" + std::string(30, '\x55')), "レンズデータ",
         "版 0204 (暗号化) Offset:26"},
        {"enciphered shot information", Undefined(0x0091, "0209" + std::string(30, '\0')), "撮影情報",
         "版 0209 (暗号化) Offset:26"},
        {"plain colour balance", Undefined(0x0097, "0103" + std::string(30, '\0')), "カラーバランス",
         "版 0103 Offset:26"},
        {"lens type G", Typed(0x0083, 1, 1, {6}), "レンズの種類", "G"},
        {"lens type G VR", Typed(0x0083, 1, 1, {14}), "レンズの種類", "G VR"},
        {"lens type AF", Typed(0x0083, 1, 1, {0}), "レンズの種類", "AF"},
        {"serial number", Ascii(0x001D, "3001006"), "シリアル番号", "3001006"},
        {"active D-Lighting", Shorts(0x0022, {3}, false), "アクティブD-ライティング", "標準"},
        {"high ISO noise reduction", Shorts(0x00B1, {4}, false), "高感度ノイズ低減", "標準"},
        {"auto bracket release, manual", Shorts(0x008A, {2}, false), "オートブラケットのレリーズ", "マニュアルレリーズ"},
        {"auto bracket release, none", Shorts(0x008A, {0}, false), "オートブラケットのレリーズ", "なし"},
    };
    for (const Case& c : cases) {
        const NoteFile file(false, {c.entry});
        // The plain walk names every one of these tags Unknown. The second argument to Walk turns
        // on the extended vocabulary.
        EXPECT_NE(Items(file.Walk(6))[0].Name.find("Unknown"), std::string::npos) << c.label;
        std::vector<Item> items = Items(file.Walk(6, true));
        ASSERT_EQ(items.size(), 1u) << c.label;
        EXPECT_EQ(items[0].Name, c.name) << c.label;
        EXPECT_EQ(items[0].Info, c.text) << c.label;
    }
}

// The cipher's key stream for two pairs of keys: zero bytes come out as
// the stream itself, and deciphering twice gives the bytes back.
TEST(NikonCipher, KeyStream) {
    const std::string zeros(6, '\0');
    // The keys are the serial number's low byte and the shutter count, here 2. Enciphering zeros
    // exposes the raw key stream.
    EXPECT_EQ(HexOf(NikonDecipher(zeros, 3001006u & 0xFF, 2)), "E9DCA23BA7E6");
    EXPECT_EQ(HexOf(NikonDecipher(zeros, 0x60, 0x01020304)), "716E88BF1384");
    const std::string text = "lens data";
    // Deciphering is its own inverse, so applying it twice with the same keys restores the text.
    EXPECT_EQ(NikonDecipher(NikonDecipher(text, 77, 1234), 77, 1234), text);
}

// Lens data of version 0201 is enciphered from its fifth byte with the
// note's serial number and shutter count; the lens is named only when both
// keys are there.
TEST(Nikon, EncipheredLensDataIsReadWithTheNoteKeys) {
    const std::string plain = "0201" + std::string(7, '\0') + "\x7F\x40\x2D\x5C\x2C\x34\x84"s + std::string(15, '\0');
    // Because the cipher is its own inverse, the fixture enciphers with NikonDecipher. The four
    // version bytes stay plain.
    const std::string enciphered = plain.substr(0, 4) + NikonDecipher(plain.substr(4), 3001006u & 0xFF, 2);
    const std::string named = "AF-S DX Zoom-Nikkor 18-70mm f/3.5-4.5G IF-ED";
    struct Case {
        const char* label;
        std::string serial;
        // Optional 0x00A7 LONG holding the shutter count, which is the second key.
        std::vector<Entry> count;
        bool namedLens;
    } cases[] = {
        {"both keys", "3001006", {Longs(0x00A7, {2}, false)}, true},
        {"another shutter count", "3001006", {Longs(0x00A7, {3}, false)}, false},
        {"no shutter count", "3001006", {}, false},
        {"serial number not a number", "No= 3001006", {Longs(0x00A7, {2}, false)}, false},
    };
    for (const Case& c : cases) {
        // The count entry comes after the lens data, so keys must be gathered before the lens
        // entry is deciphered, not in entry order.
        std::vector<Entry> entries = {Ascii(0x001D, c.serial), Undefined(0x0098, enciphered)};
        entries.insert(entries.end(), c.count.begin(), c.count.end());
        const Item lens = Find(NoteFile(false, entries).Walk(6, true), 0x60098);
        // A wrong count, a missing count or a serial with non-digits leaves the lens unnamed.
        EXPECT_EQ(lens.Info.starts_with(named), c.namedLens) << c.label << ": " << lens.Info;
        // The version and its enciphered mark appear whether or not the keys deciphered it.
        EXPECT_NE(lens.Info.find("版 0201 (暗号化)"), std::string::npos) << c.label;
    }
}

TEST(NikonCorpus, EncipheredLensData) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/NikonD2Hs.jpg";
    request.Options = ExtendedView();
    // The lens row must match text that another metadata reader produced for the same file.
    const std::vector<NamedText> rows = NoteRows(Analyse(request));
    // Named alike by another metadata reader.
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        NamedText{"レンズデータ", "AF Nikkor 50mm f/1.8D (版 0201 (暗号化) Offset:2762)"}),
              rows.end());
}

}  // namespace
}  // namespace varnel
