/*
 * Builds small HEIF files in memory from ISO box helpers and checks what ReadHeif and DecodeHeif
 * make of them. ReadHeif parses the meta box into a HeifFile item list. DecodeHeif then takes that
 * list with the same Reader, appends name=value rows to a TMakerResult and records embedded data
 * ranges in a BlockList. Each helper writes a box body with a Bytes writer and wraps it with
 * IsoBox or IsoFullBox, so the order of concatenation is the order of boxes in the file. The tests
 * cover every iloc layout, thumbnail and XMP items, and malformed counts, extents and references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text.h"
#include "formats/heif.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;
using test::IsoBox;
using test::IsoFullBox;
using test::Text;

// The body is the major brand, a zero 32-bit minor version, then the compatible brands, which the
// first test expects shown as "mif1, heic".
std::string Ftyp(std::string_view major) { return IsoBox("ftyp", std::string(major) + std::string(4, '\0') + "mif1heic"); }

// An item-information entry of version 2 (16-bit id) or 3 (32-bit id).
std::string Infe(int version, uint32_t id, std::string_view type, std::string_view contentType = {}) {
    // false selects Motorola (big-endian) order, as ISO boxes use; version 3 entries get a 32-bit
    // id, all others a 16-bit one.
    Bytes b(false);
    if (version >= 3)
        b.U32(id);
    else
        b.U16(id);
    // A zero 16-bit field comes before the four-character item type, and the item name is written
    // NUL-terminated.
    b.U16(0).Str(type).Str("name").U8(0);
    // Only mime items carry a content type, also NUL-terminated; the XMP item in the second test
    // uses it.
    if (!contentType.empty()) b.Str(contentType).U8(0);
    return IsoFullBox("infe", static_cast<uint8_t>(version), 0, Text(b));
}

// A version 0 iinf, so the entry count is 16 bits; the count is taken from the vector, so it
// always matches the entries that follow.
std::string Iinf(const std::vector<std::string>& entries) {
    Bytes b(false);
    b.U16(static_cast<uint32_t>(entries.size()));
    std::string body = Text(b);
    for (const std::string& e : entries) body += e;
    return IsoFullBox("iinf", 0, 0, body);
}

// One extent of an item; the offset is relative to the location's base.
struct Extent {
    uint64_t Offset, Length;
};
// One item's location: Method 0 points into the file and 1 into the idat box, as the first test's
// cases use; Base is added to every extent offset.
struct Location {
    uint32_t Id;
    int Method;
    uint64_t Base;
    std::vector<Extent> Extents;
};

// Writes v big-endian in size bytes; a size of 0, or any size other than 2, 4 or 8, writes
// nothing, which is how absent base or index fields are left out.
void Field(Bytes& b, int size, uint64_t v) {
    if (size == 8) b.U32(static_cast<uint32_t>(v >> 32)).U32(static_cast<uint32_t>(v));
    if (size == 4) b.U32(static_cast<uint32_t>(v));
    if (size == 2) b.U16(static_cast<uint32_t>(v));
}

std::string Iloc(int version, int offsetSize, int lengthSize, int baseSize, int indexSize,
                 const std::vector<Location>& items) {
    Bytes b(false);
    // The four sizes share one 16-bit word, four bits each; offsetSize 4, lengthSize 4, baseSize 0
    // and indexSize 0 give 0x4400.
    b.U16(static_cast<uint32_t>((offsetSize << 12) | (lengthSize << 8) | (baseSize << 4) | indexSize));
    // Versions 0 and 1 use 16-bit item counts and ids, version 2 uses 32-bit ones.
    if (version < 2)
        b.U16(static_cast<uint32_t>(items.size()));
    else
        b.U32(static_cast<uint32_t>(items.size()));
    for (const Location& l : items) {
        if (version < 2)
            b.U16(l.Id);
        else
            b.U32(l.Id);
        // The construction method field exists only from version 1 on.
        if (version >= 1) b.U16(static_cast<uint32_t>(l.Method));
        // The data reference index, always 0 here.
        b.U16(0);
        Field(b, baseSize, l.Base);
        b.U16(static_cast<uint32_t>(l.Extents.size()));
        for (const Extent& e : l.Extents) {
            // Extent indices are written as 0, and only when the version is at least 1 and
            // indexSize is nonzero.
            if (version >= 1) Field(b, indexSize, 0);
            Field(b, offsetSize, e.Offset);
            Field(b, lengthSize, e.Length);
        }
    }
    return IsoFullBox("iloc", static_cast<uint8_t>(version), 0, Text(b));
}

std::string Pitm(uint32_t id) {
    Bytes b(false);
    b.U16(id);
    return IsoFullBox("pitm", 0, 0, Text(b));
}

// ispe 64x48 (1), irot 1 (2), imir 1 (3), pixi 8,8,8 (4) for item 1.
std::string Iprp(uint32_t id) {
    // ipma holds one entry for the item with four one-byte associations; 0x81 and 0x84 set the
    // high bit on properties 1 and 4, while 2 and 3 are plain indices.
    Bytes ispe(false), pixi(false), ipma(false);
    ispe.U32(64).U32(48);
    // Three channels of 8 bits each, shown as "8,8,8".
    pixi.U8(3).U8(8).U8(8).U8(8);
    ipma.U32(1).U16(id).U8(4).U8(0x81).U8(2).U8(3).U8(0x84);
    std::string ipco = IsoFullBox("ispe", 0, 0, Text(ispe)) + IsoBox("irot", "\x01") + IsoBox("imir", "\x01") +
                       IsoFullBox("pixi", 0, 0, Text(pixi));
    return IsoBox("iprp", IsoBox("ipco", ipco) + IsoFullBox("ipma", 0, 0, Text(ipma)));
}

// A version 0 iref with one reference box of the given type: from, a count of 1, then to.
std::string Iref(uint32_t from, std::string_view type, uint32_t to) {
    Bytes b(false);
    b.U16(from).U16(1).U16(to);
    return IsoFullBox("iref", 0, 0, IsoBox(type, Text(b)));
}

// The Exif item's data: the distance to the TIFF header, then a tiny TIFF.
const std::string kExifData = std::string("\0\0\0\x02", 4) + "xxII*" + std::string("\0\x08\0\0\0", 5);

// Turns each of the first Count items into "name=value" in UTF-8 so results can be compared as
// plain strings.
std::vector<std::string> Rows(const TMakerResult& r) {
    std::vector<std::string> rows;
    for (int i = 0; i < r.Count; ++i)
        rows.push_back(Cp932ToUtf8(r.Items[static_cast<size_t>(i)].Name) + "=" +
                       Cp932ToUtf8(r.Items[static_cast<size_t>(i)].Info));
    return rows;
}

TEST(Heif, ItemLocationsOfEveryVersionAndFieldSize) {
    struct Case {
        const char* what;
        int version, offsetSize, lengthSize, baseSize, indexSize, method;
        bool split;  // two extents
    } cases[] = {
        {"version 0, 4-byte fields", 0, 4, 4, 0, 0, 0, false},
        {"version 0, 8-byte offsets and a base", 0, 8, 4, 4, 0, 0, false},
        {"version 1, extent indices", 1, 4, 4, 0, 4, 0, false},
        {"version 1, in idat", 1, 4, 2, 0, 0, 1, false},
        {"version 2, 32-bit ids, 8-byte lengths", 2, 4, 8, 8, 0, 0, false},
        {"two extents one after the other", 1, 4, 4, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // build takes the absolute file position of the Exif data; every field has a fixed width,
        // so the size of the result does not depend on dataPos.
        auto build = [&](uint64_t dataPos) {
            // When a base field exists it is 3 and the extent offset is lowered by 3, so base plus
            // offset still lands on dataPos.
            const uint64_t base = c.baseSize > 0 ? 3 : 0;
            std::vector<Extent> extents;
            // For idat data the offset is relative to the idat contents, which begin with
            // kExifData, so it is 0.
            const uint64_t start = (c.method == 1 ? 0 : dataPos) - base;
            if (c.split)
                extents = {{start, 5}, {start + 5, kExifData.size() - 5}};
            else
                extents = {{start, kExifData.size()}};
            std::string meta = IsoBox("hdlr", std::string(8, '\0') + "pict" + std::string(13, '\0')) + Pitm(1) +
                               Iinf({Infe(2, 1, "hvc1"), Infe(c.version == 2 ? 3 : 2, 2, "Exif")}) +
                               Iloc(c.version, c.offsetSize, c.lengthSize, c.baseSize, c.indexSize,
                                    {{2, c.method, base, extents}}) +
                               Iref(2, "cdsc", 1) + Iprp(1);
            if (c.method == 1) meta += IsoBox("idat", kExifData);
            return Ftyp("heic") + IsoFullBox("meta", 0, 0, meta);
        };
        // In the file, the data follows the meta box in a media-data box.
        const std::string file =
            c.method == 1 ? build(0) : build(build(0).size() + 8) + IsoBox("mdat", kExifData);
        Reader f(test::ToBytes(file));
        const HeifFile heif = ReadHeif(f);
        TMakerResult r;
        BlockList blocks;
        DecodeHeif(f, heif, r, blocks);
        const EmbeddedBlock* exif = blocks.Find(BlockKind::Exif);
        ASSERT_NE(exif, nullptr) << c.what;
        f.Seek(exif->Position);
        // The first four bytes of kExifData hold 2, so the TIFF header starts 4 + 2 = 6 bytes into
        // the item, past "xx".
        EXPECT_EQ(ReadRaw(f, 4), std::string("II*\0", 4)) << c.what;
        // The block covers only the TIFF part: 14 bytes of item data minus the 6-byte prefix gives
        // 8.
        EXPECT_EQ(exif->Length, static_cast<int64_t>(kExifData.size() - 6)) << c.what;
        const std::vector<std::string> rows = Rows(r);
        // Checked before indexing, so a short result fails the case instead of reading past the
        // vector.
        ASSERT_GE(rows.size(), 7u) << c.what;
        EXPECT_EQ(rows[0], "ブランド=heic") << c.what;
        EXPECT_EQ(rows[1], "互換ブランド=mif1, heic") << c.what;
        EXPECT_EQ(rows[2], "主画像=1 (hvc1)") << c.what;
        // The property rows follow in association order: ispe, irot, imir, pixi.
        EXPECT_EQ(rows[3], "画像サイズ=64 x 48") << c.what;
        EXPECT_EQ(rows[4], "回転=90度 (反時計回り)") << c.what;
        EXPECT_EQ(rows[5], "反転=上下") << c.what;
        EXPECT_EQ(rows[6], "ビット深度=8,8,8") << c.what;
    }
}

TEST(Heif, ThumbnailsXmpAndJpegItemsAreBlocks) {
    const std::string jpeg("\xFF\xD8\xFF\xD9", 4);
    const std::string xmp = "<x:xmpmeta/>";
    // Three items lie back to back in mdat: two 4-byte JPEG streams (items 1 and 2), then the XMP
    // text (item 3).
    auto build = [&](uint32_t dataPos) {
        std::string meta = Pitm(1) +
                           Iinf({Infe(2, 1, "jpeg"), Infe(2, 2, "jpeg"), Infe(2, 3, "mime", "application/rdf+xml")}) +
                           Iloc(0, 4, 4, 0, 0,
                                {{1, 0, 0, {{dataPos, 4}}}, {2, 0, 0, {{dataPos + 4, 4}}},
                                 {3, 0, 0, {{dataPos + 8, xmp.size()}}}}) +
                           Iref(2, "thmb", 1);
        return Ftyp("mif1") + IsoFullBox("meta", 0, 0, meta);
    };
    // Measured with a dummy position; the 8 skips the mdat header, as in the first test.
    const uint32_t dataPos = static_cast<uint32_t>(build(0).size() + 8);
    const std::string file = build(dataPos) + IsoBox("mdat", jpeg + jpeg + xmp);
    Reader f(test::ToBytes(file));
    TMakerResult r;
    BlockList blocks;
    DecodeHeif(f, ReadHeif(f), r, blocks);
    ASSERT_NE(blocks.Find(BlockKind::Thumbnail), nullptr);
    // The thmb reference makes item 2 the thumbnail at dataPos + 4, while the primary item 1
    // becomes the preview at dataPos.
    EXPECT_EQ(blocks.Find(BlockKind::Thumbnail)->Position, dataPos + 4);
    ASSERT_NE(blocks.Find(BlockKind::Preview), nullptr);
    EXPECT_EQ(blocks.Find(BlockKind::Preview)->Position, dataPos);
    ASSERT_NE(blocks.Find(BlockKind::Xmp), nullptr);
    EXPECT_EQ(blocks.Find(BlockKind::Xmp)->Length, static_cast<int64_t>(xmp.size()));
    const std::vector<std::string> rows = Rows(r);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "サムネイル=2 (jpeg)"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "項目数=3"), rows.end());
}

// Each case is a meta box that lies about sizes, positions or references; the test only requires a
// bounded item list, blocks inside the file and no Exif block.
TEST(Heif, HostileCountsAndExtentsStayInside) {
    struct Case {
        const char* what;
        std::string meta;
    } cases[] = {
        // An item count far beyond the box.
        {"huge iloc count", IsoFullBox("iloc", 1, 0, std::string("\x44\x00\xFF\xFF", 4))},
        {"huge iinf count", IsoFullBox("iinf", 1, 0, std::string("\xFF\xFF\xFF\xFF", 4))},
        // An extent past the end of the file and one with a wrapping base.
        {"extent past the end", Iinf({Infe(2, 2, "Exif")}) + Iloc(0, 4, 4, 0, 0, {{2, 0, 0, {{1u << 30, 100}}}})},
        {"wrapping base", Iinf({Infe(2, 2, "Exif")}) +
                              Iloc(1, 8, 8, 8, 0, {{2, 0, ~uint64_t{0}, {{~uint64_t{0}, ~uint64_t{0}}}}})},
        // Properties named by indices that do not exist.
        {"ipma past ipco", IsoBox("iprp", IsoBox("ipco", "") + IsoFullBox("ipma", 0, 1, std::string("\0\0\0\x01\0\x01\x02\xFF\xFF\x7F\xFF", 11)))},
        // A reference loop: each item a thumbnail of the other.
        {"iref loop", Iref(1, "thmb", 2) + Iref(2, "thmb", 1)},
    };
    for (const Case& c : cases) {
        // There is no mdat, so no real item data exists anywhere in these files.
        const std::string file = Ftyp("heic") + IsoFullBox("meta", 0, 0, c.meta);
        Reader f(test::ToBytes(file));
        const HeifFile heif = ReadHeif(f);
        EXPECT_LE(heif.Items.size(), kMaxHeifItems) << c.what;
        TMakerResult r;
        BlockList blocks;
        DecodeHeif(f, heif, r, blocks);
        for (const EmbeddedBlock& b : blocks.All()) {
            EXPECT_GE(b.Position, 0) << c.what;
            // The sum is checked, not just the start, so an extent that starts inside the file but
            // runs past its end also fails.
            EXPECT_LE(b.Position + b.Length, static_cast<int64_t>(file.size())) << c.what;
        }
        EXPECT_EQ(blocks.Find(BlockKind::Exif), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace varnel
