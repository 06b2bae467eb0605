#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "formats/avi.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;
using ItemList = std::vector<std::pair<std::string, std::string>>;

using test::Text;

// One chunk: id, little-endian data size, data.
std::string Chunk(std::string_view id, const std::string& data) {
    Bytes b(true);
    b.Str(id).U32(static_cast<uint32_t>(data.size())).Str(data);
    return Text(b);
}

// A chunk header claiming `size` bytes, whatever follows.
std::string ChunkHeader(std::string_view id, uint32_t size) {
    Bytes b(true);
    b.Str(id).U32(size);
    return Text(b);
}

std::string List(std::string_view type, const std::string& chunks) { return Chunk("LIST", std::string(type) + chunks); }

// The RIFF file: header with the size of what follows the size field.
std::string Riff(const std::string& chunks, std::string_view form = "AVI ", std::string_view riff = "RIFF") {
    Bytes b(true);
    b.Str(riff).U32(static_cast<uint32_t>(4 + chunks.size())).Str(form).Str(chunks);
    return Text(b);
}

std::string MainHeader() {
    Bytes b(true);
    for (uint32_t v : {33366u, 0u, 0u, 0x10u, 233u, 0u, 2u, 0x80000000u, 320u, 240u, 0u, 0u, 0xFFFFFFFFu}) b.U32(v);
    return Chunk("avih", Text(b));
}

std::string StreamHeader(std::string_view type, const std::string& codec) {
    return Chunk("strh", std::string(type) + codec + std::string(48, '\0'));
}

Reader ReaderOf(const std::string& bytes) { return Reader(std::vector<uint8_t>(bytes.begin(), bytes.end())); }

TMakerResult Decode(const std::string& file) {
    Reader f = ReaderOf(file);
    TMakerResult r;
    r.ExifPos = 77;
    r.SubOffset = 5;
    DecodeAvi(f, false, 0, 0, r);
    return r;
}

ItemList Items(const TMakerResult& r) {
    ItemList out;
    for (int i = 0; i < r.Count; ++i)
        out.emplace_back(Cp932ToUtf8(r.Items[static_cast<size_t>(i)].Name),
                         Cp932ToUtf8(r.Items[static_cast<size_t>(i)].Info));
    return out;
}

const ItemList kMainItems{
    {"dwMicroSecPerFrame", "33366"}, {"dwMaxBytesPerSec", "0"}, {"dwReserved1", "0"},
    {"dwFlags", "16"},               {"dwTotalFrames", "233"},  {"dwInitialFrames", "0"},
    {"dwStreams", "2"},              {"dwSuggestedBufferSize", "-2147483648"},
    {"dwWidth", "320"},              {"dwHeight", "240"},       {"dwScale", "0"},
    {"dwRate", "0"},                 {"dwStart", "-1"},
};

std::string CameraFile(const std::string& videoCodec = "mjpg", const std::string& software = "CanonMVI01") {
    const std::string hdrl =
        MainHeader() + List("strl", StreamHeader("vids", videoCodec) + Chunk("strf", std::string(40, '\x01'))) +
        List("strl", StreamHeader("auds", std::string(4, '\0')) + Chunk("strf", std::string(16, '\x02')));
    const std::string info = Chunk("ISFT", software) + Chunk("IDIT", "Mon Mar 10 15:04:43 2003\n");
    return Riff(List("hdrl", hdrl) + List("INFO", info) + List("movi", Chunk("00dc", "frame")));
}

TEST(Avi, CameraMovie) {
    TMakerResult r = Decode(CameraFile());
    ItemList expected = kMainItems;
    expected.insert(expected.end(), {{"ビデオ形式", "Motion-JPEG"},
                                     {"オーディオ形式", "PCM"},
                                     {"作成ソフトウェア", "CanonMVI01"},
                                     {"撮影日時", "Mon Mar 10 15:04:43 2003\n"}});
    EXPECT_EQ(Items(r), expected);
    EXPECT_EQ(r.ExifPos, 0);
    EXPECT_EQ(r.SubOffset, 0);
    EXPECT_EQ(r.Items[0].Tag, 0);
}

