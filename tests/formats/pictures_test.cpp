// PNG, WebP and JPEG XL decoders, and the frame of a JPEG without Exif:
// items, the blocks reported for other decoders, and hostile files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "formats/decompress.h"
#include "formats/pictures.h"
#include "support/picture_fixtures.h"

namespace varnel {
namespace {

using test::Bytes;
using Items = std::vector<std::pair<std::string, std::string>>;

// Items holds each row's name and info converted to UTF-8. Blocks holds the positions of embedded
// data reported for other decoders, and Found holds Exif bytes a decoder produced by decompressing
// or decoding text.
struct Decoded {
    std::vector<std::pair<std::string, std::string>> Items;
    BlockList Blocks;
    PictureFindings Found;
};

// Runs one picture decoder over an in-memory file and converts only the first Count rows from
// Cp932 to UTF-8, so expectations can be written as UTF-8 literals.
Decoded DecodeBytes(void (*decode)(Reader&, TMakerResult&, BlockList&, PictureFindings&), const std::vector<uint8_t>& bytes) {
    Reader f(bytes);
    auto result = std::make_unique<TMakerResult>();
    Decoded d;
    decode(f, *result, d.Blocks, d.Found);
    for (int i = 0; i < result->Count; ++i)
        d.Items.emplace_back(Cp932ToUtf8(result->Items[i].Name), Cp932ToUtf8(result->Items[i].Info));
    return d;
}

// Returns the first row with that name, or (absent) so that a missing row shows as a readable
// mismatch. When a name repeats, later rows are not seen.
std::string Find(const Items& items, const std::string& name) {
    for (const auto& [n, v] : items)
        if (n == name) return v;
    return "(absent)";
}

TEST(Png, HeaderAncillaryChunksAndTextsInOrder) {
    test::Png png;
    // Colour type 6 gives RGB plus alpha, and interlace 1 gives Adam7. These five header rows come
    // first, then the ancillary chunks in file order, the texts, the frame count and the chunk
    // list.
    png.Header(640, 480, 8, 6, 1);
    Bytes phys(false);
    // 2835 pixels per metre with unit 1 is also shown in dpi: 2835 × 0.0254 ≈ 72.
    phys.U32BE(2835).U32BE(2835).U8(1);
    png.Chunk("pHYs", test::AsString(phys));
    Bytes gamma(false);
    // A stored gamma of 45455 means 0.45455, which is shown as its inverse, 2.2.
    gamma.U32BE(45455);
    png.Chunk("gAMA", test::AsString(gamma));
    // Rendering intent 0 maps to the perceptual text.
    png.Chunk("sRGB", std::string(1, '\0'));
    // iCCP holds the profile name, its NUL, a compression-method byte of 0 and the deflated
    // profile. Only the name is shown.
    png.Chunk("iCCP", std::string("Display P3\0\0", 12) + test::Deflated("profile"));
    png.Chunk("tIME", std::string("\x07\xE8\x05\x06\x07\x08\x09", 7));
    Bytes actl(false);
    // acTL declares 3 frames and 0 plays, and 0 is shown as endless repetition.
    actl.U32BE(3).U32BE(0);
    png.Chunk("acTL", test::AsString(actl));
    // The frame count row counts fcTL chunks, 2 here, not the 3 that acTL declares. The chunk list
    // folds consecutive repeats, such as the two fdAT chunks, into fdATx2, but lists the separated
    // fcTL chunks twice.
    png.Chunk("fcTL", std::string(26, '\0')).Chunk("IDAT", "xx").Chunk("fcTL", std::string(26, '\0'));
    png.Chunk("fdAT", "yy").Chunk("fdAT", "zz");
    // The byte B0 must come out as the degree sign.
    png.Text("Title", "25\xB0");  // Latin-1
    png.CompressedText("Comment", "packed words");
    png.InternationalText("Author", "\xE5\xB1\xB1\xE7\x94\xB0", true);  // UTF-8 "山田"
    png.End();

    const Decoded d = DecodeBytes(DecodePng, png.Data());
    const Items expected{{"画像の幅", "640"},
                         {"画像の高さ", "480"},
                         {"ビットの深さ", "8"},
                         {"カラータイプ", "RGB+アルファ"},
                         {"インターレース", "Adam7"},
                         {"解像度", "2835 x 2835 /m (72 x 72 dpi)"},
                         {"ガンマ", "2.2"},
                         {"sRGB", "知覚的"},
                         {"ICCプロファイル", "Display P3"},
                         {"更新日時", "2024:05:06 07:08:09"},
                         {"アニメーション", "3フレーム, 無限に繰り返す"},
                         {"Title", "25°"},
                         {"Comment", "packed words"},
                         {"Author", "山田"},
                         {"フレーム数", "2"},
                         {"チャンク", "IHDR pHYs gAMA sRGB iCCP tIME acTL fcTL IDAT fcTL fdATx2 tEXt zTXt iTXt IEND"}};
    EXPECT_EQ(d.Items, expected);
    // Without Exif or XMP nothing is reported for other decoders.
    EXPECT_TRUE(d.Blocks.All().empty());
}

TEST(Png, ExifAndXmpAreReportedForTheirDecoders) {
    const std::string tiff = test::CameraTiff();
    const std::string xmp = "<x:xmpmeta/>";
    test::Png png;
    png.Header(1, 1);
    // The Exif data starts after the chunk's 4-byte length and 4-byte type.
    const size_t exifAt = png.Size() + 8;
    png.Chunk("eXIf", tiff);
    // The iTXt text starts after the 17-byte keyword plus 5 bytes: the keyword's NUL, the
    // compression flag and method, and the NULs that end the empty language tag and translated
    // keyword.
    const size_t xmpAt = png.Size() + 8 + std::string("XML:com.adobe.xmp").size() + 5;
    png.InternationalText("XML:com.adobe.xmp", xmp, false);
    png.End();

    const Decoded d = DecodeBytes(DecodePng, png.Data());
    // The rows give only sizes. The positions come back as blocks.
    EXPECT_EQ(Find(d.Items, "eXIf"), "Exif (" + std::to_string(tiff.size()) + "Bytes)");
    EXPECT_EQ(Find(d.Items, "XMP"), std::to_string(xmp.size()) + "Bytes");
    const EmbeddedBlock* exif = d.Blocks.Find(BlockKind::Exif);
    const EmbeddedBlock* packet = d.Blocks.Find(BlockKind::Xmp);
    ASSERT_NE(exif, nullptr);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(exif->Position, static_cast<int64_t>(exifAt));
    EXPECT_EQ(exif->Length, static_cast<int64_t>(tiff.size()));
    EXPECT_EQ(packet->Position, static_cast<int64_t>(xmpAt));
    EXPECT_EQ(packet->Length, static_cast<int64_t>(xmp.size()));
}

// The hex text an older converter writes: "\nexif\n  <length>\n<hex lines>",
// with or without the APP1 segment's "Exif\0\0" before the TIFF header.
std::string HexProfile(const std::string& bytes) {
    // The byte count goes in decimal on its own line, and two lowercase hex digits follow for each
    // byte. A newline follows each byte whose index leaves 35 after dividing by 36, so 36 bytes
    // make one 72-character line.
    std::string text = "\nexif\n" + std::to_string(bytes.size()) + "\n";
    static const char* kHex = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        text += kHex[uint8_t(bytes[i]) >> 4];
        text += kHex[uint8_t(bytes[i]) & 15];
        if (i % 36 == 35) text += '\n';
    }
    return text + "\n";
}

// Both raw profile forms must yield the same TIFF bytes in Found.ExifBytes. The exif keyword
// carries the TIFF itself in a compressed text, while the APP1 keyword carries the six-byte Exif
// prefix in plain text, and that prefix is dropped.
TEST(Png, RawProfileTextsGiveTheTiffBytes) {
    const std::string tiff = test::CameraTiff(false);
    struct Case {
        const char* Keyword;
        std::string Payload;
        bool Compressed;
    } cases[] = {
        {"Raw profile type exif", tiff, true},
        {"Raw profile type APP1", std::string("Exif\0\0", 6) + tiff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Keyword);
        test::Png png;
        png.Header(1, 1);
        if (c.Compressed)
            png.CompressedText(c.Keyword, HexProfile(c.Payload));
        else
            png.Text(c.Keyword, HexProfile(c.Payload));
        png.End();
        const Decoded d = DecodeBytes(DecodePng, png.Data());
        EXPECT_EQ(d.Found.ExifBytes, tiff);
        EXPECT_EQ(Find(d.Items, c.Keyword), "Exif (" + std::to_string(tiff.size()) + "Bytes)");
    }
}

TEST(Png, DamagedFilesKeepWhatWasRead) {
    {
        SCOPED_TRACE("a CRC error is a row, not a stop");
        test::Png png;
        // The chunk's CRC does not match, yet its text row is still listed, followed by a CRC
        // error row naming the chunk type.
        png.Header(2, 2).Chunk("tEXt", std::string("Note\0kept", 9), false).End();
        const Decoded d = DecodeBytes(DecodePng, png.Data());
        EXPECT_EQ(Find(d.Items, "Note"), "kept");
        EXPECT_EQ(Find(d.Items, "CRCエラー"), "tEXt");
    }
    {
        SCOPED_TRACE("a length past the end stops the walk");
        test::Png png;
        png.Header(2, 2);
        std::vector<uint8_t> bytes = png.Data();
        Bytes tail(false);
        // No IEND follows. The header rows are kept, and a chunk row reports that the length
        // exceeds the file.
        tail.U32BE(0x7FFFFFF0).Str("tEXt").Str("Note");
        bytes.insert(bytes.end(), tail.Data().begin(), tail.Data().end());
        const Decoded d = DecodeBytes(DecodePng, bytes);
        EXPECT_EQ(Find(d.Items, "画像の幅"), "2");
        EXPECT_EQ(Find(d.Items, "チャンク"), "tEXt: 長さがファイルを超える");
    }
    {
        SCOPED_TRACE("a decompression bomb ends its text with a row");
        test::Png png;
        // The text is 100 bytes over kMaxDecompressed. After the five header rows come the text
        // row, cut to 64 KiB for display, and a row giving the cap at which decompression stopped.
        png.Header(2, 2).CompressedText("Bomb", std::string(kMaxDecompressed + 100, 'a')).End();
        const Decoded d = DecodeBytes(DecodePng, png.Data());
        ASSERT_GE(d.Items.size(), 7u);
        EXPECT_EQ(d.Items[5].first, "Bomb");
        EXPECT_EQ(d.Items[5].second.size(), 64u * 1024);
        std::string capped = "(";
        capped += std::to_string(kMaxDecompressed);
        capped += "Bytesで打ち切り)";
        EXPECT_EQ(d.Items[6], (std::pair<std::string, std::string>{"Bomb", capped}));
    }
    {
        SCOPED_TRACE("many bombs share one budget: the fifth text gives nothing");
        test::Png png;
        png.Header(2, 2);
        // Each capped text adds two rows after the five header rows, so the fifth text's rows are
        // 13 and 14. By then the shared budget is used up, which gives an empty text and a cap of
        // 0.
        for (int i = 0; i < 5; ++i) png.CompressedText("Bomb", std::string(kMaxDecompressed + 100, 'a'));
        const Decoded d = DecodeBytes(DecodePng, png.End().Data());
        ASSERT_GE(d.Items.size(), 15u);
        EXPECT_EQ(d.Items[13], (std::pair<std::string, std::string>{"Bomb", ""}));
        EXPECT_EQ(d.Items[14], (std::pair<std::string, std::string>{"Bomb", "(0Bytesで打ち切り)"}));
    }
    {
        SCOPED_TRACE("a broken zlib stream");
        test::Png png;
        std::string packed = test::Deflated("some words to pack");
        // Half the stream cannot finish. The keyword Cut, its NUL and compression method 0 precede
        // it, and the row before the final chunk list says the compressed data is damaged.
        packed.resize(packed.size() / 2);
        png.Header(2, 2).Chunk("zTXt", std::string("Cut\0\0", 5) + packed).End();
        const Decoded d = DecodeBytes(DecodePng, png.Data());
        EXPECT_EQ(d.Items.back().first, "チャンク");
        EXPECT_EQ(d.Items[d.Items.size() - 2], (std::pair<std::string, std::string>{"Cut", "(圧縮データが破損)"}));
    }
}

TEST(Webp, BitstreamsExtendedHeaderAndBlocks) {
    const std::string tiff = test::CameraTiff();
    // A frame tag, the three-byte start code, then 14-bit width and height stored low byte first:
    // 0x0140 = 320 and 0x00F0 = 240.
    const std::string lossy = std::string("\x10\x02\x00\x9D\x01\x2A", 6) + std::string("\x40\x01\xF0\x00", 4);
    Bytes lossless(true);
    // Width − 1 = 99 in bits 0-13, height − 1 = 49 in bits 14-27 and the alpha bit 28 give 100 by
    // 50 with alpha.
    lossless.U8(0x2F).U32((99) | (49 << 14) | (1u << 28));
    Bytes vp8x(true);
    // Four flag bits, listed as ICC, Exif, XMP and animation, then three reserved bytes, then
    // canvas width − 1 and height − 1 in three bytes each: 0x031F + 1 = 800 and 0x01DF + 1 = 480.
    vp8x.U8(0x20 | 0x08 | 0x04 | 0x02).Raw({0, 0, 0}).Raw({0x1F, 0x03, 0x00}).Raw({0xDF, 0x01, 0x00});
    // In the animated case the Exif block starts after 12 bytes of RIFF header, 18 of VP8X, 12 of
    // ICCP with its 3 bytes padded, 14 of ANIM, 14 for each ANMF with its 5 bytes padded, the
    // 8-byte EXIF chunk header and the 6-byte prefix. ANIM's last two bytes give the loop count 2,
    // and the block length counts the TIFF alone.
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Chunks;
        Items Expected;
        int64_t ExifAt;  // position of the TIFF header, 0: none
    } cases[] = {
        {"lossy", {{"VP8 ", lossy}}, {{"形式", "VP8 (非可逆圧縮)"}, {"画像の幅", "320"}, {"画像の高さ", "240"}, {"チャンク", "VP8"}}, 0},
        {"lossless",
         {{"VP8L", test::AsString(lossless)}},
         {{"形式", "VP8L (可逆圧縮)"}, {"画像の幅", "100"}, {"画像の高さ", "50"}, {"アルファ", "あり"}, {"チャンク", "VP8L"}},
         0},
        {"animated with Exif after its prefix",
         {{"VP8X", test::AsString(vp8x)},
          {"ICCP", "icc"},
          {"ANIM", std::string(4, '\0') + std::string("\x02\x00", 2)},
          {"ANMF", "frame"},
          {"ANMF", "frame"},
          {"EXIF", std::string("Exif\0\0", 6) + tiff},
          {"XMP ", "<x/>"}},
         {{"形式", "VP8X (拡張形式)"},
          {"画像の幅", "800"},
          {"画像の高さ", "480"},
          {"拡張フラグ", "ICC, Exif, XMP, アニメーション"},
          {"ICCプロファイル", "3Bytes"},
          {"ループ回数", "2"},
          {"EXIF", "Exif (" + std::to_string(tiff.size()) + "Bytes)"},
          {"XMP", "4Bytes"},
          {"フレーム数", "2"},
          {"チャンク", "VP8X ICCP ANIM ANMFx2 EXIF XMP"}},
         12 + 18 + 12 + 14 + 14 + 14 + 8 + 6},
        {"Exif without the prefix",
         {{"VP8X", test::AsString(vp8x)}, {"EXIF", tiff}},
         {{"形式", "VP8X (拡張形式)"},
          {"画像の幅", "800"},
          {"画像の高さ", "480"},
          {"拡張フラグ", "ICC, Exif, XMP, アニメーション"},
          {"EXIF", "Exif (" + std::to_string(tiff.size()) + "Bytes)"},
          {"チャンク", "VP8X EXIF"}},
         12 + 18 + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Decoded d = DecodeBytes(DecodeWebp, test::Webp(c.Chunks));
        EXPECT_EQ(d.Items, c.Expected);
        const EmbeddedBlock* exif = d.Blocks.Find(BlockKind::Exif);
        // A missing block counts as position 0, which matches the cases that expect none.
        EXPECT_EQ(exif != nullptr ? exif->Position : 0, c.ExifAt);
        if (exif != nullptr) {
            EXPECT_EQ(exif->Length, static_cast<int64_t>(tiff.size()));
        }
    }
}

TEST(Webp, ChunkPastTheEndStopsTheWalk) {
    // A five-byte VP8L chunk, followed by an EXIF chunk whose length runs far past the end.
    std::vector<uint8_t> bytes = test::Webp({{"VP8L", std::string("\x2F\x00\x00\x00\x00", 5)}});
    Bytes tail(true);
    tail.Str("EXIF").U32(0x7FFFFFF0).Str("MM");
    bytes.insert(bytes.end(), tail.Data().begin(), tail.Data().end());
    const Decoded d = DecodeBytes(DecodeWebp, bytes);
    EXPECT_EQ(d.Items.back(), (std::pair<std::string, std::string>{"チャンク", "VP8L"}));
    // Find returns the first chunk row, which is the error, while the last row is the chunk list
    // holding only VP8L. No block is reported for the cut-off Exif.
    EXPECT_EQ(Find(d.Items, "チャンク"), "EXIF: 長さがファイルを超える");
    EXPECT_EQ(d.Blocks.Find(BlockKind::Exif), nullptr);
}

TEST(Jxl, CodestreamSizeHeaders) {
    // Small sizes in multiples of 8, a ratio, and the long form.
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Width;
        const char* Height;
    } cases[] = {
        // small (bit 0), height (1 + 1) * 8 in bits 1-5, ratio 0 in bits 6-8,
        // width (2 + 1) * 8 in bits 9-13
        {"small", {0xFF, 0x0A, 0x03, 0x04}, "24", "16"},
        // 200x130 as the sample file stores it
        {"sample", {0xFF, 0x0A, 0x08, 0x04, 0x8E, 0x81}, "200", "130"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Decoded d = DecodeBytes(DecodeJxl, c.Bytes);
        EXPECT_EQ(Find(d.Items, "形式"), "JPEG XL (コードストリーム)");
        EXPECT_EQ(Find(d.Items, "画像の幅"), c.Width);
        EXPECT_EQ(Find(d.Items, "画像の高さ"), c.Height);
    }
}

TEST(Jxl, ContainerBoxesPlainAndCompressed) {
    const std::string tiff = test::CameraTiff();
    const std::string offsetZero("\0\0\0\0", 4);
    {
        SCOPED_TRACE("plain Exif and xml boxes");
        const Decoded d = DecodeBytes(DecodeJxl, test::JxlContainer({{"ftyp", std::string("jxl \0\0\0\0jxl ", 12)},
                                                               {"jxll", "\x05"},
                                                               {"Exif", offsetZero + tiff},
                                                               {"xml ", "<x/>"}}));
        const Items expected{{"形式", "JPEG XL (コンテナ)"},
                             {"ブランド", "jxl "},
                             {"レベル", "5"},
                             {"XMP", "4Bytes"},
                             {"ボックス", "JXL ftyp jxll Exif xml"}};
        // The Exif box gives a block but no row. The xml box is shown as XMP, and the box list
        // puts JXL before ftyp and drops the space from xml.
        EXPECT_EQ(d.Items, expected);
        const EmbeddedBlock* exif = d.Blocks.Find(BlockKind::Exif);
        ASSERT_NE(exif, nullptr);
        // 12 bytes before ftyp, then ftyp at 8 + 12, jxll at 8 + 1, the Exif box header of 8 and
        // its 4-byte offset field, so the block starts at the TIFF header.
        EXPECT_EQ(exif->Position, 12 + 20 + 9 + 8 + 4);
        EXPECT_EQ(exif->Length, static_cast<int64_t>(tiff.size()));
    }
    {
        SCOPED_TRACE("brotli-compressed Exif, and a broken box");
        std::string broken = test::Brotli("<x:xmpmeta>words</x:xmpmeta>");
        broken.resize(broken.size() / 2);
        // A brob box holds the inner box type followed by Brotli data. The decompressed Exif still
        // begins with its 4-byte offset, which ExifBytes drops but the row's size counts.
        const Decoded d = DecodeBytes(DecodeJxl, test::JxlContainer({{"brob", "Exif" + test::Brotli(offsetZero + tiff)},
                                                               {"brob", "xml " + broken}}));
        EXPECT_EQ(d.Found.ExifBytes, tiff);
        EXPECT_EQ(d.Items[1].second, "brob Exif (" + std::to_string(tiff.size() + 4) + "Bytes)");
        // The broken box's row starts with brob and the four-character type, its space included,
        // and says the compressed data is damaged.
        EXPECT_EQ(d.Items[2].second.rfind("brob xml  (", 0), 0u);
        EXPECT_NE(d.Items[2].second.find("圧縮データが破損"), std::string::npos);
    }
}

// The second argument caps the output: 100000 bytes capped at 1000 stop there and set Capped. Cut
// or foreign input sets Damaged, and its size is not checked.
TEST(Decompress, OutputIsCappedAndBrokenStreamsAreTold) {
    const std::string words(100000, 'w');
    struct Case {
        const char* Name;
        Decompressed Out;
        size_t Size;
        bool Capped, Damaged;
    } cases[] = {
        {"zlib whole", InflateZlib(test::Deflated(words)), words.size(), false, false},
        {"zlib capped", InflateZlib(test::Deflated(words), 1000), 1000, true, false},
        {"zlib cut", InflateZlib(test::Deflated(words).substr(0, 20)), 0, false, true},
        {"brotli whole", DecompressBrotli(test::Brotli(words)), words.size(), false, false},
        {"brotli capped", DecompressBrotli(test::Brotli(words), 1000), 1000, true, false},
        {"brotli garbage", DecompressBrotli("not brotli at all"), 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.Damaged) {
            EXPECT_EQ(c.Out.Bytes.size(), c.Size);
        }
        EXPECT_EQ(c.Out.Capped, c.Capped);
        EXPECT_EQ(c.Out.Damaged, c.Damaged);
    }
}

// A JPEG with a JFIF segment, a quantisation table of the reference table
// scaled to quality 50 or 75, and one frame header.
std::vector<uint8_t> FramedJpeg(uint16_t frame, uint8_t sampling, int scale) {
    // SOI, then a JFIF APP0 with version 1.2, unit 1 and a density of 96 by 96, one 8-bit table
    // with id 0, a 480 by 640 frame with three components, and a bare SOS and EOI.
    static const int kReference[64] = {
        16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,  14, 13, 16, 24, 40,  57,
        69, 56, 14, 17, 22,  29,  51,  87,  80, 62, 18, 22, 37,  56,  68,  109, 103, 77, 24, 35, 55,  64,
        81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    Bytes b(false);
    b.U16(0xFFD8);
    b.U16(0xFFE0).U16(16).Str(std::string("JFIF\0", 5)).U8(1).U8(2).U8(1).U16(96).U16(96).U8(0).U8(0);
    // Length 67 is the 2 length bytes, the table id byte and 64 entries.
    b.U16(0xFFDB).U16(67).U8(0);
    // Each entry is v × scale / 100 rounded to nearest and kept at least 1. With scale 50, the
    // entry 16 becomes (800 + 50) / 100 = 8.
    for (int v : kReference) b.U8(static_cast<uint32_t>(std::max(1, (v * scale + 50) / 100)));
    // Length 17 is 2 for the length, 1 for precision, 2 each for height and width, 1 for the count
    // and 3 bytes for each of 3 components.
    b.U16(frame).U16(17).U8(8).U16(480).U16(640).U8(3);
    // Component 1 takes the sampling under test and table 0. Components 2 and 3 use 1x1 sampling
    // and table 1.
    b.Raw({1, sampling, 0, 2, 0x11, 1, 3, 0x11, 1});
    b.U16(0xFFDA).U16(2).U16(0xFFD9);
    return b.Data();
}

TEST(JpegFrame, FrameSamplingQualityAndDensity) {
    // Scale 100 keeps the table as it is and is read as quality 50, while scale 50 halves it and
    // is read as 75. Sampling 0x22 gives 4:2:0, and 0x21 gives 4:2:2.
    struct Case {
        uint16_t Frame;
        uint8_t Sampling;
        int Scale;
        Items Expected;
    } cases[] = {
        {0xFFC0, 0x22, 100,
         {{"フレームの種類", "ベースライン (SOF0)"},
          {"画像の幅", "640"},
          {"画像の高さ", "480"},
          {"ビットの深さ", "8"},
          {"コンポーネント数", "3"},
          {"サンプリング", "2x2,1x1,1x1 (4:2:0)"},
          {"プログレッシブ", "いいえ"},
          {"推定画質", "50"},
          {"JFIF バージョン", "1.02"},
          {"解像度", "96 x 96 dpi"}}},
        {0xFFC2, 0x21, 50,
         {{"フレームの種類", "プログレッシブ (SOF2)"},
          {"画像の幅", "640"},
          {"画像の高さ", "480"},
          {"ビットの深さ", "8"},
          {"コンポーネント数", "3"},
          {"サンプリング", "2x1,1x1,1x1 (4:2:2)"},
          {"プログレッシブ", "はい"},
          {"推定画質", "75"},
          {"JFIF バージョン", "1.02"},
          {"解像度", "96 x 96 dpi"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Frame);
        Reader f(FramedJpeg(c.Frame, c.Sampling, c.Scale));
        auto result = std::make_unique<TMakerResult>();
        ASSERT_TRUE(DecodeJpegFrame(f, *result));
        Items items;
        for (int i = 0; i < result->Count; ++i)
            items.emplace_back(Cp932ToUtf8(result->Items[i].Name), Cp932ToUtf8(result->Items[i].Info));
        EXPECT_EQ(items, c.Expected);
    }
    {
        SCOPED_TRACE("no frame header: nothing");
        // An APP0 whose length 0x7FFF runs past the six bytes, with no frame header, so the
        // decoder returns false.
        Reader f(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0x7F, 0xFF});
        auto result = std::make_unique<TMakerResult>();
        EXPECT_FALSE(DecodeJpegFrame(f, *result));
    }
}

}  // namespace
}  // namespace varnel
