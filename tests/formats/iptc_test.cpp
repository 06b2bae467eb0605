/*
 * Tests the IPTC dataset decoder and its label table. Each test writes datasets with AddDataset
 * into a Bytes buffer, runs DecodeIPTC over a chosen start and length, and compares the resulting
 * items as tag, UTF-8 name and raw CP932 value. IptcDatasetRule is checked directly for every
 * label and value form, with and without ExtendedVocabularyScope. A corpus test, skipped when no
 * sample directory is set, walks a JPEG's segments to its APP13 block and chains
 * DecodePhotoshopResources into DecodeIPTC through SubOffset and SubValue.
 */
#include "formats/iptc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/vocabulary.h"
#include "formats/photoshop.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;

// Passed as the Intel flag of Bytes and DecodeIPTC, so dataset lengths are big-endian unless a
// test says otherwise.
constexpr bool kMotorola = false;

// One dataset: marker, record number, dataset number, a 16-bit length in the buffer's byte order,
// then the data; a different marker lets a test check that non-0x1C entries are stepped over.
void AddDataset(Bytes& b, uint8_t record, uint8_t dataset, const std::string& data, uint8_t marker = 0x1C) {
    b.U8(marker).U8(record).U8(dataset).U16(static_cast<uint32_t>(data.size())).Str(data);
}

