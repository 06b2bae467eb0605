// Damaged and hostile directories: nothing may crash, hang or allocate
// beyond what the file holds.
#include "exif/directory.h"

#include <gtest/gtest.h>

#include <climits>

#include "exif/entry_text.h"
#include "support/directory_fixtures.h"

namespace varnel {
namespace {

using test::Bytes;
using test::DecodeBytes;
using test::DecodeEntries;
using test::Entry;
using test::AtOffset;
using test::Typed;


// Feeds the directory decoder damaged input and checks that it stays within the file and within
// its own limits. The cases are: positions outside the file, entry counts that run past the end,
// value offsets past the end, absurd or negative counts, many long value lists, too many
// sub-directory links, arithmetic that overflows, and every third position of a block of
// pseudo-random bytes. Most cases build a directory through the fixture helpers and read back
// Count, item texts, TempData fields and where the file was left. Overflowing or unreadable values
// give empty or fixed texts for that item only, while the remaining items decode normally.
TEST(HostileDirectory, PositionOutsideTheFileGivesCountMinusOne) {
    Bytes b;
    test::AppendTiffHeader(b);
    test::AppendDirectory(b, 0, {test::Shorts(0x0112, {1}, true)});
    const int32_t size = static_cast<int32_t>(b.Size());
    // The positions are: no bytes left, one byte left (not enough for the 16-bit count), negative,
    // and INT_MAX. Each one yields Count -1.
    for (int32_t pos : {size, size - 1, -5, INT_MAX}) {
        auto d = DecodeBytes(b, 0, pos);
        EXPECT_EQ(d.Result.Count, -1) << pos;
    }
}

TEST(HostileDirectory, EntryCountPastTheEndDecodesOnlyWholeEntries) {
    for (bool in : {true, false}) {
        Bytes b(in);
        test::AppendTiffHeader(b);
        test::AppendDirectory(b, 0, {test::Shorts(0x0112, {1}, in), test::Shorts(0x0128, {2}, in)});
        // Offset 8 is the entry count right after the 8-byte header; it is overwritten to claim
        // 65535 entries.
        b.PutU16(8, 0xFFFF);
        // Worked size: 8 header + 2 count + 24 for two entries + 6 = 40 bytes, so only two whole
        // entries exist.
        b.Data().resize(8 + 2 + 12 * 2 + 6);  // half of a third entry
        auto d = DecodeBytes(b, 0, 8);
        EXPECT_EQ(d.Result.Count, 2);
        EXPECT_EQ(d.Info(0x0128), "インチ");
        EXPECT_EQ(d.PositionAfter, static_cast<int64_t>(b.Size()));  // the link lies past the end
    }
}

TEST(HostileDirectory, ValuesBeyondTheEndReadAsNothing) {
    const bool in = true;
    // All three offsets lie far beyond a file of about 130 bytes: one just under 2^31, one just
    // under 2^32 and one at 1 MiB.
    for (uint32_t offset : {0x7FFFFFF0u, 0xFFFFFFF0u, 0x00100000u}) {
        auto d = DecodeEntries(in, {
                                       AtOffset(0x010E, 2, 40, offset),
                                       AtOffset(0x0102, 3, 3, offset),
                                       AtOffset(0x0111, 4, 3, offset),
                                       AtOffset(0x011A, 5, 1, offset),
                                       AtOffset(0x829A, 5, 1, offset),
                                       AtOffset(0x9201, 10, 1, offset),
                                       AtOffset(0x1000, 1, 10, offset),
                                       AtOffset(0x1001, 12, 2, offset),
                                       AtOffset(0x9286, 7, 40, offset),
                                       AtOffset(0x9000, 7, 8, offset),
                                   });
        ASSERT_EQ(d.Result.Count, 10);
        // Unreadable values give an empty text for ASCII, user comment and version, "0" for
        // numbers, "0/0" for a plain rational, and a fixed text for 0x829A.
        EXPECT_EQ(d.Info(0x010E), "");
        EXPECT_EQ(d.Info(0x0102), "0");
        EXPECT_EQ(d.Info(0x0111), "0");
        EXPECT_EQ(d.Info(0x011A), "0/0");
        EXPECT_EQ(d.Info(0x829A), "不明");
        EXPECT_EQ(d.Info(0x9201), "");
        EXPECT_EQ(d.Info(0x1000), "");
        EXPECT_EQ(d.Info(0x1001), "0");
        EXPECT_EQ(d.Info(0x9286), "");
        EXPECT_EQ(d.Info(0x9000), "");
    }
}

TEST(HostileDirectory, AbsurdCountsStayWithinTheFile) {
    for (bool in : {true, false}) {
        auto d = DecodeEntries(in, {
                                       AtOffset(0x1000, 4, 0x7FFFFFFF, 0),   // LONGs over the whole file
                                       AtOffset(0x1001, 3, 0x40000000, 0),   // 2^31 bytes of SHORTs
                                       AtOffset(0x1002, 5, 0x20000000, 0),   // 2^32 bytes of RATIONALs
                                       AtOffset(0x1003, 1, 0x7FFFFFFF, 0),   // BYTEs
                                       AtOffset(0x1004, 7, 0x7FFFFFFF, 0),   // UNDEFINED
                                       AtOffset(0x9286, 7, 0x7FFFFFFF, 0),   // user comment
                                       AtOffset(0x1005, 12, 0x7FFFFFFF, 0),  // DOUBLEs
                                       AtOffset(0x1006, 2, 0x7FFFFFFF, 0),   // ASCII
                                       AtOffset(0x83BB, 4, 0x7FFFFFFF, 0),   // IPTC length overflows
                                   });
        ASSERT_EQ(d.Result.Count, 9);
        // Worked size: 8 header + 2 count + 108 for nine entries + 4 link = 122 bytes.
        const size_t fileSize = 8 + 2 + 12 * 9 + 4;
        // One value per LONG of the file at most: "n," is at least two bytes each.
        EXPECT_LE(d.Info(0x1000).size(), fileSize / 4 * 12);
        // SHORTs need 2 bytes each and at most six characters each ("65535,"), so 122 bytes allow
        // 61 values.
        EXPECT_LE(d.Info(0x1001).size(), fileSize / 2 * 6);
        EXPECT_LE(d.Info(0x1002).size(), fileSize / 8 * 24);
        // Reading from offset 0 to the end gives all 122 bytes, each shown as two hex digits, so
        // the length is exactly 244.
        EXPECT_EQ(d.Info(0x1003).size(), fileSize * 2);
        // UNDEFINED reports the declared count, not the number of bytes that could be read.
        EXPECT_EQ(d.Info(0x1004), "2147483647 Bytes");
        EXPECT_LE(d.Info(0x9286).size(), fileSize);
        // The IPTC byte length, 4 × 0x7FFFFFFF, does not fit in int32 and is held at INT_MAX.
        EXPECT_EQ(d.Temp.IPTCLength, INT_MAX);
    }
}

TEST(HostileDirectory, NegativeCountsListNoValues) {
    auto d = DecodeEntries(true, {
                                     AtOffset(0x1000, 3, 0xFFFFFFFF, 0x00050004),
                                     AtOffset(0x1001, 4, 0x80000000, 7),
                                     AtOffset(0x1002, 1, 0xFFFFFFFF, 0x01020304),
                                     AtOffset(0x83BB, 7, 0xFFFFFFFF, 0),
                                     AtOffset(0x9286, 7, 0xFFFFFFFF, 0),
                                 });
    ASSERT_EQ(d.Result.Count, 5);
    // Counts with the top bit set are read as negative int32. The unknown-tag name shows type 3
    // and count -1, and no values are listed.
    EXPECT_EQ(d.Name(0x1000), "Unknown (1000)3,-1");
    EXPECT_EQ(d.Info(0x1000), "");
    EXPECT_EQ(d.Info(0x1001), "");
    EXPECT_EQ(d.Info(0x1002), "");
    // A negative IPTC count leaves the length at 0.
    EXPECT_EQ(d.Temp.IPTCLength, 0);
    EXPECT_EQ(d.Info(0x9286), "");
}

TEST(HostileDirectory, LongValueListsAreCut) {
    // A hundred entries that each claim the whole of a 256 KiB file.
    std::vector<Entry> entries;
    for (uint16_t i = 0; i < 100; ++i) entries.push_back(AtOffset(static_cast<uint16_t>(0x1000 + i), 3, 131072, 0));
    Bytes b;
    test::AppendTiffHeader(b);
    test::AppendDirectory(b, 0, entries);
    // Padding to 256 KiB makes each claimed list, 131072 SHORTs = 256 KiB from offset 0, fully
    // readable, so only the text cap can keep it short.
    b.PadTo(256 * 1024);
    auto d = DecodeBytes(b, 0, 8);
    ASSERT_EQ(d.Result.Count, 100);
    for (int32_t i = 0; i < d.Result.Count; ++i)
        EXPECT_LE(d.Result.Items[static_cast<size_t>(i)].Info.size(), kMaxValueListText + 8);
}

TEST(HostileDirectory, FurtherDirectoryListNeverOverflows) {
    std::vector<Entry> entries;
    // Thirty 0xC4A5 entries fill the sub-directory list before 0x014A adds three more, and the
    // count stays at kMaxSubIFDs.
    for (uint16_t i = 0; i < 30; ++i) entries.push_back(test::Undefined(0xC4A5, "PrintIM0300"));
    entries.push_back(test::Longs(0x014A, {1, 2, 3}, true));
    auto d = DecodeEntries(true, entries);
    EXPECT_EQ(d.Result.Count, 31);
    EXPECT_EQ(d.Temp.SubIFDCount, TempData::kMaxSubIFDs);
}

TEST(HostileDirectory, ArithmeticFailureEmptiesOnlyThatItem) {
    const bool in = false;
    // Worked failures: 28/0 as f-number divides by zero; signed 0x80000000/1 as shutter speed is
    // an exponent of INT_MIN; 0x7FFFFFFF as aperture overflows the power; 0/0 as exposure bias has
    // no value.
    auto d = DecodeEntries(in, {
                                   test::Rationals(0x829D, {{28, 0}}, in),
                                   test::Rationals(0x9201, {{0x80000000, 1}}, in, true),
                                   test::Rationals(0x9202, {{0x7FFFFFFF, 1}}, in),
                                   test::Rationals(0x9204, {{0, 0}}, in, true),
                                   test::Rationals(0x920A, {{35, 1}}, in),
                               });
    ASSERT_EQ(d.Result.Count, 5);
    for (uint16_t tag : {0x829D, 0x9201, 0x9202, 0x9204}) EXPECT_EQ(d.Info(tag), "") << std::hex << tag;
    // The last item still formats, so one failure does not empty the items after it.
    EXPECT_EQ(d.Info(0x920A), "35.00(mm)");
}

// Every position of a noisy buffer decoded as a directory, in both byte
// orders: the walk ends, stays within its limits and leaves the file at the
// link (or at the end when the link lies past it).
TEST(HostileDirectory, DecodingAtEveryPositionOfNoise) {
    std::vector<uint8_t> noise(4096);
    // A fixed seed and a linear congruential step give the same bytes on every run.
    uint32_t state = 12345;
    for (uint8_t& b : noise) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 16);
        if ((state >> 8) % 4 == 0) b = 0;  // small counts and offsets now and then
    }
    Reader f{std::vector<uint8_t>(noise)};
    for (bool in : {true, false}) {
        for (int32_t pos = 0; pos < static_cast<int32_t>(noise.size()); pos += 3) {
            TSubIFDResult result;
            TempData temp;
            int32_t code = 0;
            // The base pos % 64 is always at or below the position. This first decode only checks
            // the caps on Count and SubIFDCount.
            DecodeDirectory(f, in, pos % 64, pos, code, temp, result, &test::kMakerRecognition);
            ASSERT_LE(result.Count, 100);
            ASSERT_LE(temp.SubIFDCount, TempData::kMaxSubIFDs);
            f.Seek(pos);
            // The link lies after the 2-byte count and 12 bytes per entry. Reading the count moves
            // the file, so the directory is decoded again before checking the position.
            const int64_t link = pos + 2 + 12 * int64_t{ReadWord(f, in)};
            DecodeDirectory(f, in, pos % 64, pos, code, temp, result, &test::kMakerRecognition);
            // Count -1 is allowed only when fewer than two bytes remain from the position.
            if (result.Count == -1) {
                EXPECT_LT(f.Size() - pos, 2) << pos;
                continue;
            }
            EXPECT_EQ(f.Position(), std::min<int64_t>(link, f.Size())) << pos;
        }
    }
}

}  // namespace
}  // namespace varnel