TEST(Avi, StreamFormats) {
    struct Case {
        std::string type, codec;
        ItemList items;
    } cases[] = {
        {"vids", "mjpg", {{"ビデオ形式", "Motion-JPEG"}}},
        {"vids", "MJPG", {{"ビデオ形式", "MJPG"}}},
        {"vids", "DIVX", {{"ビデオ形式", "DIVX"}}},
        {"auds", std::string(4, '\0'), {{"オーディオ形式", "PCM"}}},
        {"auds", std::string("\x55\0\0\0", 4), {{"オーディオ形式", "U"}}},
        {"txts", "abcd", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Items(Decode(Riff(List("hdrl", List("strl", StreamHeader(c.type, c.codec)))))), c.items) << c.codec;
}

TEST(Avi, NulBytesOfTextsBecomeSpaces) {
    TMakerResult r = Decode(Riff(List("INFO", Chunk("ISFT", std::string("PENTAX K-x\0\0", 12)))));
    EXPECT_EQ(Items(r), (ItemList{{"作成ソフトウェア", "PENTAX K-x  "}}));
}

// A stream list with a stream header, a format and a stream-data chunk
// whose data begins with "AVIF"; the Exif block follows eight bytes in.
std::string ExifStream(const std::string& exif) {
    return List("strl", StreamHeader("vids", "mjpg") + Chunk("strf", std::string(40, '\0')) +
                            Chunk("strd", "AVIF" + std::string(4, '\0') + exif));
}

TEST(Avi, StreamDataWithAnExifBlock) {
    std::string file = Riff(List("hdrl", ExifStream("exif")));
    const size_t data = file.find("AVIF");
    TMakerResult r = Decode(file);
    EXPECT_EQ(r.ExifPos, static_cast<int32_t>(data + 8));
    // All three chunks of the stream list are visited and its walk ends
    // at its end: the chunk that follows the list at the top is not read
    // as part of it.
    EXPECT_EQ(Items(r), (ItemList{{"ビデオ形式", "Motion-JPEG"}}));

    // At data position 1000.
    std::string padded = Riff(Chunk("JUNK", std::string(1000 - data - 8, '\0')) + List("hdrl", ExifStream("exif")));
    ASSERT_EQ(padded.find("AVIF"), 1000u);
    EXPECT_EQ(Decode(padded).ExifPos, 1008);
    // Other stream data leaves no position.
    EXPECT_EQ(Decode(Riff(List("hdrl", List("strl", Chunk("strd", "IDX1....")))))
                  .ExifPos,
              0);
}

TEST(Avi, NotAnAviFile) {
    const std::string chunks = List("INFO", Chunk("ISFT", "soft"));
    for (const std::string& file : {Riff(chunks, "AVI ", "RIFX"), Riff(chunks, "WAVE"), std::string("RIFF"), std::string()})
        EXPECT_EQ(Decode(file).Count, 0);
    EXPECT_EQ(Decode(Riff(chunks)).Count, 1);
}

TEST(Avi, DamagedChunksEndTheirWalk) {
    const std::string soft = Chunk("ISFT", "a");
    const ItemList one{{"作成ソフトウェア", "a"}};
    struct Case {
        const char* what;
        std::string file;
        ItemList items;
    };
    std::string beyondRiff = Riff(List("INFO", soft));
    beyondRiff[4] = 4;  // the RIFF size covers only the form type
    std::vector<Case> cases{
        {"top-level size 0", Riff(ChunkHeader("JUNK", 0) + List("INFO", soft)), {}},
        {"top-level chunk beyond the RIFF size", beyondRiff, {}},
        {"top-level chunk beyond the file", Riff(List("INFO", soft)) + ChunkHeader("LIST", 0x7FFFFFF0), one},
        {"list chunk of size 0", Riff(List("INFO", ChunkHeader("ISFT", 0) + soft)), {}},
        {"list chunk of negative size", Riff(List("INFO", ChunkHeader("ISFT", 0x80000000) + soft)), {}},
        {"empty id", Riff(List("INFO", ChunkHeader(std::string(4, '\0'), 1) + "x" + soft)), {}},
        // The chunk is read whole, then the list ends; the top level goes on
        // at the list's end, inside the text, and stops at the size it finds.
        {"list chunk past the list's end", Riff(ChunkHeader("LIST", 4 + 9) + "INFO" + ChunkHeader("ISFT", 9) + "abcdefghi"),
         {{"作成ソフトウェア", "abcdefghi"}}},
        // A list's first chunk is read even when the list has no room for it.
        {"empty list", Riff(List("INFO", "")) + ChunkHeader("ISFT", 0x10000000) + "abc",
         {{"作成ソフトウェア", "abc"}}},
        {"list size smaller than its type", Riff(ChunkHeader("LIST", 2) + "INFO" + soft), one},
        {"cut inside a list", Riff(List("INFO", soft)).substr(0, 20 + 8), {}},
        {"an unknown list type is not entered", Riff(List("INFO", List("abcd", soft) + soft)), one},
    };
    for (const Case& c : cases) EXPECT_EQ(Items(Decode(c.file)), c.items) << c.what;
}

TEST(Avi, ATextLongerThanTheFileReadsWhatExists) {
    std::string file = Riff(List("INFO", ChunkHeader("ISFT", 0x10000000) + "abc"));
    file[4] = '\xFF';
    file[5] = file[6] = file[7] = '\x7F';  // RIFF size past the list
    const size_t list = 12;
    file[list + 4] = '\0';
    file[list + 5] = file[list + 6] = '\0';
    file[list + 7] = '\x20';  // the list claims 512 MiB
    EXPECT_EQ(Items(Decode(file)), (ItemList{{"作成ソフトウェア", "abc"}}));
    // A long text stops at 64 KiB.
    std::string longText(100000, 'a');
    TMakerResult r = Decode(Riff(List("INFO", Chunk("ISFT", longText))));
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(r.Items[0].Info.size(), 64u * 1024);
}

TEST(Avi, WalksAreBounded) {
    // A hundred chunks per walk, at the top and in a list.
    std::string chunks;
    for (int i = 0; i < 150; ++i) chunks += Chunk("IDIT", "d");
    EXPECT_EQ(Decode(Riff(List("INFO", chunks))).Count, 100);
    std::string lists;
    for (int i = 0; i < 150; ++i) lists += List("INFO", Chunk("IDIT", "d"));
    EXPECT_EQ(Decode(Riff(lists)).Count, 100);
    // Items beyond 101 are dropped.
    std::string many;
    for (int i = 0; i < 9; ++i) many += MainHeader();
    EXPECT_EQ(Decode(Riff(List("hdrl", many))).Count, kMaxItems);
}

TEST(Avi, NestingThatNeverEndsIsCut) {
    // Lists inside lists, twenty thousand deep: each claims the rest of the
    // file, and the innermost holds the text.
    std::string inner = Chunk("ISFT", "deep");
    const int depth = 20000;
    std::string file;
    for (int i = 0; i < depth; ++i) file += ChunkHeader("LIST", 0x7FFFFFF0) + "strl";
    file = Riff(ChunkHeader("LIST", 0x7FFFFFF0) + "hdrl" + file + inner);
    file[4] = file[5] = file[6] = '\xFF';
    file[7] = '\x7F';
    TMakerResult r = Decode(file);
    EXPECT_EQ(r.Count, 0);

    // Lists three deep, thirty in each: twenty-seven thousand texts, of
    // which the first 101 are kept.
    std::string level = Chunk("IDIT", "d");
    for (int i = 0; i < 3; ++i) {
        std::string next;
        for (int j = 0; j < 30; ++j) next += List("strl", level);
        level = next;
    }
    r = Decode(Riff(List("hdrl", level)));
    EXPECT_EQ(r.Count, kMaxItems);
}

TEST(AviRouting, AnExifBlockIsWalkedAsTheMainDirectory) {
    // The directory starts right at the block, in Intel order, with its
    // offsets counted from the block.
    Bytes exif(true);
    test::AppendDirectory(exif, 0, {test::Ascii(0x010F, "PENTAX"), test::Ascii(0x0110, "Optio")});
    std::string file = Riff(List("hdrl", MainHeader() + ExifStream(Text(exif))));
    AnalysisResult out = test::AnalyseBytes("movie.avi", std::vector<uint8_t>(file.begin(), file.end()));
    test::Rows rows = test::Listing(out);
    test::Rows expected{{3, "▼AVI 情報", ""}};
    for (const auto& [name, info] : kMainItems) expected.emplace_back(1, name, info);
    expected.emplace_back(1, "ビデオ形式", "Motion-JPEG");
    expected.emplace_back(3, "▼メイン情報", "");
    ASSERT_GE(rows.size(), expected.size() + 2);
    EXPECT_EQ(test::Rows(rows.begin(), rows.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(rows[expected.size()], (test::Row3{0, "メーカー名", "PENTAX"}));
    EXPECT_EQ(rows[expected.size() + 1], (test::Row3{0, "機種", "Optio"}));
}

TEST(AviRouting, WithoutExifTheListEndsAfterTheItems) {
    std::string file = CameraFile();
    test::Rows rows = test::Listing(test::AnalyseBytes("camera.AVI", std::vector<uint8_t>(file.begin(), file.end())));
    ASSERT_EQ(rows.size(), 1u + 17u);
    EXPECT_EQ(rows.front(), (test::Row3{3, "▼AVI 情報", ""}));
    EXPECT_EQ(rows.back(), (test::Row3{1, "撮影日時", "Mon Mar 10 15:04:43 2003\n"}));
}

// A Pentax maker note as the movies keep it: "PENTAX \0", "MM", then a
// directory of one entry, quality 2 ("best").
std::string PentaxNote() {
    Bytes b(false);
    b.Str(std::string_view("PENTAX \0MM", 10)).U16(1).U16(0x0008).U16(3).U32(1).U16(2).U16(0).U32(0);
    return Text(b);
}

TEST(Avi, FindsTheMakerNoteOfTheHydtList) {
    const std::string hdrl = List("hdrl", MainHeader());
    const std::string note = PentaxNote();
    struct Case {
        const char* what;
        std::string file;
        bool found;
    } cases[] = {
        {"after the header list", Riff(hdrl + List("hydt", Chunk("hymn", note))), true},
        {"after another chunk of the list", Riff(hdrl + List("hydt", Chunk("abcd", "xy") + Chunk("hymn", note))), true},
        {"a list of another type", Riff(hdrl + List("hyxx", Chunk("hymn", note))), false},
        {"no note chunk", Riff(hdrl + List("hydt", Chunk("abcd", "xy"))), false},
        {"a note chunk past its list", Riff(hdrl + List("hydt", ChunkHeader("hymn", 0x1000) + note)), false},
        {"not an AVI file", Riff(List("hydt", Chunk("hymn", note)), "WAVE"), false},
    };
    for (const Case& c : cases) {
        Reader f = ReaderOf(c.file);
        const AviChunk chunk = FindAviMakerNote(f);
        if (!c.found) {
            EXPECT_EQ(chunk.Position, 0) << c.what;
            continue;
        }
        EXPECT_EQ(chunk.Position, static_cast<int64_t>(c.file.find("PENTAX"))) << c.what;
        EXPECT_EQ(chunk.Size, static_cast<int64_t>(note.size())) << c.what;
    }
}

// With the extended information the note is listed as the maker's notes,
// read with the Pentax table; the classic rows know no such section.
TEST(Avi, PentaxMovieListsItsMakerNote) {
    const std::string file = Riff(List("hdrl", MainHeader()) + List("hydt", Chunk("hymn", PentaxNote())));
    const std::vector<uint8_t> bytes(file.begin(), file.end());
    const test::Rows extended = test::Listing(test::AnalyseBytes("IMGP0001.AVI", bytes, test::ExtendedView(true)));
    const auto section = std::find(extended.begin(), extended.end(), test::Row3{kSection, "▼メーカー独自情報", ""});
    ASSERT_NE(section, extended.end());
    ASSERT_NE(section + 1, extended.end());
    EXPECT_EQ(std::get<1>(section[1]), "画質モード");
    EXPECT_EQ(std::get<2>(section[1]), "ベスト");
    for (const test::Row3& row : test::Listing(test::AnalyseBytes("IMGP0001.AVI", bytes, test::ExtendedView(false))))
        EXPECT_NE(std::get<1>(row), "▼メーカー独自情報");
}

}  // namespace
}  // namespace varnel
