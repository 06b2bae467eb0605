// HP PhotoSmart notes: little-endian records of fixed fields after
// "IIII" and the layout number (read with the extended vocabulary).
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

// Items from this note carry keys built from this code, and RecogniseNote returns it for layouts 4
// and 6 when the extended vocabulary is on.
constexpr int32_t kHp = 51;

// A record of the layout with the fields the cases fill in.
std::string Record(uint8_t layout, std::initializer_list<std::pair<size_t, std::string>> fields) {
    // Six header bytes: the four-byte mark, the layout number and a NUL. The record is then padded
    // with zeros to 0x80 bytes, so any field a case leaves out reads as zero.
    std::string note = "IIII"s + static_cast<char>(layout) + '\0';
    note.resize(0x80, '\0');
    // Each field overwrites the zeros at its offset. Every case keeps its fields inside the 0x80
    // bytes, so the record length stays fixed.
    for (const auto& [at, bytes] : fields) note.replace(at, bytes.size(), bytes);
    return note;
}

std::vector<Item> Decode(const std::string& note) {
    TMakerResult r;
    DecodeHpNote(note, r);
    return Items(r);
}

TEST(Hp, Layouts) {
    // The s suffix keeps the trailing NUL, making a 20-byte field that ends at 0x28; the expected
    // row shows the date without it.
    const std::string date = "2007:05:01 10:22:28\0"s;
    struct Case {
        const char* label;
        std::string note;
        std::vector<std::pair<std::string, std::string>> rows;
    } cases[] = {
        {"M627",
         Record(4, {{0x0C, "\x1c\x00"s}, {0x10, "\xe8\x03\x00\x00"s}, {0x14, date}, {0x34, "\x64\x00"s},
                    {0x5C, "SERIAL NUMBER:CN12345678"}}),
         {{"開放F値", "F2.8"}, {"露出時間", "1/1000秒"}, {"撮影日時", "2007:05:01 10:22:28"}, {"ISO感度", "100"},
          {"シリアル番号", "CN12345678"}}},
        {"M425",
         Record(6, {{0x0C, "\x50\x00"s}, {0x10, "\x40\x42\x0f\x00"s}, {0x14, date}, {0x34, "\xc8\x00"s},
                    {0x58, "SERIAL NUMBER:CN87654321"}}),
         {{"F値", "F8.0"}, {"露出時間", "1.0秒"}, {"撮影日時", "2007:05:01 10:22:28"}, {"ISO感度", "200"},
          {"シリアル番号", "CN87654321"}}},
        {"serial without its prefix", Record(6, {{0x58, "CN87654321"}}),
         {{"F値", "F0.0"}, {"露出時間", "0秒"}, {"撮影日時", ""}, {"ISO感度", "0"}}},
        {"cut short", Record(4, {{0x0C, "\x1c\x00"s}}).substr(0, 0x14),
         {{"開放F値", "F2.8"}, {"露出時間", "0秒"}}},
        {"header only", "IIII\x04\0"s, {}},
    };
    // Layout 4 keeps the serial at 0x5C and names the aperture 開放F値, while layout 6 keeps it at
    // 0x58 and uses F値. Values are little-endian: exposure 1000 shows as 1/1000秒 and 1000000 as
    // 1.0秒. The serial row appears only when the "SERIAL NUMBER:" prefix is present. The prefix is
    // stripped from the text.
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> rows;
        // The rows are compared as one ordered list, so a missing, extra or reordered row fails
        // the case. The record cut at 0x14 lists only the aperture and exposure, because the date
        // starts there.
        for (const Item& item : Decode(c.note)) rows.emplace_back(item.Name, item.Info);
        EXPECT_EQ(rows, c.rows) << c.label;
    }
}

TEST(Hp, Header) {
    for (uint8_t layout : {4, 6}) {
        const std::string note = Record(layout, {});
        // The second argument turns on the extended vocabulary. Without it the same record is not
        // recognised.
        const Recognised on = RecogniseNote(note, true);
        EXPECT_EQ(on.Code, kHp);
        EXPECT_EQ(on.NoteText, note) << "the record is kept for its decoder";
        EXPECT_EQ(RecogniseNote(note, false).Code, 0);
    }
    // Layout 5 sits between the two known layouts but is still rejected.
    EXPECT_EQ(RecogniseNote(Record(5, {}), true).Code, 0) << "another layout";
    // Five bytes lack the NUL that completes the six-byte header.
    EXPECT_EQ(RecogniseNote("IIII\x04"s, true).Code, 0) << "shorter than the header";
}

TEST(Hp, NoteInAPicture) {
    const std::string note = Record(6, {{0x34, "\x64\x00"s}, {0x58, "SERIAL NUMBER:CN1"}});
    const std::vector<uint8_t> jpeg = JpegWithNote(true, "Hewlett-Packard", [&note](Bytes& t) { t.Str(note); });
    // Without the extended view the note produces no rows at all.
    EXPECT_TRUE(NoteRows(AnalyseBytes("hp.jpg", jpeg, ExtendedView(false))).empty());
    const Rows rows = Listing(AnalyseBytes("hp.jpg", jpeg, ExtendedView(true)));
    // The serial number is a key row, the others secondary.
    EXPECT_NE(std::find(rows.begin(), rows.end(), Row3{kKey, "シリアル番号", "CN1"}), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), Row3{kSecondary, "ISO感度", "100"}), rows.end());
}

}  // namespace
}  // namespace varnel
