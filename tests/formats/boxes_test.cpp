/*
 * Exercises the walk over size-and-type boxes: a 32-bit size, a 64-bit size when that field is 1,
 * a 16-byte id after a "uuid" type, and a size of 0 that runs to the parent's end. Walk collects
 * each visited box as a Seen value and checks that the reader already stands at the box's body
 * when the callback runs. The tables check where each box starts, how long its header is, and the
 * size it is given after cutting to the parent. Separate tests cover FindBox with the full-box
 * version and flags, the loose walk, and the printable form of a four-character type. All buffers
 * are big-endian.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/boxes.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;

// HeaderSize is 8 for a plain box, 16 with a 64-bit size, and 24 for a uuid box. Size is the size
// after any cut to the parent's end.
struct Seen {
    std::string Type;
    int64_t Start, HeaderSize, Size;
    bool operator==(const Seen&) const = default;
};

// The callback returns true so that the walk goes on to the next sibling.
std::vector<Seen> Walk(const Bytes& b, int64_t begin, int64_t end) {
    Reader f = b.MakeReader();
    std::vector<Seen> seen;
    ForEachBox(f, begin, end, [&](const Box& box) {
        // The walker must leave the reader at the body, so callers can read their content without
        // seeking.
        EXPECT_EQ(f.Position(), box.Body()) << box.Type;
        seen.push_back({box.Type, box.Start, box.HeaderSize, box.Size});
        return true;
    });
    return seen;
}

TEST(Boxes, HeadersOfEveryShape) {
    struct Case {
        const char* what;
        Bytes bytes;
        // When the expected size is written as -1, the case uses the whole buffer as the parent.
        int64_t end;  // the parent's end; -1 = the whole buffer
        std::vector<Seen> expected;
    };
    std::vector<Case> cases;
    {
        Bytes b(false);
        // The first box declares 12 bytes, so its 4-byte zero body is skipped and the second box
        // starts at 12.
        b.U32(12).Str("free").U32(0).U32(8).Str("skip");
        cases.push_back({"two 32-bit boxes", b, -1, {{"free", 0, 8, 12}, {"skip", 12, 8, 8}}});
    }
    {
        Bytes b(false);
        // Size 1 means the 8 bytes after the type hold the size, here 0 and 20. The header is
        // therefore 16 bytes, the body is 4 zero bytes, and the next box starts at 20.
        b.U32(1).Str("mdat").U32(0).U32(20).Zeros(4).U32(8).Str("free");
        cases.push_back({"64-bit size", b, -1, {{"mdat", 0, 16, 20}, {"free", 20, 8, 8}}});
    }
    {
        Bytes b(false);
        // The buffer is 26 bytes long but the parent ends at 22, so the size-0 box at 8 gets 22 -
        // 8 = 14 bytes.
        b.U32(8).Str("free").U32(0).Str("mdat").Zeros(10);
        cases.push_back({"size 0 runs to the parent's end", b, 22, {{"free", 0, 8, 8}, {"mdat", 8, 8, 14}}});
    }
    {
        Bytes b(false);
        // The 16 id bytes count as header, so 8 + 16 = 24, leaving 4 bytes of body in 28.
        b.U32(28).Str("uuid").Zeros(16).U32(7);
        cases.push_back({"uuid box", b, -1, {{"uuid", 0, 24, 28}}});
    }
    {
        Bytes b(false);
        // The box declares 100 bytes but the buffer holds only 16, so it is reported at 16.
        b.U32(100).Str("moov").Zeros(8);
        cases.push_back({"a box longer than its parent is cut", b, -1, {{"moov", 0, 8, 16}}});
    }
    {
        Bytes b(false);
        // A declared size of 4 cannot hold its own 8-byte header, so the walk stops there and the
        // third box is never reached.
        b.U32(8).Str("free").U32(4).Str("bad!").U32(8).Str("free");
        cases.push_back({"a size below the header ends the walk", b, -1, {{"free", 0, 8, 8}}});
    }
    {
        Bytes b(false);
        // The second header would need bytes 8 to 16, past the parent's end at 12, so only the
        // first box is listed.
        b.U32(8).Str("free").U32(8).Str("next");
        cases.push_back({"the walk stops at the parent's end", b, 12, {{"free", 0, 8, 8}}});
    }
    {
        Bytes b(false);
        // An all-ones 64-bit size is cut to the 16 bytes present rather than overflowing.
        b.U32(1).Str("mdat").U32(0xFFFFFFFF).U32(0xFFFFFFFF);
        cases.push_back({"a huge 64-bit size", b, -1, {{"mdat", 0, 16, 16}}});
    }
    {
        Bytes b(false);
        // A uuid box needs 24 header bytes and only 12 exist, so no box is reported at all.
        b.U32(40).Str("uuid").Zeros(4);
        cases.push_back({"a uuid cut short", b, -1, {}});
    }
    for (Case& c : cases) {
        const int64_t end = c.end < 0 ? static_cast<int64_t>(c.bytes.Size()) : c.end;
        EXPECT_EQ(Walk(c.bytes, 0, end), c.expected) << c.what;
    }
}

TEST(Boxes, UuidFullBoxAndFind) {
    Bytes b(false);
    b.U32(8).Str("free");
    // The 16 bytes after "uuid" are the id: 0x85 ... 0x87 followed by twelve zeros. The next word
    // packs the version in its top byte and the flags in its low three bytes.
    b.U32(36).Str("uuid").Raw({0x85, 0xC0, 0xB6, 0x87}).Zeros(12).U32(0x01000002).U32(77);
    Reader f = b.MakeReader();
    Box box;
    // FindBox passes over the "free" box at 0 and returns the first box of the asked type.
    ASSERT_TRUE(FindBox(f, 0, f.Size(), "uuid", box));
    EXPECT_EQ(box.Start, 8);
    EXPECT_EQ(box.Uuid[0], 0x85);
    EXPECT_EQ(box.Uuid[3], 0x87);
    f.Seek(box.Body());
    // 0x01000002 splits into version 1 and flags 2. The value 77 follows, read big-endian.
    const FullBoxHeader h = ReadFullBoxHeader(f);
    EXPECT_EQ(h.Version, 1);
    EXPECT_EQ(h.Flags, 2u);
    EXPECT_EQ(ReadBigEndian(f, 4), 77u);
    EXPECT_FALSE(FindBox(f, 0, f.Size(), "moov", box));
}

// The 0 size of "cccc" still yields that box before the walk ends, which is why "dddd" is absent.
TEST(Boxes, LooseWalkKeepsTheOlderRules) {
    // 32-bit sizes only, the walk goes past the parent, and size 0 ends it.
    Bytes b(false);
    b.U32(8).Str("aaaa").U32(8).Str("bbbb").U32(0).Str("cccc").U32(8).Str("dddd");
    Reader f = b.MakeReader();
    std::vector<std::string> types;
    ForEachLooseBox(f, false, [&](const Box& box) { types.push_back(box.Type); });
    EXPECT_EQ(types, (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
}

// The byte 0xA9 is shown as "(c)", and the NUL and 0x01 bytes each become a dot.
TEST(Boxes, FourCcText) {
    EXPECT_EQ(FourCcText("heic"), "heic");
    EXPECT_EQ(FourCcText("\xA9xyz"), "(c)xyz");
    EXPECT_EQ(FourCcText(std::string("ab\0\x01", 4)), "ab..");
}

}  // namespace
}  // namespace varnel
