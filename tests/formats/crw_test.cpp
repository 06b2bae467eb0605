/*
 * Checks the decoding of CRW raw files built in memory: a 26-byte header, then a root heap made of
 * the records' data, a table of a 16-bit count and 10-byte entries, and the table's offset in the
 * heap's last four bytes. Decode runs DecodeCrw on the bytes and flattens each item into "name =
 * info" in UTF-8, keeping the width, height and rotation it writes back. The tests cover the text
 * given for each record kind, both byte orders, the signature check, sub-heaps walked in place,
 * settings arrays handed to a callback, and the choice of preview. They also bound the items and
 * text size on damaged or self-referring heaps. The last tests run the full analysis, which lists
 * the rows and takes the embedded JPEG as the thumbnail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/text.h"
#include "core/vocabulary.h"
#include "formats/crw.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

// GCC 12 warns about the clean-up path of the case tables' vectors, which
// are all initialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace varnel {
namespace {

using test::Bytes;

// These flags are handed to Bytes to pick the byte order of every value written.
constexpr bool kIntel = true;
constexpr bool kMotorola = false;
// 2 bytes of byte order, a 4-byte header length, an 8-byte signature, a 4-byte word and 8 zero
// bytes. The root heap therefore starts at 26, and positions in the file are 26 plus the offset
// inside the heap.
constexpr int64_t kHeaderLength = 26;

// One record of a heap: its data is laid out in the heap, or held in the
// record itself when the tag carries the in-record flag (8 bytes).  `size`
// and `offset` replace what the table says, to point anywhere.
struct Rec {
    // A tag of 0x4000 or above marks data held in the record itself. Below that, the data lies in
    // the heap and the entry holds its size and offset.
    uint16_t Tag;
    std::vector<uint8_t> Data;
    std::optional<uint32_t> Size = std::nullopt;
    // The offset is counted from the start of the heap that holds the table, as the builder
    // records it.
    std::optional<uint32_t> Offset = std::nullopt;
};

// A heap: the records' data from its start, the table, the table offset.
std::vector<uint8_t> Heap(bool intel, const std::vector<Rec>& records) {
    Bytes b(intel);
    // This holds one offset per record, in table order. In-record tags also get one, but it is
    // never written.
    std::vector<uint32_t> offsets;
    for (const Rec& r : records) {
        offsets.push_back(static_cast<uint32_t>(b.Size()));
        // Only heap-held data takes space before the table.
        if (r.Tag < 0x4000) b.Append(r.Data);
    }
    const uint32_t table = static_cast<uint32_t>(b.Size());
    // The count is written as 16 bits, so more than 65535 records cannot be expressed.
    b.U16(static_cast<uint32_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        const Rec& r = records[i];
        b.U16(r.Tag);
        if (r.Tag >= 0x4000) {
            std::vector<uint8_t> data = r.Data;
            // In-record data is padded or cut to 8 bytes, so every table entry is exactly 10
            // bytes.
            data.resize(8);
            b.Append(data);
        } else {
            b.U32(r.Size.value_or(static_cast<uint32_t>(r.Data.size())));
            b.U32(r.Offset.value_or(offsets[i]));
        }
    }
    // The heap ends with the table's position, so a reader finds the table from the heap's last
    // four bytes.
    b.U32(table);
    return b.Data();
}

// A CRW file: the 26-byte header and the root heap.
std::vector<uint8_t> CrwFile(bool intel, const std::vector<Rec>& records, std::string_view signature = "HEAPCCDR") {
    Bytes b(intel);
    // The header length written here is 26, matching where the root heap is appended. The word
    // after the signature and the eight zero bytes are fixed.
    b.Str(intel ? "II" : "MM").U32(kHeaderLength).Str(signature).U32(0x00010002).Zeros(8);
    b.Append(Heap(intel, records));
    return b.Data();
}

// Each value is written as 16 bits in the chosen order.
std::vector<uint8_t> Words(bool intel, std::initializer_list<uint32_t> values) {
    Bytes b(intel);
    for (uint32_t v : values) b.U16(v);
    return b.Data();
}

std::vector<uint8_t> Longs(bool intel, std::initializer_list<uint32_t> values) {
    Bytes b(intel);
    for (uint32_t v : values) b.U32(v);
    return b.Data();
}

// A text record's data: the text and its NUL.
std::vector<uint8_t> Text(std::string_view s) {
    std::vector<uint8_t> data(s.begin(), s.end());
    data.push_back(0);
    return data;
}

// Bytes as they are, no NUL.
std::vector<uint8_t> Blob(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Words at a given byte offset of a record's data, zeros before them.
std::vector<uint8_t> WordsAt(bool intel, size_t at, std::initializer_list<uint32_t> values) {
    std::vector<uint8_t> data(at, 0);
    const std::vector<uint8_t> words = Words(intel, values);
    data.insert(data.end(), words.begin(), words.end());
    return data;
}

struct Decoded {
    TMakerResult Result;
    // These start at -1 so a test can tell whether DecodeCrw wrote them at all.
    int32_t Width = -1, Height = -1, Rotation = -1;
    std::vector<std::string> Items;
};

// With no settings decoder, the settings arrays give no items, as the last part of the settings
// test shows.
Decoded Decode(const std::vector<uint8_t>& file, SettingsArrayDecoder settings = nullptr) {
    Decoded d;
    // The decoder reads from a copy, so the file vector stays as built.
    Reader f{std::vector<uint8_t>(file)};
    DecodeCrw(f, 0, d.Width, d.Height, d.Rotation, d.Result, settings);
    for (int i = 0; i < d.Result.Count; ++i) {
        const TIFDItem& item = d.Result.Items[static_cast<size_t>(i)];
        d.Items.push_back(Cp932ToUtf8(item.Name) + " = " + Cp932ToUtf8(item.Info));
    }
    return d;
}

// Each case is the only record of the root heap. The focal length lies in the record: its first
// word 0 is the type, and a type of 1 gives "--". The second word, 0x23, is 35mm. An odd byte size
// becomes a word count rounded half to even: 5/2 = 2.5 and 3/2 = 1.5 both give 2. The bulk-data
// offset 4974 is shown plus the 26-byte header, as 5000.
TEST(CrwRecords, EachKindAndTagGivesItsText) {
    struct Case {
        const char* what;
        Rec record;
        std::string item;
    };
    // The raw-bytes and other-kind cases print their size in hex, 0E82 and 12345, with no data
    // read. White balance divides by the second word for red and the third for blue: 2/4 = 0.5 and
    // 2/8 = 0.25. Colour balance gives 2/4 for red and 3/2 = 1.5 for blue. The capture time counts
    // seconds from 1970.
    const Case cases[] = {
        {"focal length in the record", {0x5029, {0x00, 0x00, 0x23, 0x00, 0, 0, 0, 0}}, "レンズ焦点距離 = 35.0(mm)"},
        {"focal length of another type", {0x5029, {0x01, 0x00, 0x23, 0x00, 0, 0, 0, 0}}, "レンズ焦点距離 = --"},
        {"single shots", {0x100A, Words(kIntel, {0})}, "撮影モード = シングル撮影"},
        {"continuous shots", {0x100A, Words(kIntel, {1})}, "撮影モード = 連続撮影"},
        {"another shooting mode", {0x100A, Words(kIntel, {7})}, "撮影モード = 7"},
        {"base ISO", {0x101C, Words(kIntel, {100, 9})}, "標準ISO感度 = 100"},
        {"ISO", {0x1028, Words(kIntel, {200, 100})}, "ISO感度 = 200"},
        {"sensor size", {0x1031, Words(kIntel, {0, 3152, 2068, 1})}, "CCD画像サイズ = 3152×2068"},
        {"other words", {0x1093, Words(kIntel, {18, 0, 65535})}, "Unknown(1093) = 18,0,65535"},
        {"odd size rounds half to even (5 bytes: 2 words)", {0x1093, Words(kIntel, {1, 2, 3}), 5u},
         "Unknown(1093) = 1,2"},
        {"odd size rounds half to even (3 bytes: 2 words)", {0x1093, Words(kIntel, {1, 2, 3}), 3u},
         "Unknown(1093) = 1,2"},
        {"other 32-bit values show their low 16 bits", {0x1835, Longs(kIntel, {0x00010002, 7})},
         "Unknown(1835) = 2,7"},
        {"text", {0x0805, Text(std::string_view("owner's text\0tail", 17))}, "Unknown(0805) = owner's text"},
        {"maker and model", {0x080A, Text(std::string_view("Canon\0Canon EOS 10D\0", 20))},
         "カメラ機種 = Canon EOS 10D"},
        {"firmware", {0x080B, Text(std::string_view("Firmware 1.0\0", 13))}, "ファームウェア = Firmware 1.0"},
        {"bulk data", {0x2005, Blob(""), 1000u, 4974u}, "CCDRAW実画像 = 1000Bytes(offset:5000)"},
        {"raw bytes", {0x0036, Blob(""), 0x0E82u, 0u}, "Unknown(0036) = 0E82"},
        {"another kind", {0x3801, Blob(""), 0x12345u, 0u}, "Unknown(3801) = 12345"},
        {"white balance table", {0x0032, WordsAt(kIntel, 72, {2, 4, 8, 2})}, "Unknown(0032) = Red:0.5 Blue:0.25  "},
        {"colour balance", {0x102C, WordsAt(kIntel, 100, {4, 2, 3, 2})}, "Unknown(102C) = Red:0.5 Blue:1.5  "},
        {"capture time", {0x180E, Longs(kIntel, {1000000000, 0, 0})}, "撮影日時 = 2001:09:09 01:46:40"},
    };
    for (const Case& c : cases) {
        Decoded d = Decode(CrwFile(kIntel, {c.record}));
        EXPECT_EQ(d.Items, std::vector<std::string>{c.item}) << c.what;
    }
}

// A record's text goes empty when a division by zero would be needed, or when the data lies past
// the file, but the record keeps its place in the item list.
TEST(CrwRecords, ZeroDivisorEmptiesThatTextAndTheWalkGoesOn) {
    // Either quotient of either record with a zero divisor: that text is
    // empty, every other record is still listed.
    struct Case {
        const char* what;
        Rec record;
    };
    const Case cases[] = {
        {"white balance, red divisor", {0x0032, WordsAt(kIntel, 72, {2, 0, 8, 2})}},
        {"white balance, blue divisor", {0x0032, WordsAt(kIntel, 72, {2, 4, 0, 2})}},
        {"colour balance, red divisor", {0x102C, WordsAt(kIntel, 100, {0, 2, 3, 2})}},
        {"colour balance, blue divisor", {0x102C, WordsAt(kIntel, 100, {4, 2, 3, 0})}},
        {"record beyond the file", {0x102C, Blob(""), 8u, 100000u}},
    };
    for (const Case& c : cases) {
        // The bad record sits between two good ones, so the test shows that both before and after
        // it are still decoded.
        Decoded d = Decode(CrwFile(kIntel, {{0x101C, Words(kIntel, {100})}, c.record, {0x100A, Words(kIntel, {1})}}));
        ASSERT_EQ(d.Items.size(), 3u) << c.what;
        EXPECT_EQ(d.Items[0], "標準ISO感度 = 100") << c.what;
        EXPECT_EQ(Cp932ToUtf8(d.Result.Items[1].Info), "") << c.what;
        EXPECT_EQ(d.Items[2], "撮影モード = 連続撮影") << c.what;
    }
}

// The image-info record holds 32-bit values: width, height, a third value, then the rotation.
// Seven values report the rotation in the text and write it out. Four are too few, so Rotation
// keeps -1. Five values with rotation 0 write 0 and add no suffix.
TEST(CrwRecords, ImageInfoGivesSizeAndRotation) {
    Decoded seven = Decode(CrwFile(kIntel, {{0x1810, Longs(kIntel, {3072, 2048, 0x3F800000, 90, 8, 24, 0x101})}}));
    EXPECT_EQ(seven.Items, std::vector<std::string>{"画像サイズ = 3072×2048 (90度回転)"});
    EXPECT_EQ(seven.Width, 3072);
    EXPECT_EQ(seven.Height, 2048);
    EXPECT_EQ(seven.Rotation, 90);

    Decoded four = Decode(CrwFile(kIntel, {{0x1810, Longs(kIntel, {3072, 2048, 0x3F800000, 90})}}));
    EXPECT_EQ(four.Items, std::vector<std::string>{"画像サイズ = 3072×2048"});
    EXPECT_EQ(four.Rotation, -1);  // untouched

    Decoded upright = Decode(CrwFile(kIntel, {{0x1810, Longs(kIntel, {640, 480, 0, 0, 8})}}));
    EXPECT_EQ(upright.Items, std::vector<std::string>{"画像サイズ = 640×480"});
    EXPECT_EQ(upright.Rotation, 0);
}

// The item tag is not the raw record tag: 0x5029 becomes 0x221029 and 0x180E becomes 0x91F002. The
// 4-byte focal-length data is padded to 8 by Heap.
TEST(CrwRecords, ItemTagsCarryTheRecordTag) {
    Decoded d = Decode(CrwFile(kIntel, {{0x5029, {0, 0, 0x23, 0}}, {0x180E, Longs(kIntel, {0})}}));
    ASSERT_EQ(d.Result.Count, 2);
    EXPECT_EQ(d.Result.Items[0].Tag, 0x221029);
    EXPECT_EQ(d.Result.Items[1].Tag, 0x91F002);
    // A capture time of 0 seconds prints as the 1970 epoch.
    EXPECT_EQ(d.Items[1], "撮影日時 = 1970:01:01 00:00:00");
}

// The records are rebuilt for each order, so the same numbers land in the file as little- or
// big-endian bytes, and the texts must match.
TEST(CrwHeader, BothByteOrdersReadAlike) {
    auto records = [](bool intel) {
        return std::vector<Rec>{{0x100A, Words(intel, {1})},
                                {0x1810, Longs(intel, {3072, 2048, 0, 180, 0})},
                                {0x5029, Words(intel, {0, 50, 0, 0})},
                                {0x0816, Text(std::string_view("IMG.CRW\0", 8))}};
    };
    Decoded intel = Decode(CrwFile(kIntel, records(kIntel)));
    Decoded motorola = Decode(CrwFile(kMotorola, records(kMotorola)));
    const std::vector<std::string> expected{"撮影モード = 連続撮影", "画像サイズ = 3072×2048 (180度回転)",
                                            "レンズ焦点距離 = 50.0(mm)", "画像ファイル名 = IMG.CRW"};
    EXPECT_EQ(intel.Items, expected);
    EXPECT_EQ(motorola.Items, expected);
}

// With a foreign signature nothing is listed, and the width, height and rotation keep the caller's
// -1.
TEST(CrwHeader, WrongSignatureGivesNothingAndKeepsTheOutputs) {
    Decoded d = Decode(CrwFile(kIntel, {{0x100A, Words(kIntel, {1})}}, "HEAPJPGM"));
    EXPECT_EQ(d.Result.Count, 0);
    EXPECT_EQ(d.Width, -1);
    EXPECT_EQ(d.Height, -1);
    EXPECT_EQ(d.Rotation, -1);
}

// The two sub-heap tags 0x300A and 0x2804 are entered where they occur. Their records are listed
// between their outer neighbours in table order, with no row for the sub-heap record itself.
TEST(CrwHeaps, SubHeapRecordsFollowInPlaceWithoutAnItemOfTheirOwn) {
    const std::vector<uint8_t> inner = Heap(kIntel, {{0x101C, Words(kIntel, {100})}, {0x0810, Text("me")}});
    const std::vector<uint8_t> middle = Heap(kIntel, {{0x2804, inner}, {0x1028, Words(kIntel, {400})}});
    Decoded d = Decode(CrwFile(kIntel, {{0x100A, Words(kIntel, {0})}, {0x300A, middle}, {0x100A, Words(kIntel, {1})}}));
    EXPECT_EQ(d.Items, (std::vector<std::string>{"撮影モード = シングル撮影", "標準ISO感度 = 100", "所有者 = me",
                                                 "ISO感度 = 400", "撮影モード = 連続撮影"}));
}

// Records every settings array handed to the decoder.
struct SettingsCall {
    int32_t Count, Key, Position;
};
// This is shared across tests, so each test that uses it clears it first.
std::vector<SettingsCall> gSettingsCalls;

void RecordSettings(Reader&, bool, TMakerResult& result, int32_t count, int32_t key, int32_t position) {
    gSettingsCalls.push_back({count, key, position});
    // The item's text is the key, so the item list shows when each array reached the decoder.
    AddItem(result, "settings", std::to_string(key), key);
}

// Each array's first word is its byte length: 66 bytes gives 33 words, and 92 bytes gives 46. The
// position is the array's offset in the file, 26 and then 26 + 66. The keys 0x80004 and 0x80001
// print as 524292 and 524289 in the items.
TEST(CrwHeaps, SettingsArraysGoToTheDecoderHandedIn) {
    gSettingsCalls.clear();
    std::vector<uint8_t> shot = Words(kIntel, {66, 0, 160});
    shot.resize(66);
    std::vector<uint8_t> camera = Words(kIntel, {92, 0, 0});
    camera.resize(92);
    Decoded d = Decode(CrwFile(kIntel, {{0x102A, shot}, {0x102D, camera}, {0x100A, Words(kIntel, {0})}}),
                       RecordSettings);
    ASSERT_EQ(gSettingsCalls.size(), 2u);
    EXPECT_EQ(gSettingsCalls[0].Count, 33);
    EXPECT_EQ(gSettingsCalls[0].Key, 0x80004);
    EXPECT_EQ(gSettingsCalls[0].Position, kHeaderLength);
    EXPECT_EQ(gSettingsCalls[1].Count, 46);
    EXPECT_EQ(gSettingsCalls[1].Key, 0x80001);
    EXPECT_EQ(gSettingsCalls[1].Position, kHeaderLength + 66);
    // The arrays give only what the decoder adds.
    EXPECT_EQ(d.Items, (std::vector<std::string>{"settings = 524292", "settings = 524289", "撮影モード = シングル撮影"}));

    Decoded without = Decode(CrwFile(kIntel, {{0x102A, shot}, {0x100A, Words(kIntel, {0})}}));
    EXPECT_EQ(without.Items, std::vector<std::string>{"撮影モード = シングル撮影"});
}

// Record data follows at 26: 5 bytes, then 3, then 11. The preview is the last of the image
// records, at 26 + 5 + 3 = 34 with 11 bytes.
TEST(CrwHeaps, LastEmbeddedJpegIsThePreview) {
    const std::vector<uint8_t> big = Blob("big picture"), small = Blob("small");
    Decoded d = Decode(CrwFile(kIntel, {{0x2008, small}, {0x2005, Blob("raw")}, {0x2007, big}}));
    EXPECT_EQ(d.Result.PreviewPos, kHeaderLength + 5 + 3);
    EXPECT_EQ(d.Result.PreviewLength, 11);
    EXPECT_EQ(d.Items[2], "同時記録JPEG画像 = 11Bytes(offset:34)");

    // A size beyond the file is cut to the bytes the file holds.
    Decoded cut = Decode(CrwFile(kIntel, {{0x2008, small, 0xFFFFFFF0u}}));
    // An offset of 0 and size 0xFFFFFFF0 are cut to the heap's remaining bytes: 5 of data, 2 of
    // count, one 10-byte entry and 4 of table offset, 21 in all.
    EXPECT_EQ(cut.Result.PreviewPos, kHeaderLength);
    EXPECT_EQ(cut.Result.PreviewLength, 5 + 2 + 10 + 4);
}

// Each case only bounds the output: a maximum number of items, and total text of at most 8 bytes
// per file byte plus 4096. The exact rows are not fixed.
TEST(CrwHeaps, DamagedHeapsEndWithTheRecordsSoFar) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        size_t maxItems;
    };
    std::vector<Case> cases;

    std::vector<uint8_t> tableOutside = CrwFile(kIntel, {{0x100A, Words(kIntel, {1})}});
    tableOutside.resize(tableOutside.size() - 4);
    // The last four bytes, the table offset, are replaced by one pointing far past the file.
    for (uint8_t byte : Longs(kIntel, {0xFFFFFFF0})) tableOutside.push_back(byte);
    cases.push_back({"table beyond the file", tableOutside, 0});

    std::vector<uint8_t> countTooLarge = CrwFile(kIntel, {{0x100A, Words(kIntel, {1})}});
    // The count sits after the 2 bytes of record data, at 26 + 2 and 26 + 3.
    countTooLarge[kHeaderLength + 2] = 0xFF;  // the count: 0xFF01 records
    countTooLarge[kHeaderLength + 3] = 0xFF;
    cases.push_back({"count beyond the table", countTooLarge, 101});

    // A sub-heap that is its own heap: offset 0, the heap's whole length.
    const std::vector<uint8_t> probe = CrwFile(kIntel, {{0x100A, Words(kIntel, {1})}, {0x300A, {}, 0u, 0u}});
    const uint32_t rootLength = static_cast<uint32_t>(probe.size() - kHeaderLength);
    cases.push_back({"heap inside itself",
                     CrwFile(kIntel, {{0x100A, Words(kIntel, {1})}, {0x300A, {}, rootLength, 0u}}), 1});

    // Sub-heaps nested two thousand deep.
    std::vector<uint8_t> nested = Heap(kIntel, {{0x100A, Words(kIntel, {1})}});
    // Each level wraps the one before next to a shooting-mode record, making 2000 levels of
    // sub-heaps.
    for (int i = 0; i < 2000; ++i) nested = Heap(kIntel, {{0x100A, Words(kIntel, {0})}, {0x300A, nested}});
    cases.push_back({"endless nesting", CrwFile(kIntel, {{0x300A, nested}}), 101});

    // Three records claim 0xFFFFFFFF bytes, and the text has no NUL before the heap's data ends.
    cases.push_back({"sizes beyond the file",
                     CrwFile(kIntel, {{0x1093, Words(kIntel, {1, 2}), 0xFFFFFFFFu},
                                      {0x1835, Longs(kIntel, {1}), 0xFFFFFFFFu},
                                      {0x300A, {}, 0xFFFFFFFFu, 0xFFFFFF00u},
                                      {0x0805, {'n', 'o', ' ', 'N', 'U', 'L'}}}),
                     3});
    std::vector<uint8_t> headerOnly = CrwFile(kIntel, {});
    headerOnly.resize(kHeaderLength);
    cases.push_back({"header only", headerOnly, 101});
    std::vector<uint8_t> cutInTable = CrwFile(kIntel, {{0x100A, Words(kIntel, {1})}, {0x101C, Words(kIntel, {1})}});
    // Cutting 12 bytes drops the 4-byte table offset and 8 bytes of the last 10-byte entry.
    cutInTable.resize(cutInTable.size() - 12);
    cases.push_back({"file cut inside the table", cutInTable, 101});

    for (const Case& c : cases) {
        Decoded d = Decode(c.file);
        EXPECT_LE(d.Items.size(), c.maxItems) << c.what;
        int64_t textBytes = 0;
        for (const std::string& item : d.Items) textBytes += static_cast<int64_t>(item.size());
        // The bound scales with the file, so no damaged layout can make the text grow without
        // limit.
        EXPECT_LE(textBytes, 8 * static_cast<int64_t>(c.file.size()) + 4096) << c.what;
    }
}

// Each level's second record has offset 0 and the size of the level below, so it points at the
// same bytes as the first.
TEST(CrwHeaps, HeapsSharingTheirRecordsAreVisitedAtMostOncePerRecordOfTheFile) {
    // Each heap holds the heap below it twice: walked naively, the settings
    // array at the bottom would come 2^9 times.
    gSettingsCalls.clear();
    std::vector<uint8_t> heap = Heap(kIntel, {{0x102A, Words(kIntel, {2, 0})}});
    for (int level = 0; level < 9; ++level) {
        const uint32_t below = static_cast<uint32_t>(heap.size());
        // The heap below is placed first, at offset 0, so the copy's size and offset cover exactly
        // that heap.
        heap = Heap(kIntel, {{0x300A, heap}, {0x300A, {}, below, 0u}});
    }
    const std::vector<uint8_t> file = CrwFile(kIntel, {{0x300A, heap}});
    Decode(file, RecordSettings);
    EXPECT_GE(gSettingsCalls.size(), 1u);
    // A file of n bytes holds fewer than n / 10 table entries, since each entry is 10 bytes. The
    // bound therefore allows at most one call per record actually present.
    EXPECT_LE(gSettingsCalls.size(), file.size() / 10 + 1);
}

// Tags without a label print as "Unknown(XXXX)", four upper-case hex digits.
TEST(CrwText, LabelsAndDates) {
    const std::vector<std::pair<uint32_t, std::string>> labels{
        {0x080A, "カメラ機種"},         {0x080B, "ファームウェア"},       {0x080D, "ROM制御モード"},
        {0x0810, "所有者"},             {0x0815, "イメージの種類"},       {0x0816, "画像ファイル名"},
        {0x0817, "サムネイルファイル名"}, {0x100A, "撮影モード"},           {0x101C, "標準ISO感度"},
        {0x1028, "ISO感度"},            {0x1029, "レンズ焦点距離"},       {0x1031, "CCD画像サイズ"},
        {0x180E, "撮影日時"},           {0x1810, "画像サイズ"},           {0x2005, "CCDRAW実画像"},
        {0x2007, "同時記録JPEG画像"},   {0x2008, "サムネイルJPEG画像"},   {0x0805, "Unknown(0805)"},
        {0x300A, "Unknown(300A)"},      {0x0000, "Unknown(0000)"},
    };
    for (const auto& [tag, label] : labels) EXPECT_EQ(Cp932ToUtf8(CrwRecordLabel(tag)), label) << tag;
    {
        // The extended vocabulary names more records and leaves the others.
        const ExtendedVocabularyScope extended(true);
        const std::vector<std::pair<uint32_t, std::string>> more{
            {0x080A, "カメラ機種"}, {0x0805, "コメント"}, {0x1834, "機種ID"},
            {0x183B, "シリアル番号の形式"}, {0x180B, "Unknown(180B)"}, {0x300A, "Unknown(300A)"},
        };
        for (const auto& [tag, label] : more) EXPECT_EQ(Cp932ToUtf8(CrwRecordLabel(tag)), label) << tag;
    }

    // 951782400 checks the leap day in 2000, and 0xFFFFFFFF the largest unsigned count of seconds.
    const std::vector<std::pair<uint32_t, std::string>> dates{
        {0, "1970:01:01 00:00:00"},          {1000000000, "2001:09:09 01:46:40"},
        {951782400, "2000:02:29 00:00:00"},  {1068485966, "2003:11:10 17:39:26"},
        {0xFFFFFFFF, "2106:02:07 06:28:15"},
    };
    for (const auto& [seconds, text] : dates) EXPECT_EQ(UnixDateTimeText(seconds), text) << seconds;
}

TEST(CrwText, CStringStopsAtNulOrTheEnd) {
    Reader f(std::vector<uint8_t>{'a', 'b', 0, 'c', 'd'});
    EXPECT_EQ(ReadCString(f), "ab");
    // The NUL is consumed, so the next read starts at 'c'.
    EXPECT_EQ(f.Position(), 3);
    EXPECT_EQ(ReadCString(f), "cd");
    EXPECT_TRUE(f.AtEnd());
    // At the end of the data, the result is an empty string.
    EXPECT_EQ(ReadCString(f), "");
}

// --- The analysis of a .crw file ---

using test::AnalyseBytes;
using test::Listing;
using test::Row3;
using test::Rows;

std::vector<uint8_t> CameraSettings() {
    // Index 2 is the self-timer (0: off); the array's first word is its size.
    std::vector<uint8_t> data = Words(kIntel, {8, 0, 0, 0});
    return data;
}

// Row kinds here are 3 for the section, 1 for labelled items and 4 for unknown records. The
// camera-settings record is listed as a hex dump of its words, then by its decoded self-timer row.
// The JPEG record sits after 2 bytes of mode, 5 of "note" with its NUL and 8 of settings, at 26 +
// 15 = 41.
TEST(CrwAnalysis, ListsKeyItemsAndUnknownOnesAsPlainRows) {
    const std::vector<uint8_t> jpeg = test::Jpeg({{0xFFE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)}});
    const std::vector<uint8_t> file = CrwFile(
        kIntel, {{0x100A, Words(kIntel, {1})}, {0x0805, Text("note")}, {0x102D, CameraSettings()}, {0x2008, jpeg}});

    AnalysisResult r = AnalyseBytes("picture.CRW", file);
    const Rows rows = Listing(r);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], (Row3{3, "▼Canon CRW 情報", ""}));
    EXPECT_EQ(rows[1], (Row3{1, "撮影モード", "連続撮影"}));
    EXPECT_EQ(rows[2], (Row3{4, "Unknown(0805)", "note"}));
    EXPECT_EQ(rows[3], (Row3{4, "Unknown (0001)", "0008 0000 0000 0000 "}));
    EXPECT_EQ(rows[4], (Row3{1, "セルフタイマ", "オフ"}));
    EXPECT_EQ(rows.back(), (Row3{1, "サムネイルJPEG画像", std::to_string(jpeg.size()) + "Bytes(offset:" +
                                                             std::to_string(kHeaderLength + 2 + 5 + 8) + ")"}));

    // The embedded JPEG is the thumbnail, byte for byte.
    EXPECT_EQ(r.ThumbJpeg, jpeg);
    EXPECT_EQ(r.ThumbOffset, kHeaderLength + 2 + 5 + 8);
    EXPECT_EQ(r.ThumbLength, static_cast<int64_t>(jpeg.size()));
    EXPECT_TRUE(r.SaveEnabled);
    // The thumbnail bytes must match the file at the reported offset.
    EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.end(), file.begin() + r.ThumbOffset));

    ViewOptions abridged;
    abridged.Abridged = true;
    const Rows shortRows = Listing(AnalyseBytes("picture.crw", file, abridged));
    for (const Row3& row : shortRows) EXPECT_EQ(std::get<1>(row).find("Unknown"), std::string::npos);
    // The abridged view leaves out both "Unknown" rows and keeps the rest.
    EXPECT_EQ(shortRows.size(), rows.size() - 2);
}

// Without an image record there is no thumbnail, and saving stays off.
TEST(CrwAnalysis, NoJpegNoThumbnail) {
    AnalysisResult r = AnalyseBytes("plain.crw", CrwFile(kIntel, {{0x100A, Words(kIntel, {0})}}));
    EXPECT_EQ(Listing(r), (Rows{{3, "▼Canon CRW 情報", ""}, {1, "撮影モード", "シングル撮影"}}));
    EXPECT_TRUE(r.ThumbJpeg.empty());
    EXPECT_EQ(r.ThumbLength, 0);
    EXPECT_FALSE(r.SaveEnabled);
}

TEST(CrwCorpus, CanonRawListsItsHeaps) {
    const std::string dir = test::CorpusDir();
    // The test is skipped when the corpus directory is absent.
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = (std::filesystem::path(dir) / "CanonRaw.crw").string();
    AnalysisResult r = Analyse(request);
    // Checked by hand against another metadata reader.
    const Rows expected{
        {3, "▼Canon CRW 情報", ""},
        {1, "CCDRAW実画像", "22Bytes(offset:26)"},
        {1, "同時記録JPEG画像", "29Bytes(offset:48)"},
        {1, "画像サイズ", "3072×2048"},
        {1, "撮影モード", "シングル撮影"},
        {1, "撮影日時", "2003:11:10 17:39:26"},
        {1, "画像ファイル名", "CRW_1602.CRW"},
        {1, "サムネイルファイル名", "CRW_1602.THM"},
        {4, "Unknown(0805)", "EOS DIGITAL REBEL CMOS RAW"},
        {1, "イメージの種類", "CRW:EOS DIGITAL REBEL CMOS RAW"},
        {1, "所有者", "Phil Harvey"},
        {1, "カメラ機種", "Canon EOS DIGITAL REBEL"},
        {1, "標準ISO感度", "100"},
        {1, "ROM制御モード", "USA"},
        {1, "ファームウェア", "Firmware Version 1.1.1"},
        {1, "レンズ焦点距離", "24.0(mm)"},
        {1, "ホワイトバランス設定", "オート"},
        {1, "ドライブモード", "連続撮影"},
        {1, "レンズ焦点距離", "18-55(mm)"},
        {1, "CCD画像サイズ", "3152×2068"},
    };
    const Rows rows = Listing(r);
    // The expected rows must appear in this order but may have other rows between them. The index
    // moves on only when a row matches the next expected one.
    size_t next = 0;
    for (const Row3& row : rows)
        if (next < expected.size() && row == expected[next]) ++next;
    // When rows are missing, the message names the first expected row not found.
    EXPECT_EQ(next, expected.size()) << "missing or out of order from " << ::testing::PrintToString(expected[next]);

    // The JpgFromRaw record is the thumbnail (the sample holds dummy bytes).
    EXPECT_EQ(r.ThumbOffset, 48);
    EXPECT_EQ(r.ThumbLength, 29);
    EXPECT_EQ(std::string(r.ThumbJpeg.begin(), r.ThumbJpeg.end()), "<Dummy JpgFromRaw image data>");
    EXPECT_TRUE(r.SaveEnabled);
}

}  // namespace
}  // namespace varnel
