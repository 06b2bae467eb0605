// Casio maker notes: the headerless first layout (code 7) and the "QVC"
// layout (31).
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;

TEST(Casio, Values) {
    for (bool intel : {true, false}) {
        // Each row gives a label, the entry, and the expected name and text, checked for maker
        // code 7 in both byte orders.
        ExpectNoteTexts(7, intel, {
            {"recording", Shorts(0x0001, {17}, intel), "撮影モード", "ベストショット"},
            {"recording unknown", Shorts(0x0001, {6}, intel), "撮影モード", "Unknown (6)"},
            {"quality", Shorts(0x0002, {4}, intel), "撮影画質", "超高精細"},
            {"focus", Shorts(0x0003, {7}, intel), "フォーカスモード", "スポットAF"},
            {"flash", Shorts(0x0004, {3}, intel), "フラッシュモード", "スローシンクロ"},
            {"flash intensity 13", Shorts(0x0005, {13}, intel), "フラッシュ強度", "標準"},
            {"flash intensity 11", Shorts(0x0019, {11}, intel), "フラッシュ強度", "弱"},
            {"distance", Longs(0x0006, {1234}, intel), "被写体までの距離", "1234(mm)"},
            {"white balance", Shorts(0x0007, {129}, intel), "ホワイトバランス", "マニュアル"},
            {"zoom off", Longs(0x000A, {0x10000}, intel), "デジタルズーム", "オフ"},
            {"zoom x2.0", Longs(0x000A, {0x20000}, intel), "デジタルズーム", "x2.0"},
            {"zoom x1.20", Longs(0x000A, {0x10000 + 13107}, intel), "デジタルズーム", "x1.20"},
            {"zoom x2.50", Longs(0x000A, {0x28000}, intel), "デジタルズーム", "x2.50"},
            {"sharpness", Shorts(0x000B, {20}, intel), "シャープネス", "-2"},
            {"contrast", Shorts(0x000C, {2}, intel), "コントラスト", "高"},
            {"saturation", Shorts(0x000D, {16}, intel), "彩度", "標準"},
            {"CCD 100", Shorts(0x0014, {100}, intel), "CCD感度", "100"},
            {"CCD 80", Shorts(0x0014, {80}, intel), "CCD感度", "標準"},
            {"CCD 244", Shorts(0x0014, {244}, intel), "CCD感度", "+3.0"},
            {"text", Ascii(0x0015, std::string("AB\0CD", 5)), "Unknown (0015)2,6", "AB CD "},
            {"enhancement", Shorts(0x0016, {5}, intel), "色強調", "フラッシュトーン"},
            {"filter", Shorts(0x0017, {9}, intel), "フィルター", "紫"},
            {"focus area", Shorts(0x0018, {12}, intel), "フォーカスエリア", "右上"},
            {"dump", Undefined(0x001A, std::string("\x01\xAB\x00\x7F\x10", 5)), "Unknown (001A)7,5", "01AB007F10"},
        });
    }
}

TEST(Casio, FlashIntensity12HidesTheEntry) {
    // Value 12 under either flash intensity tag makes no row, while the quality entry after it
    // still does.
    for (uint16_t tag : {0x0005, 0x0019}) {
        TMakerResult r = NoteFile(true, {Shorts(tag, {12}, true), Shorts(0x0002, {1}, true)}).Walk(7);
        EXPECT_EQ(Items(r), (std::vector<Item>{{0x70002, "撮影画質", "エコノミー"}})) << tag;
    }
}

