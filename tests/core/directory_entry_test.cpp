#include "core/directory_entry.h"

#include <gtest/gtest.h>

#include "core/records.h"
#include "exif/directory.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;

// One raw entry: tag, type, count and the value field as a LONG.
struct RawEntry {
    uint16_t Tag;
    uint16_t Type;
    uint32_t Count;
    uint32_t Field;
};

// A directory at `dirPos` of a file that starts with `dirPos` filler bytes:
// the count, the entries and the link.
Bytes Directory(bool intel, size_t dirPos, std::initializer_list<RawEntry> entries, uint32_t link) {
    Bytes b(intel);
    b.Zeros(dirPos);
    b.U16(static_cast<uint32_t>(entries.size()));
    for (const RawEntry& e : entries) b.U16(e.Tag).U16(e.Type).U32(e.Count).U32(e.Field);
    b.U32(link);
    return b;
}

class TiffDirectoryOrder : public ::testing::TestWithParam<bool> {};

// Whether the value lies in the entry, and where it lies when it does not.
TEST_P(TiffDirectoryOrder, EntriesAndValuePositions) {
    const bool intel = GetParam();
    constexpr int64_t kBase = 10;
    constexpr int64_t kDir = 30;
    struct Case {
        RawEntry Raw;
        bool InEntry;
        int64_t ValuePos;  // -1: the value field's own position
        int32_t Offset;    // relative to kBase; 0 with ValuePos -1
    };
    const Case cases[] = {
        {{0x0112, 3, 1, 0x00060000}, true, -1, 0},             // one SHORT
        {{0x0212, 3, 2, 0x00020001}, true, -1, 0},             // two SHORTs fill the field
        {{0x0102, 3, 3, 0x00000100}, false, kBase + 0x100, 0x100},  // three SHORTs do not
        {{0x8769, 4, 1, 0x00001234}, true, -1, 0},             // one LONG
        {{0x829A, 5, 1, 0x00000040}, false, kBase + 0x40, 0x40},    // a RATIONAL never fits
        {{0x9000, 7, 4, 0x30323230}, true, -1, 0},             // four bytes
        {{0x9286, 7, 5, 0x00000080}, false, kBase + 0x80, 0x80},
        {{0xABCD, 99, 4, 0x11223344}, true, -1, 0},            // an unknown type counts one byte a value
        {{0x0000, 0, 0, 0x00000000}, true, -1, 0},             // nothing to hold
        {{0x0100, 1, 0xFFFFFFFFu, 0x20}, false, kBase + 0x20, 0x20},  // a huge count is not in the entry
        {{0x0101, 2, 8, 0xFFFFFFF8u}, false, kBase - 8, -8},   // the stored offset is signed
    };
    Bytes b(intel);
    b.Zeros(kDir);
    b.U16(static_cast<uint32_t>(std::size(cases)));
    for (const Case& c : cases) b.U16(c.Raw.Tag).U16(c.Raw.Type).U32(c.Raw.Count).U32(c.Raw.Field);
    b.U32(0x0BADF00D);
    Reader f = b.MakeReader();
    f.Seek(3);

    const TiffDirectory dir(f, intel, kBase, kDir);
    EXPECT_TRUE(dir.CountReadable());
    ASSERT_EQ(dir.Count(), std::size(cases));
    EXPECT_EQ(dir.WholeEntries(), std::size(cases));
    for (uint32_t i = 0; i < dir.Count(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        const TiffEntry e = dir.Entry(i);
        const int64_t entryPos = kDir + 2 + 12 * int64_t{i};
        EXPECT_EQ(e.Tag, c.Raw.Tag);
        EXPECT_EQ(e.Type, c.Raw.Type);
        EXPECT_EQ(e.Count, c.Raw.Count);
        EXPECT_EQ(e.FieldValue, c.Raw.Field);
        EXPECT_EQ(e.InEntry, c.InEntry);
        EXPECT_EQ(e.FieldPos, entryPos + 8);
        EXPECT_EQ(e.ValuePos, c.ValuePos < 0 ? entryPos + 8 : c.ValuePos);
        EXPECT_EQ(e.Offset, c.ValuePos < 0 ? static_cast<int32_t>(entryPos + 8 - kBase) : c.Offset);
        EXPECT_EQ(e.End, entryPos + 12);
        // The field's bytes as stored, and the same entry decoded from memory.
        const uint8_t* stored = b.Data().data() + entryPos;
        EXPECT_TRUE(std::equal(e.Field.begin(), e.Field.end(), stored + 8));
        const TiffEntry m = DecodeTiffEntry(std::span<const uint8_t, 12>(stored, 12), intel, kBase, entryPos);
        EXPECT_EQ(m.Tag, e.Tag);
        EXPECT_EQ(m.Count, e.Count);
        EXPECT_EQ(m.ValuePos, e.ValuePos);
    }
    EXPECT_EQ(dir.LinkPos(), kDir + 2 + 12 * int64_t{std::size(cases)});
    EXPECT_EQ(dir.NextLink(), 0x0BADF00Du);
    EXPECT_EQ(f.Position(), 3) << "the reader is not moved";
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, TiffDirectoryOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Intel" : "Motorola"; });

// A table cut short by the end of the file: the count stands, only whole
// entries count as present, and missing bytes read as zero.
TEST(TiffDirectory, TruncatedTable) {
    Bytes b = Directory(true, 4, {{0x0100, 3, 1, 640}, {0x0101, 3, 1, 480}, {0x0102, 3, 1, 8}}, 0x44);
    b.Data().resize(4 + 2 + 12 * 2 + 5);  // two whole entries and five bytes of the third
    b.PutU16(4, 5);                       // a count that claims five
    Reader f = b.MakeReader();
    const TiffDirectory dir(f, true, 0, 4);
    EXPECT_EQ(dir.Count(), 5u);
    EXPECT_EQ(dir.WholeEntries(), 2u);
    const TiffEntry part = dir.Entry(2);
    EXPECT_EQ(part.Tag, 0x0102);
    EXPECT_EQ(part.Type, 3);
    EXPECT_EQ(part.Count, 1u) << "one byte of the count is present";
    EXPECT_EQ(part.FieldValue, 0u);
    const TiffEntry beyond = dir.Entry(4);
    EXPECT_EQ(beyond.Tag, 0);
    EXPECT_EQ(beyond.Count, 0u);
    EXPECT_EQ(dir.NextLink(), 0u) << "the link lies past the end";
}

// Positions at and beyond the edges of the file read as the Reader reads
// them after a Seek there: a position outside the file reads as its end.
TEST(TiffDirectory, PositionsAtTheEdges) {
    const Bytes b = Directory(false, 0, {{0x0100, 3, 1, 0x02800000}}, 0x00000010);
    Reader f = b.MakeReader();
    const int64_t size = f.Size();
    struct Case {
        int64_t Pos;
        bool Readable;
        uint32_t Count;
        uint32_t Whole;
        uint32_t Link;
    };
    const Case cases[] = {
        {0, true, 1, 1, 0x10},
        {size - 2, true, 0x0010, 0, 0},  // the low half of the link read as a count
        {size - 1, false, 0x1000, 0, 0},
        {size, false, 0, 0, 0},
        {size + 100, false, 0, 0, 0},
        // Outside the file the count is zero, and the link is read two bytes on.
        {-2, false, 0, 0, 0x00010100},
        {-100, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pos);
        const TiffDirectory dir(f, false, 0, c.Pos);
        EXPECT_EQ(dir.CountReadable(), c.Readable);
        EXPECT_EQ(dir.Count(), c.Count);
        EXPECT_EQ(dir.WholeEntries(), c.Whole);
        EXPECT_EQ(dir.NextLink(), c.Link);
        // The link as read through the Reader.
        f.Seek(c.Pos);
        const uint32_t count = ReadWord(f, false);
        f.Seek(c.Pos + 2 + 12 * int64_t{count});
        EXPECT_EQ(dir.NextLink(), ReadLong(f, false));
    }
}

// The directory decoder reports the link after the last entry, whatever
// the count; the file is left at the link.
TEST(TiffDirectory, DecoderReportsTheNextLink) {
    struct Case {
        uint32_t StoredCount;
        size_t Cut;  // 0: the whole file
    };
    const Case cases[] = {{2, 0}, {0, 0}, {150, 0}, {2, 2 + 12 + 8}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.StoredCount);
        Bytes b = Directory(true, 8, {{0x0100, 3, 1, 640}, {0x0101, 3, 1, 480}}, 0x1234);
        b.PutU16(8, c.StoredCount);
        if (c.Cut != 0) b.Data().resize(8 + c.Cut);
        Reader f = b.MakeReader();
        TSubIFDResult result;
        TempData temp;
        int32_t code = 0;
        DecodeDirectory(f, true, 0, 8, code, temp, result);
        const TiffDirectory dir(f, true, 0, 8);
        EXPECT_EQ(static_cast<uint32_t>(result.NextOffset), dir.NextLink());
        if (c.StoredCount == 2 && c.Cut == 0) {
            EXPECT_EQ(result.NextOffset, 0x1234);
        }
        if (dir.CountReadable()) {
            EXPECT_EQ(f.Position(), std::min(dir.LinkPos(), f.Size()));
        }
    }
}

}  // namespace
}  // namespace varnel
