/*
 * Tests Reader, which serves bytes either from memory or from an opened file, and the free
 * functions that decode integers, rationals, doubles and texts from it. A read past the end yields
 * zeros and leaves the position at the end, and a seek beyond the size stops at the size. The
 * file-backed Reader is compared byte for byte with an in-memory one across its window edges. It
 * must also follow a file that another program cuts short while it is open.
 */
#include "core/reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "core/text.h"
#include "exif/directory.h"
#include "exif/tag_numbers.h"
#include "support/bytes.h"

namespace varnel {
namespace {

// Builds an in-memory Reader over the given bytes.
Reader Of(std::initializer_list<uint8_t> bytes) { return Reader(std::vector<uint8_t>(bytes)); }

TEST(Reader, IntegersInBothOrders) {
    Reader f = Of({0x34, 0x12, 0x01, 0x02, 0x03, 0x04});
    // A true flag reads little-endian: 0x34 0x12 gives 0x1234, and false gives 0x3412.
    EXPECT_EQ(ReadWord(f, true), 0x1234);
    f.Seek(0);
    EXPECT_EQ(ReadWord(f, false), 0x3412);
    f.Seek(2);
    EXPECT_EQ(ReadLong(f, true), 0x04030201u);
    f.Seek(2);
    EXPECT_EQ(ReadLong(f, false), 0x01020304u);
    f.Seek(2);
    // Three-byte reads assemble 0x01 0x02 0x03 in either order.
    EXPECT_EQ(ReadUnsigned(f, true, 3), 0x30201u);
    f.Seek(2);
    EXPECT_EQ(ReadUnsigned(f, false, 3), 0x10203u);
    f.Seek(0);
    EXPECT_LT(ReadUnsigned(f, true, 2), 0x10000u);
    f.Seek(2);
    // ReadBigEndian takes no order flag and advances by its width, from 2 to 4.
    EXPECT_EQ(ReadBigEndian(f, 2), 0x0102u);
    EXPECT_EQ(f.Position(), 4);
}

TEST(Reader, RationalAndDouble) {
    Reader f = Of({0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF});
    // A big-endian numerator of 1 and a denominator of 0xFFFFFFFF, kept unsigned.
    Rational r = ReadRational(f, false);
    EXPECT_EQ(r.Numerator, 1u);
    EXPECT_EQ(r.Denominator, 0xFFFFFFFFu);
    Reader d = Of({0x3F, 0xF0, 0, 0, 0, 0, 0, 0});
    // 1.0 in IEEE 754 double form, given in both byte orders.
    EXPECT_EQ(ReadDouble(d, false), 1.0);
    Reader l = Of({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    EXPECT_EQ(ReadDouble(l, true), 1.0);
}

TEST(Reader, ReadsPastTheEndGiveZerosAndStopAtTheEnd) {
    Reader f = Of({0x12});
    // Only one byte exists and the three missing ones count as zero, so a big-endian long reads
    // 0x12000000 and the position stops at 1.
    EXPECT_EQ(ReadLong(f, false), 0x12000000u);
    EXPECT_TRUE(f.AtEnd());
    EXPECT_EQ(f.Position(), 1);
    EXPECT_EQ(ReadWord(f, true), 0);
    // A negative seek does not bring the reader back to the start, and a seek far beyond the size
    // stops at the size.
    f.Seek(-5);
    EXPECT_TRUE(f.AtEnd());
    f.Seek(int64_t{1} << 40);
    EXPECT_EQ(f.Position(), 1);
    // A huge length reads only what exists, without allocating it.
    f.Seek(0);
    EXPECT_EQ(ReadRaw(f, int64_t{2} << 30), "\x12");
    // A negative length gives an empty string.
    EXPECT_EQ(ReadRaw(f, -3), "");
}

TEST(Reader, SwapsAndTypeSizes) {
    EXPECT_EQ(SwapWord(0x1234), 0x3412);
    EXPECT_EQ(SwapLong(0x12345678u), 0x78563412u);
    // TIFF type 3 (SHORT) is 2 bytes, and types 5 (RATIONAL) and 12 (DOUBLE) are 8. Unknown types
    // such as 13 or -1 count as 1.
    EXPECT_EQ(TypeSize(13), 1);
    EXPECT_EQ(TypeSize(-1), 1);
    EXPECT_EQ(TypeSize(12), 8);
    EXPECT_EQ(TypeSize(3), 2);
    EXPECT_EQ(TypeSize(5), 8);
}

TEST(Reader, ByteTexts) {
    Reader f = Of({0x41, 0x42, 0x00, 0x43, 0x44});
    // ReadTextNoNul consumes all 4 bytes and drops the NUL from the result.
    EXPECT_EQ(ReadTextNoNul(f, 4), "ABC");
    EXPECT_EQ(f.Position(), 4);
    f.Seek(0);
    // ReadTextToNul stops just after the NUL, at position 3, or at the length limit if no NUL
    // comes first.
    EXPECT_EQ(ReadTextToNul(f, 5), "AB");
    EXPECT_EQ(f.Position(), 3);
    f.Seek(0);
    EXPECT_EQ(ReadTextToNul(f, 2), "AB");
    EXPECT_EQ(f.Position(), 2);
    f.Seek(0);
    // Here the NUL becomes a space instead.
    EXPECT_EQ(ReadTextNulToSpace(f, 4), "AB C");
    f.Seek(0);
    EXPECT_EQ(ReadRaw(f, 3), std::string("AB\0", 3));
    Reader b = Of({0x41, 0x20, 0x42, 0x00, 0x43});
    // ReadTextNoBlank drops both the space and the NUL.
    EXPECT_EQ(ReadTextNoBlank(b, 5), "ABC");
}

TEST(Reader, Utf16Texts) {
    Reader le = Of({0x41, 0x00, 0x42, 0x00, 0x43});
    // Only whole 16-bit units are read, so 5 bytes give two units and position 4.
    EXPECT_EQ(ReadUnicodeLE(le, 5), "AB");
    EXPECT_EQ(le.Position(), 4);
    Reader be = Of({0x30, 0x42, 0x00, 0x41});  // "あA"
    EXPECT_EQ(ReadUnicodeBE(be, 4), Sj("あA"));
    Reader name = Of({0x05, 0x00, 0x41, 0x00, 0x42, 0x00, 0x00, 0x00, 0x43, 0x00});
    // The leading unit 0x0005 is not part of the text. The NUL unit ends the name and is consumed,
    // leaving position 8.
    EXPECT_EQ(ReadUnicodeName(name, 100), "AB");
    EXPECT_EQ(name.Position(), 8);
    Reader nul = Of({0x41, 0x00, 0x00, 0x00});
    // Unlike the name reader, ReadUnicodeLE keeps a NUL unit as a NUL byte.
    EXPECT_EQ(ReadUnicodeLE(nul, 4), std::string("A\0", 2));
}

TEST(Reader, SearchMarker) {
    std::string interrupted("xxPrint\0IMyy", 12);
    Reader f(std::vector<uint8_t>(interrupted.begin(), interrupted.end()));
    // The NUL inside the marker bytes is passed over, and the position ends just after the marker,
    // at 10.
    EXPECT_EQ(SearchMarker(f, "PrintIM"), "PrintIM");
    EXPECT_EQ(f.Position(), 10);

    // The last byte of the marker as the 1001st byte read is not found.
    std::vector<uint8_t> late(994, 'x');
    for (char c : std::string("PrintIM")) late.push_back(static_cast<uint8_t>(c));
    Reader g(late);
    // 994 + 7 puts the final M at the 1001st byte. Dropping one leading byte moves it to the
    // 1000th, which is still searched.
    EXPECT_EQ(SearchMarker(g, "PrintIM"), "");
    late.erase(late.begin());
    Reader h(late);
    EXPECT_EQ(SearchMarker(h, "PrintIM"), "PrintIM");
}

TEST(Reader, SkipToPair) {
    Reader f = Of({'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00});
    f.Seek(2);
    // The pair matches in either byte order, and the position ends just past it: 0x2A 0x00 and
    // 0x00 0x2A both give 4.
    SkipToPair(f, 0x2A, 0x00);
    EXPECT_EQ(f.Position(), 4);
    Reader g = Of({'M', 'M', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08});
    g.Seek(2);
    SkipToPair(g, 0x2A, 0x00);
    EXPECT_EQ(g.Position(), 4);
    Reader o = Of({'M', 'M', 'O', 'R', 0, 0, 0, 8});
    o.Seek(2);
    // SkipToPairs accepts either of two pairs, also reversed, so 'O' 'R' matches 0x52 0x4F.
    SkipToPairs(o, 0x00, 0x2A, 0x52, 0x4F);
    EXPECT_EQ(o.Position(), 4);
    Reader none = Of({1, 2, 3});
    SkipToPair(none, 0x2A, 0x00);
    // With no match, the reader runs to the end.
    EXPECT_TRUE(none.AtEnd());
}

TEST(Reader, FixedTexts) {
    EXPECT_EQ(UnknownText(12), "Unknown (12)");
    EXPECT_EQ(UnknownText(0), "Unknown (0)");
    EXPECT_EQ(UnknownText(-3), "Unknown (-3)");
    // The texts are fixed formats with the numbers in decimal, negatives included.
    EXPECT_EQ(BlockFormatText("Canon", 1234, 5678), "Canon Format : 1234Bytes (Offset:5678)");
}

TEST(Reader, OpensFilesAndRefusesFoldersAndMissingFiles) {
    std::string path = test::WriteTempFile("reader.bin", {1, 2, 3});
    auto f = Reader::Open(path);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->Size(), 3);
    EXPECT_EQ(ReadByte(*f), 1);
    EXPECT_FALSE(Reader::Open(path + ".missing").has_value());
    // A folder is refused even though the path exists.
    EXPECT_FALSE(Reader::Open("/tmp").has_value());
    // A named pipe with no writer is refused at once rather than waited on.
    std::string fifo = path + ".fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(Reader::Open(fifo).has_value());
    unlink(fifo.c_str());
    auto empty = Reader::Open(test::WriteTempFile("empty.bin", {}));
    ASSERT_TRUE(empty.has_value());
    // An empty file opens, starts at its end, and reads as zeros.
    EXPECT_TRUE(empty->AtEnd());
    EXPECT_EQ(ReadLong(*empty, true), 0u);
}

// Bytes 0, 1, 2, ... so that a byte read from the wrong place shows.
std::vector<uint8_t> Counting(size_t n) {
    std::vector<uint8_t> bytes(n);
    // i * 7 alone would repeat every 256 bytes. Adding i / 251 makes bytes 256 apart differ, so a
    // read from a neighbouring block shows.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

TEST(Reader, FileReadsMatchTheBytesAcrossWindowEdges) {
    // Three and a half windows; every kind of read at random places and
    // sizes (small, straddling a window edge, larger than a window) gives
    // the same as the bytes held in memory.
    const std::vector<uint8_t> bytes = Counting(static_cast<size_t>(Reader::kWindowSize * 7 / 2));
    auto file = Reader::Open(test::WriteTempFile("windows.bin", bytes));
    ASSERT_TRUE(file.has_value());
    Reader memory(bytes);
    ASSERT_EQ(file->Size(), memory.Size());
    // A fixed seed keeps the sequence of reads the same on every run.
    std::mt19937 random(14);
    const int64_t size = memory.Size();
    for (int step = 0; step < 3000; ++step) {
        // Positions range ten bytes past either end, so out-of-range seeks are compared too.
        int64_t at = std::uniform_int_distribution<int64_t>(-10, size + 10)(random);
        // Every third step sits 3 bytes before a multiple of the window size (the first multiple
        // giving -3), so reads straddle the edges.
        if (step % 3 == 0) at = Reader::kWindowSize * (step % 5) - 3;  // near an edge
        file->Seek(at);
        memory.Seek(at);
        int64_t n = std::uniform_int_distribution<int64_t>(0, 16)(random);
        // Every seventh step reads more than a whole window.
        if (step % 7 == 0) n = Reader::kWindowSize + std::uniform_int_distribution<int64_t>(-5, 5000)(random);
        switch (step % 4) {
            case 0: {
                // The two buffers start with different fill values, so any byte that one reader
                // leaves unwritten makes them differ.
                std::vector<uint8_t> a(static_cast<size_t>(n), 0xEE), b(static_cast<size_t>(n), 0xDD);
                ASSERT_EQ(file->Read(a.data(), a.size()), memory.Read(b.data(), b.size())) << at << " " << n;
                ASSERT_EQ(a, b) << at << " " << n;
                break;
            }
            case 1: ASSERT_EQ(file->Take(n), memory.Take(n)) << at << " " << n; break;
            // step % 8 == 2 alternates the byte order between successive case-2 steps.
            case 2: ASSERT_EQ(ReadLong(*file, step % 8 == 2), ReadLong(memory, step % 8 == 2)) << at; break;
            case 3:
                for (int i = 0; i < n; ++i) ASSERT_EQ(file->Get(), memory.Get()) << at << " " << i;
                break;
        }
        // After every read, both readers must also agree on the position.
        ASSERT_EQ(file->Position(), memory.Position()) << at << " " << n;
    }
}

TEST(Reader, FileCutShortWhileReadEndsWhereItNowEnds) {
    const std::vector<uint8_t> bytes = Counting(static_cast<size_t>(Reader::kWindowSize * 4));
    const std::string path = test::WriteTempFile("shrinking.bin", bytes);
    auto f = Reader::Open(path);
    ASSERT_TRUE(f.has_value());
    f->Seek(100);
    EXPECT_EQ(f->Get(), bytes[100]);
    // Another program cuts the file to 70,000 bytes.
    const int64_t cut = 70000;
    // The file shrinks after the Reader has already read from it.
    ASSERT_EQ(truncate(path.c_str(), cut), 0);
    f->Seek(Reader::kWindowSize * 3);
    // The fourth window lies beyond the new end, so the read gives zeros and Size reports the new
    // length.
    EXPECT_EQ(ReadLong(*f, true), 0u);
    EXPECT_EQ(f->Size(), cut);
    EXPECT_TRUE(f->AtEnd());
    // The bytes that remain still read; a text stops at the new end.
    f->Seek(cut - 4);
    EXPECT_EQ(f->Get(), bytes[static_cast<size_t>(cut - 4)]);
    // Get moved the position to cut - 3, so only 3 bytes remain for Take.
    EXPECT_EQ(f->Take(1000).size(), 3u);
    // Cut again, to nothing, in the middle of a large read.
    ASSERT_EQ(truncate(path.c_str(), 0), 0);
    std::vector<uint8_t> big(static_cast<size_t>(Reader::kWindowSize * 2), 0xEE);
    f->Seek(0);
    // After a cut to zero, the read returns 0 bytes and overwrites the whole buffer with zeros,
    // and the position stays at 0.
    EXPECT_EQ(f->Read(big.data(), big.size()), 0u);
    EXPECT_EQ(big, std::vector<uint8_t>(big.size(), 0));
    EXPECT_EQ(f->Size(), 0);
    EXPECT_EQ(f->Position(), 0);
}

TEST(Reader, DirectoryOfAFileCutShortDecodesWithoutItsValues) {
    // A directory whose long texts lie far beyond it; the file is cut just
    // after the directory once it is open.
    test::Bytes b(true);
    test::AppendTiffHeader(b);
    const std::string longText(200000, 'x');
    // Both values are too long to fit inside their entries, so they lie after the directory: 45
    // bytes of Make and 200000 of Model.
    test::AppendDirectory(b, 0, {test::Ascii(tag::Make, "Canon" + std::string(40, ' ')),
                                  test::Ascii(tag::Model, longText)});
    const std::string path = test::WriteTempFile("cut-directory.tif", b.Data());
    auto f = Reader::Open(path);
    ASSERT_TRUE(f.has_value());
    // 8 + 2 + 2 * 12 + 4 = 38 bytes: the 8-byte header, the 2-byte entry count, two 12-byte
    // entries and the 4-byte next-directory offset. The entries survive, but their values do not.
    ASSERT_EQ(truncate(path.c_str(), 8 + 2 + 2 * 12 + 4), 0);
    TSubIFDResult result;
    TempData temp;
    int32_t makerCode = 0;
    // The already open Reader must notice the smaller size during decoding.
    DecodeDirectory(*f, true, 0, 8, makerCode, temp, result);
    // Both entries are still listed, yet no byte of the 200000-byte model text may appear in any
    // Info.
    EXPECT_EQ(result.Count, 2);
    EXPECT_EQ(f->Size(), 8 + 2 + 2 * 12 + 4);
    for (int32_t i = 0; i < result.Count; ++i)
        EXPECT_EQ(result.Items[static_cast<size_t>(i)].Info.find('x'), std::string::npos);
}

}  // namespace
}  // namespace varnel