// Builds a string from raw bytes, so NULs and bytes above 0x7F survive.
std::string Str(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// The expected form of a decoded item; tag is record << 8 | dataset, so record 2 dataset 25 gives
// 0x0219, and the defaulted == compares all three fields.
struct Item {
    int32_t tag;
    std::string name;  // UTF-8
    std::string info;  // CP932 bytes
    bool operator==(const Item&) const = default;
};

// Lets gtest print an Item in failure messages, with info converted to UTF-8 for reading.
void PrintTo(const Item& item, std::ostream* os) { *os << item.tag << ' ' << item.name << " = " << Cp932ToUtf8(item.info); }

// Only the name is converted; info stays as the decoder's bytes so expected values can hold CP932.
std::vector<Item> Items(const TMakerResult& r) {
    std::vector<Item> out;
    for (int i = 0; i < r.Count; ++i) {
        const TIFDItem& item = r.Items[static_cast<size_t>(i)];
        out.push_back({item.Tag, Cp932ToUtf8(item.Name), item.Info});
    }
    return out;
}

// A negative length means the rest of the buffer after start.
TMakerResult Decode(const Bytes& b, int32_t start = 0, int32_t length = -1) {
    Reader f = b.MakeReader();
    TMakerResult r;
    // A nonzero Count is preset, so the exact-list comparisons also show that decoding starts from
    // the first item instead of appending after earlier ones.
    r.Count = 7;
    DecodeIPTC(f, b.Intel(), start, r, length < 0 ? static_cast<int32_t>(b.Size()) - start : length);
    return r;
}

TEST(Iptc, DatasetsByRecordAndForm) {
    struct Case {
        const char* what;
        uint8_t record, dataset;
        std::string data;
        Item item;
    };
    // JisText turns JIS bytes into CP932, HexDump prints two hex digits per byte, TextNoNul drops
    // NULs; unknown datasets get an empty value outside record 2 but are read as text inside it.
    // Each case is followed by a Title dataset, showing the walk goes on past it.
    const std::vector<Case> cases{
        {"JIS keyword", 2, 25, Str({0x0E, 0x30, 0x21, 0x0F, 0x41}), {0x0219, "キーワード", Str({0x88, 0x9F, 0x41})}},
        {"record version as hex", 2, 0, Str({0x00, 0x04}), {0x0200, "レコードバージョン", "0004"}},
        {"character set as hex", 1, 90, Str({0x1B, 0x25, 0x47}), {0x015A, "文字コード定義", "1B2547"}},
        {"envelope text without NUL", 1, 5, Str({'T', 0x00, 'o'}), {0x0105, "送信先", "To"}},
        {"label with a trailing space", 1, 50, "P1", {0x0132, "プロダクトID ", "P1"}},
        {"unknown envelope dataset", 1, 7, "xyz", {0x0107, "Unknown (7)", ""}},
        {"unknown application dataset is still text", 2, 200, Str({'a', 0x00, 'b'}),
         {0x02C8, "Unknown (200)", "ab"}},
        {"other record", 3, 10, "xyz", {0x030A, "Unknown (10)", ""}},
        {"empty dataset", 2, 120, "", {0x0278, "キャプション", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b(kMotorola);
        AddDataset(b, c.record, c.dataset, c.data);
        AddDataset(b, 2, 5, "Title");
        EXPECT_EQ(Items(Decode(b)), (std::vector<Item>{c.item, {0x0205, "タイトル", "Title"}}));
    }
}

TEST(Iptc, EveryApplicationLabel) {
    const std::vector<std::pair<int, std::string>> labels{
        {5, "タイトル"},       {7, "編集ステータス"},     {10, "緊急度"},          {15, "カテゴリー"},
        {20, "補足カテゴリー"}, {22, "固定識別子"},        {25, "キーワード"},       {30, "公開日"},
        {35, "公開時間"},       {40, "特別指示"},          {45, "参照サービス"},     {55, "撮影日"},
        {60, "撮影時間"},       {65, "生成媒体"},          {70, "生成プログラムバージョン"},
        {75, "オブジェクトサイクル"},                      {80, "撮影者"},           {85, "撮影者の肩書"},
        {90, "発信地"},         {95, "都道府県名"},        {100, "国コード"},        {101, "国名"},
        {103, "写真番号"},      {105, "サブタイトル"},     {110, "クレジット"},      {115, "オリジナル所有者"},
        {116, "著作権情報"},    {120, "キャプション"},     {122, "キャプション作成者"},
        {130, "イメージタイプ"}, {135, "言語ID"},
    };
    // Every record 2 label in the base vocabulary is read as JIS text.
    for (const auto& [dataset, label] : labels) {
        IptcDataset rule = IptcDatasetRule(2, dataset);
        EXPECT_EQ(Cp932ToUtf8(rule.Label), label) << dataset;
        EXPECT_EQ(rule.Form, IptcValueForm::JisText) << dataset;
    }
    // In the envelope record the early numeric datasets are hex dumps and the rest are text
    // without NULs.
    const std::vector<std::tuple<int, std::string, IptcValueForm>> envelope{
        {0, "モデルバージョン", IptcValueForm::HexDump},
        {20, "ファイルフォーマット", IptcValueForm::HexDump},
        {22, "ファイルフォーマットバージョン", IptcValueForm::HexDump},
        {30, "サービスID", IptcValueForm::TextNoNul},
        {40, "エンベロープ番号", IptcValueForm::TextNoNul},
        {60, "エンベロープ優先度", IptcValueForm::TextNoNul},
        {70, "送信日", IptcValueForm::TextNoNul},
        {80, "送信時間", IptcValueForm::TextNoNul},
    };
    for (const auto& [dataset, label, form] : envelope) {
        IptcDataset rule = IptcDatasetRule(1, dataset);
        EXPECT_EQ(Cp932ToUtf8(rule.Label), label) << dataset;
        EXPECT_EQ(rule.Form, form) << dataset;
    }
}

TEST(Iptc, LaterDatasetsAreNamedOnlyWithTheExtendedVocabulary) {
    const std::vector<std::tuple<int, std::string, IptcValueForm>> cases{
        {62, "デジタル化日付", IptcValueForm::JisText},
        {63, "デジタル化時刻", IptcValueForm::JisText},
        {92, "地域名", IptcValueForm::JisText},
        {125, "ラスタ化キャプション", IptcValueForm::HexDump},
    };
    for (const auto& [dataset, label, form] : cases) {
        // Compared without conversion because the Unknown label is plain ASCII.
        EXPECT_EQ(IptcDatasetRule(2, dataset).Label, "Unknown (" + std::to_string(dataset) + ")");
        EXPECT_EQ(IptcDatasetRule(2, dataset).Form, IptcValueForm::JisText);
        // Declared inside the loop body, so it ends with each iteration and the next dataset's
        // first checks run without it again.
        ExtendedVocabularyScope extended(true);
        EXPECT_EQ(Cp932ToUtf8(IptcDatasetRule(2, dataset).Label), label) << dataset;
        EXPECT_EQ(IptcDatasetRule(2, dataset).Form, form) << dataset;
    }
    // The classic labels and the envelope record are not touched.
    ExtendedVocabularyScope extended(true);
    EXPECT_EQ(Cp932ToUtf8(IptcDatasetRule(2, 120).Label), "キャプション");
    // Record 1 gains no names from the extended vocabulary.
    EXPECT_EQ(IptcDatasetRule(1, 62).Label, "Unknown (62)");
}

TEST(Iptc, OtherMarkersAreSteppedOverByTheirLength) {
    Bytes b(kMotorola);
    // The payload is itself a 0x1C header for record 2 dataset 25 with length 0; getting only the
    // keyword after it shows the 0x1D entry was skipped whole by its length.
    AddDataset(b, 2, 5, Str({0x1C, 0x02, 0x19, 0x00, 0x00}), 0x1D);
    AddDataset(b, 2, 25, "key");
    EXPECT_EQ(Items(Decode(b)), (std::vector<Item>{{0x0219, "キーワード", "key"}}));
}

TEST(Iptc, LengthFollowsTheByteOrder) {
    // true writes little-endian lengths, and Decode passes b.Intel() so the decoder reads them the
    // same way.
    Bytes b(true);
    AddDataset(b, 2, 25, "key");
    AddDataset(b, 2, 5, "T");
    EXPECT_EQ(Items(Decode(b)), (std::vector<Item>{{0x0219, "キーワード", "key"}, {0x0205, "タイトル", "T"}}));
}

TEST(Iptc, HostileLengthsEndTheWalk) {
    {
        SCOPED_TRACE("dataset longer than the block and the file");
        Bytes b(kMotorola);
        AddDataset(b, 2, 25, "key");
        // The length claims 0xFFFF bytes but only five follow; the value is cut at the end of the
        // data and the walk stops there.
        b.U8(0x1C).U8(2).U8(120).U16(0xFFFF).Str("short");
        // The block length is far beyond the buffer, so only the end of the data limits the walk.
        EXPECT_EQ(Items(Decode(b, 0, 0x7FFFFFFF)),
                  (std::vector<Item>{{0x0219, "キーワード", "key"}, {0x0278, "キャプション", "short"}}));
    }
    {
        SCOPED_TRACE("block ends inside a dataset");
        Bytes b(kMotorola);
        AddDataset(b, 2, 25, "key");
        AddDataset(b, 2, 5, "Title");
        // The first dataset takes 5 + 3 = 8 bytes, so with length 9 the second header starts at 8
        // < 9 and is decoded; with length 8 it starts at the end and is not.
        EXPECT_EQ(Decode(b, 0, 9).Count, 2);  // the second starts before the end
        EXPECT_EQ(Decode(b, 0, 8).Count, 1);
    }
    {
        SCOPED_TRACE("start outside the file, empty block");
        Bytes b(kMotorola);
        AddDataset(b, 2, 25, "key");
        // The buffer holds 8 bytes, so start 100 lies past its end and -1 before its start.
        EXPECT_EQ(Decode(b, 100, 50).Count, 0);
        EXPECT_EQ(Decode(b, -1, 50).Count, 0);
        EXPECT_EQ(Decode(b, 0, 0).Count, 0);
    }
    {
        SCOPED_TRACE("more datasets than the result holds");
        Bytes b(kMotorola);
        // Datasets 0 to 149 of record 2, more than the result can hold.
        for (int i = 0; i < 150; ++i) AddDataset(b, 2, static_cast<uint8_t>(i), "v");
        TMakerResult r = Decode(b);
        // Datasets beyond the limit are dropped: the last kept item is dataset kMaxItems - 1, so
        // the first kMaxItems in order survive.
        EXPECT_EQ(r.Count, kMaxItems);
        EXPECT_EQ(r.Items[kMaxItems - 1].Tag, 0x0200 + kMaxItems - 1);
    }
}

// The sample JPEG: its APP13 "Photoshop 3.0" segment holds the resources,
// and the IPTC resource holds the datasets.
TEST(IptcCorpus, IptcSample) {
    const std::string dir = test::CorpusDir();
    // An empty CorpusDir means no sample files; the test is skipped, not failed.
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    std::ifstream in(dir + "/IPTC.jpg", std::ios::binary);
    ASSERT_TRUE(in);
    Reader f(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));

    // Find the APP13 segment.
    int64_t pos = 2;
    // dataStart 0 doubles as "not found", since a segment body can never start at offset 0.
    int32_t dataStart = 0, segmentLength = 0;
    // Segments start after the 2-byte start marker; at most 100 are tried, so a malformed file
    // cannot keep the loop going.
    for (int i = 0; i < 100 && !f.AtEnd(); ++i) {
        f.Seek(pos);
        uint32_t marker = ReadBigEndian(f, 2);
        uint32_t length = ReadBigEndian(f, 2);
        // 0xFFED is APP13; dataStart is the byte right after its length field.
        if (marker == 0xFFED) {
            dataStart = static_cast<int32_t>(f.Position());
            segmentLength = static_cast<int32_t>(length);
            break;
        }
        // The length counts its own two bytes, which were already read, hence the - 2.
        pos = f.Position() + length - 2;
    }
    ASSERT_NE(dataStart, 0);
    f.Seek(dataStart);
    ASSERT_EQ(ReadRaw(f, 13), "Photoshop 3.0");

    TMakerResult r;
    // The resource walk starts after the 13-character signature and is bounded by the segment
    // length.
    DecodePhotoshopResources(f, kMotorola, dataStart + 13, r, true, segmentLength);
    ASSERT_EQ(r.Count, 20);
    EXPECT_EQ(Cp932ToUtf8(r.Items[0].Name), "IPTC-NAA");
    EXPECT_EQ(r.Items[0].Info, "360Byte");  // 359 bytes, rounded up
    EXPECT_EQ(r.Items[19].Name, "JPEG quality");
    EXPECT_EQ(r.Items[19].Info, "00010100");
    // SubOffset and SubValue locate the IPTC resource's data and are passed straight to DecodeIPTC
    // as start and length.
    EXPECT_EQ(r.SubOffset, 50);
    EXPECT_EQ(r.SubValue, 360);

    TMakerResult iptc;
    DecodeIPTC(f, kMotorola, r.SubOffset, iptc, r.SubValue);
    // Items keep file order, and repeated datasets such as keywords each give their own item.
    const std::vector<Item> expected{
        {0x0200, "レコードバージョン", "0002"},
        {0x0278, "キャプション", "A witty caption"},
        {0x027A, "キャプション作成者", "I wrote it"},
        {0x0269, "サブタイトル", "No headline"},
        {0x0228, "特別指示", "What instructions"},
        {0x0250, "撮影者", "Phil Harvey"},
        {0x0255, "撮影者の肩書", "My Position"},
        {0x026E, "クレジット", "My Credit"},
        {0x0205, "タイトル", "Test IPTC picture"},
        {0x0237, "撮影日", "20040226"},
        {0x025A, "発信地", "Kingston"},
        {0x025F, "都道府県名", "Ont"},
        {0x0265, "国名", "Canada"},
        {0x0267, "写真番号", "What is a transmission reference"},
        {0x020F, "カテゴリー", "1"},
        {0x0214, "補足カテゴリー", "amazing"},
        {0x0214, "補足カテゴリー", "image"},
        {0x0214, "補足カテゴリー", "utilities"},
        {0x0219, "キーワード", "ExifTool"},
        {0x0219, "キーワード", "Test"},
        {0x0274, "著作権情報", "Copyright 2004 Phil Harvey"},
        {0x020A, "緊急度", "8"},
        {0x0273, "オリジナル所有者", "I'm the source"},
        {0x0219, "キーワード", "IPTC"},
    };
    EXPECT_EQ(Items(iptc), expected);
}

}  // namespace
}  // namespace varnel
