/*
 * Tests ISO 6709 position parsing and DecodeMovie on QuickTime-style files built from ISO box
 * helpers. DecodeMovie reads the file through one Reader and fills a MovieParts with separate
 * result lists for header fields, key-based metadata and tracks, a parsed Position, and a
 * BlockList of embedded data such as XMP. The phone test checks values derived from header and
 * track fields; the last test feeds boxes whose sizes and counts overrun their parents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "formats/movie.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;
using test::IsoBox;
using test::IsoFullBox;
using test::Text;

// Turns the first Count items into "name=value" in UTF-8 for plain string comparison.
std::vector<std::string> Rows(const TMakerResult& r) {
    std::vector<std::string> rows;
    for (int i = 0; i < r.Count; ++i)
        rows.push_back(Cp932ToUtf8(r.Items[static_cast<size_t>(i)].Name) + "=" +
                       Cp932ToUtf8(r.Items[static_cast<size_t>(i)].Info));
    return rows;
}

TEST(Movie, Iso6709Positions) {
    struct Case {
        const char* text;
        bool ok;
        double latitude, longitude;
        bool hasHeight;
        double height;
    } cases[] = {
        {"+35.6812+139.7671+012.500/", true, 35.6812, 139.7671, true, 12.5},
        {"+35.6812+139.7671/", true, 35.6812, 139.7671, false, 0},
        {"-33.8688-070.6693/", true, -33.8688, -70.6693, false, 0},
        {"+3540.872+13946.026/", true, 35 + 40.872 / 60, 139 + 46.026 / 60, false, 0},  // degrees and minutes
        {"+354052.3-0734601.5-5.0/", true, 35 + 40 / 60.0 + 52.3 / 3600, -(73 + 46 / 60.0 + 1.5 / 3600), true, -5},
        {"35.6812+139.7671/", false, 0, 0, false, 0},   // no sign
        {"+95.0000+139.7671/", false, 0, 0, false, 0},  // beyond the pole
        {"+35.6812", false, 0, 0, false, 0},            // no longitude
        {"+3.6+139.7671/", false, 0, 0, false, 0},      // too few degree digits
        {"", false, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        MoviePosition p;
        // The return value and Present must agree in every case; for failing cases nothing else is
        // checked.
        EXPECT_EQ(ParseIso6709(c.text, p), c.ok) << c.text;
        EXPECT_EQ(p.Present, c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_NEAR(p.Latitude, c.latitude, 1e-9) << c.text;
        EXPECT_NEAR(p.Longitude, c.longitude, 1e-9) << c.text;
        EXPECT_EQ(p.HasHeight, c.hasHeight) << c.text;
        EXPECT_NEAR(p.Height, c.height, 1e-9) << c.text;
    }
}

// A movie header of version 1: 64-bit times and length.
std::string MovieHeaderV1(uint64_t created, uint32_t timeScale, uint64_t duration) {
    // Creation and modification times are both set to created, then come the time scale and the
    // 64-bit duration; the 80 zero bytes fill the rest of the header.
    Bytes b(false);
    b.U32(static_cast<uint32_t>(created >> 32)).U32(static_cast<uint32_t>(created));
    b.U32(static_cast<uint32_t>(created >> 32)).U32(static_cast<uint32_t>(created));
    b.U32(timeScale).U32(static_cast<uint32_t>(duration >> 32)).U32(static_cast<uint32_t>(duration)).Zeros(80);
    return IsoFullBox("mvhd", 1, 0, Text(b));
}

std::string UserText(std::string_view type, std::string_view text) {
    Bytes b(false);
    // The body is the text length, a fixed second 16-bit field, then the text.
    b.U16(static_cast<uint32_t>(text.size())).U16(0x55C4).Str(text);
    return IsoBox(type, Text(b));
}

std::string Keys(const std::vector<std::string>& keys) {
    Bytes b(false);
    b.U32(static_cast<uint32_t>(keys.size()));
    // Each key entry's size counts its own 4 bytes and the 4-byte "mdta" namespace, so 8 plus the
    // key length.
    for (const std::string& k : keys) b.U32(static_cast<uint32_t>(8 + k.size())).Str("mdta").Str(k);
    return IsoFullBox("keys", 0, 0, Text(b));
}

// An ilst item is a box named by the 1-based key index as four big-endian bytes, holding a data
// box with the value type, a zero field and the value.
std::string ListItem(uint32_t index, uint32_t type, std::string_view value) {
    Bytes head(false);
    head.U32(type).U32(0).Str(value);
    Bytes key(false);
    key.U32(index);
    return IsoBox(Text(key), IsoBox("data", Text(head)));
}

std::string VideoTrack() {
    Bytes hdlr(false), mdhd(false), entry(false), stsd(false), stts(false);
    hdlr.U32(0).Str("vide").Zeros(12).U8(0);
    // Time scale 30000 and duration 60060 give 2.002 s, shown as "00:02.00".
    mdhd.U32(0).U32(0).U32(30000).U32(60060).U16(0).U16(0);
    // The width 1920 and height 1080 follow the reserved and data-reference fields of the sample
    // entry.
    entry.Zeros(6).U16(1).Zeros(16).U16(1920).U16(1080).Zeros(50);
    stsd.U32(1).Str(IsoBox("hvc1", Text(entry)));
    // 60 samples of 1001 units each, so 60 frames in 60060/30000 s, that is 30000/1001, about
    // 29.97 fps.
    stts.U32(1).U32(60).U32(1001);
    const std::string stbl = IsoBox("stbl", IsoFullBox("stsd", 0, 0, Text(stsd)) + IsoFullBox("stts", 0, 0, Text(stts)));
    return IsoBox("trak", IsoBox("mdia", IsoFullBox("hdlr", 0, 0, Text(hdlr)) + IsoFullBox("mdhd", 0, 0, Text(mdhd)) +
                                             IsoBox("minf", stbl)));
}

TEST(Movie, PhoneMovie) {
    // 2026-12-13 10:00:00 on the movie clock; a length of 5 000 000 000 s in 1/1000 s units.
    const uint64_t created = 2082844800ull + 1797156000ull;
    // The mdta handler marks the metadata as key-based; item indices 1 to 3 name the three keys in
    // order.
    const std::string meta = IsoBox("hdlr", std::string(8, '\0') + "mdta" + std::string(13, '\0')) +
                             Keys({"com.apple.quicktime.make", "com.apple.quicktime.location.ISO6709",
                                   "com.android.capture.fps"}) +
                             IsoBox("ilst", ListItem(1, 1, "Apple") + ListItem(2, 1, "+35.0000+135.0000/") +
                                                ListItem(3, 23, std::string("\x42\xF0\0\0", 4)) +
                                                ListItem(9, 1, "no such key"));
    // Minutes are not folded into hours: 5 000 000 000 000 units at 1000 per second give 83333333
    // min 20 s.
    const std::string moov = MovieHeaderV1(created, 1000, 5000000000000ull) +
                             IsoBox("udta", UserText("\xA9xyz", "+35.6812+139.7671/") + UserText("\xA9mod", "Pixel 9")) +
                             IsoBox("meta", meta) + VideoTrack();
    const std::string file = IsoBox("ftyp", "qt  \0\0\0\0qt  ") + IsoBox("moov", moov);
    Reader f(test::ToBytes(file));
    auto parts = std::make_unique<MovieParts>();
    BlockList blocks;
    DecodeMovie(f, *parts, blocks);
    // Both times show the same moment because MovieHeaderV1 writes created into both fields.
    EXPECT_EQ(Rows(parts->Header), (std::vector<std::string>{"撮影日時=2026/12/13 10:00:00", "更新日時=2026/12/13 10:00:00",
                                                             "長さ=83333333:20.00(秒)", "位置情報=+35.6812+139.7671/",
                                                             "機種名=Pixel 9"}));
    EXPECT_EQ(Rows(parts->Metadata),
              (std::vector<std::string>{"com.apple.quicktime.make=Apple",
                                        "com.apple.quicktime.location.ISO6709=+35.0000+135.0000/",
                                        "com.android.capture.fps=120", "....=no such key"}));
    EXPECT_EQ(Rows(parts->Tracks), (std::vector<std::string>{"トラック1 種類=映像", "トラック1 形式=hvc1",
                                                             "トラック1 長さ=00:02.00(秒)", "トラック1 画像サイズ=1920 x 1080",
                                                             "トラック1 フレームレート=29.97fps"}));
    // The user-data position comes first.
    ASSERT_TRUE(parts->Position.Present);
    // The position comes from the udta text at 35.6812, not the metadata value at 35.0.
    EXPECT_NEAR(parts->Position.Latitude, 35.6812, 1e-9);
}

TEST(Movie, BoxesStayInsideTheirParents) {
    // A track whose media box claims more than the track holds, a key list
    // with a huge count and a key longer than its box, and an XMP box.
    Bytes keys(false);
    // A count of 0xFFFFFFFF with one entry whose size of 200 runs far beyond the box.
    keys.U32(0xFFFFFFFF).U32(200).Str("mdta").Str("short");
    // The track holds a header claiming 0x1000 bytes of mdia, but only four bytes follow it.
    const std::string moov = IsoBox("trak", std::string("\0\0\x10\0mdia", 8) + "junk") +
                             IsoBox("meta", IsoFullBox("keys", 0, 0, Text(keys)) + IsoBox("ilst", ListItem(1, 1, "x")));
    const std::string xmp = "<x:xmpmeta/>";
    // With this 16-byte id, the body of the uuid box after it is reported as an XMP block.
    const std::string uuid = std::string("\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC", 16);
    const std::string file = IsoBox("moov", moov) + IsoBox("uuid", uuid + xmp);
    Reader f(test::ToBytes(file));
    auto parts = std::make_unique<MovieParts>();
    BlockList blocks;
    DecodeMovie(f, *parts, blocks);
    // The oversized key is not taken, so item 1 falls back to the "...." name.
    EXPECT_EQ(Rows(parts->Metadata), (std::vector<std::string>{"....=x"}));
    // The track row still appears, but with an empty type, since the overrunning mdia box is not
    // read.
    EXPECT_EQ(Rows(parts->Tracks), (std::vector<std::string>{"トラック1 種類="}));
    const EmbeddedBlock* block = blocks.Find(BlockKind::Xmp);
    ASSERT_NE(block, nullptr);
    // The uuid box is last in the file, so its XMP ends at the end of the file.
    EXPECT_EQ(block->Position, static_cast<int64_t>(file.size() - xmp.size()));
    EXPECT_EQ(block->Length, static_cast<int64_t>(xmp.size()));
}

}  // namespace
}  // namespace varnel