TEST(Casio2, Values) {
    for (bool intel : {true, false}) {
        // The same row checks for the "QVC" layout, maker code 31, whose keys begin 0x1F0000.
        ExpectNoteTexts(31, intel, {
            {"thumbnail size", Longs(0x0003, {5000}, intel), "サムネイルサイズ", "5000"},
            {"quality", Shorts(0x0008, {2}, intel), "画質モード", "S.ファイン"},
            {"size", Shorts(0x0009, {36}, intel), "画像サイズ", "3040x2024"},
            {"focus", Shorts(0x000D, {255}, intel), "フォーカスモード", "遠景"},
            {"ISO", Shorts(0x0014, {8}, intel), "ISO感度", "100"},
            {"ISO unknown", Shorts(0x0014, {7}, intel), "ISO感度", "Unknown (7)"},
            {"white balance", Shorts(0x0019, {16}, intel), "ホワイトバランス", "グレー点"},
            {"focal 7.9", Longs(0x001D, {790}, intel), "レンズの焦点距離", "7.9(mm)"},
            {"focal 22", Longs(0x001D, {2200}, intel), "レンズの焦点距離", "22(mm)"},
            {"saturation", Shorts(0x001F, {5}, intel), "彩度", "-3"},
            {"contrast", Shorts(0x0020, {1}, intel), "コントラスト", "標準"},
            {"sharpness", Shorts(0x0021, {4}, intel), "シャープネス", "+1"},
            {"program", Typed(0x0033, 1, 1, {11}), "撮影モード", "マニュアル"},
            {"program unknown", Typed(0x0033, 1, 1, {1}), "撮影モード", "Unknown (1)"},
            {"colour space", Shorts(0x0037, {1}, intel), "カラースペース", "AdobeRGB"},
            {"dump", Undefined(0x0006, "\x0A\x0B"), "Unknown (0006)7,2", "0A0B"},
            {"light source", Shorts(0x2012, {15}, intel), "ホワイトバランス", "オート"},
            {"distance ∞", Longs(0x2022, {0x20000000}, intel), "被写体までの距離", "∞(mm)"},
            {"distance --", Longs(0x2022, {0x10000000}, intel), "被写体までの距離", "--(mm)"},
            {"distance", Longs(0x2022, {850}, intel), "被写体までの距離", "850(mm)"},
            {"flash distance off", Shorts(0x2034, {0}, intel), "フラッシュ距離", "オフ"},
            {"flash distance", Shorts(0x2034, {3}, intel), "フラッシュ距離", "3"},
            {"recording", Shorts(0x3000, {6}, intel), "撮影モード", "ベストショット"},
            {"sub mode 1", Shorts(0x3001, {1}, intel), "サブ撮影モード", ""},
            {"sub mode 10", Shorts(0x3001, {10}, intel), "サブ撮影モード", "カップリングショット"},
            {"quality as code 7", Shorts(0x3002, {3}, intel), "画質モード", "高精細"},
            {"focus as code 7", Shorts(0x3003, {6}, intel), "フォーカスモード", "マルチエリアAF"},
            {"time zone", Ascii(0x3006, std::string("Tokyo\0", 6), false), "タイムゾーン", "Tokyo "},
            {"best shot", Shorts(0x3007, {3}, intel), "ベストショット番号", "(3)"},
            {"best shot off", Shorts(0x3007, {0}, intel), "ベストショット番号", "オフ"},
            {"CCD", Shorts(0x3014, {0}, intel), "CCD感度", "-"},
            {"CCD 200", Shorts(0x3014, {200}, intel), "CCD感度", "200"},
            {"colour mode", Shorts(0x3015, {3}, intel), "カラーモード", "セピア"},
            {"enhancement", Shorts(0x3016, {9}, intel), "色強調", "肌色"},
            {"filter", Shorts(0x3017, {7}, intel), "フィルター", "ピンク"},
        });
    }
}

// 0x003F: the dotted version, enclosed; the byte read last stands first in an
// Intel-order note.
TEST(Casio2, LensVersionAndPrintIMEntry) {
    EXPECT_EQ(Find(NoteFile(true, {Typed(0x003F, 1, 2, {2, 1})}).Walk(31), 0x1F003F).Info, "Unknown (1.2)");
    EXPECT_EQ(Find(NoteFile(false, {Typed(0x003F, 1, 2, {2, 1})}).Walk(31), 0x1F003F).Info, "Unknown (2.1)");
    // Three bytes are shown in hex without padding, last first: 1, 0x0A and 0x10 give "10.A.1".
    EXPECT_EQ(Find(NoteFile(true, {Typed(0x003E, 1, 3, {1, 0x0A, 0x10})}).Walk(31), 0x1F003E).Info, "10.A.1");
    // The "QVC" layout names its PrintIM entry but records no block.
    TMakerResult r = NoteFile(true, {AtOffset(0x0E00, 7, 40, 500)}).Walk(31);
    EXPECT_EQ(Items(r), (std::vector<Item>{{0x1F0E00, "PrintIM IFD", "Offset:500"}}));
    // PrintIMOffset stays 0 here, unlike the Nikon and SANYO samples, where it holds the block's
    // position.
    EXPECT_EQ(r.PrintIMOffset, 0);
}

// ---- "QVCI" segment --------------------------------------------------------

// The segment's data: "QVCI", then fields at fixed places.
std::string QvciData(uint8_t quality, const std::string& date, const std::string& model) {
    // 0x85 zero bytes. The quality byte is at 0x2C, the date at 0x4D and the model at 0x62. The
    // two fixed 8-character codes are at 0x72 and 0x7C.
    std::string d(0x85, '\0');
    d.replace(0, 4, "QVCI");
    d[0x2C] = static_cast<char>(quality);
    d.replace(0x4D, date.size(), date);
    d.replace(0x62, model.size(), model);
    // The two codes are the same in every case, so only the quality, date and model vary.
    d.replace(0x72, 8, "98082901");
    d.replace(0x7C, 8, "98000829");
    return d;
}

TEST(CasioQvci, FieldsAtTheirPlaces) {
    struct Case {
        const char* label;
        std::string data;
        int64_t length;
        std::vector<std::pair<std::string, std::string>> items;
    } cases[] = {
        {"whole", QvciData(1, "1998.10.24.12.08.57", "KX-778"), 0x85,
         {{"撮影画質", "エコノミー"},
          {"撮影日時", "1998:10:24 12:08:57"},
          {"機種", "KX-778"},
          {"製造インデックス", "98082901"},
          {"製造コード", "98000829"}}},
        {"unknown quality, date in another form", QvciData(9, "24/10/1998", "QV-10"), 0x85,
         {{"撮影画質", "Unknown (9)"},
          {"撮影日時", "24/10/1998"},
          {"機種", "QV-10"},
          {"製造インデックス", "98082901"},
          {"製造コード", "98000829"}}},
        // Fields the segment does not hold whole are left out, though the
        // file goes on after it.
        {"segment ends inside the model", QvciData(3, "1998.10.24.12.08.57", "KX-778"), 0x66,
         {{"撮影画質", "高精細"}, {"撮影日時", "1998:10:24 12:08:57"}}},
        {"segment too short for anything", QvciData(3, "", ""), 0x20, {}},
    };
    for (const Case& c : cases) {
        Bytes b(true);
        // Ten zero bytes precede the segment, matching the position 10 given to the decoder. The
        // trailing text shows that the length, not the end of the file, bounds the fields.
        b.Zeros(10).Str(c.data).Str("trailing bytes of the file");
        Reader f = b.MakeReader();
        TMakerResult r;
        // For length 0x66 the date ends whole at 0x4D + 19 = 0x60, but only four model bytes fit.
        // Length 0x20 ends before the quality byte at 0x2C.
        DecodeCasioQvci(f, 10, c.length, r);
        std::vector<std::pair<std::string, std::string>> items;
        // Only names and texts are compared, not keys.
        for (const Item& item : Items(r)) items.emplace_back(item.Name, item.Info);
        EXPECT_EQ(items, c.items) << c.label;
    }
}

// A picture with no Exif but a "QVCI" segment lists its fields as the maker's
// notes.
TEST(CasioQvci, SampleListsItsSegment) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    // The first row is the section heading, with empty text, followed by the segment's fields.
    EXPECT_EQ(SampleNoteSections("CasioQVCI.jpg"), (std::vector<NamedText>{{"▼メーカー独自情報", ""},
                                                                          {"撮影画質", "エコノミー"},
                                                                          {"撮影日時", "1998:10:24 12:08:57"},
                                                                          {"機種", "KX-778"},
                                                                          {"製造インデックス", "98082901"},
                                                                          {"製造コード", "98000829"}}));
}

}  // namespace
}  // namespace varnel
