/*
 * Builds Photoshop image-resource blocks byte by byte and runs DecodePhotoshopResources over them.
 * Each test checks the listed items and the positions the decoder leaves in TMakerResult for other
 * decoders. Each resource is a four-character type, a 16-bit number, a name, a 32-bit size field
 * and data padded to an even length, and the decoder walks them in order from a start offset
 * within a given length. The tests cover how labels are chosen, how odd sizes and names keep the
 * walk in step, thumbnails that set the preview, IPTC and Exif positions, the probe that picks the
 * name form, the item cap and damaged input that must end the walk. ReadTextToDoubleNul, which
 * reads the second name form, is checked on its own.
 */
#include "formats/photoshop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "core/vocabulary.h"
#include "support/bytes.h"
#include "support/item_lines.h"

namespace varnel {
namespace {

using test::ItemLines;

using test::Bytes;

// Passed both to every Bytes writer and to the decoder as the byte-order flag, so the multibyte
// fields written here are read back in the same order.
constexpr bool kMotorola = false;

// Names as they stand in the file.
const std::vector<uint8_t> kEmptyName{0x00, 0x00};

// Appends one resource; `size` is the size field, the data is padded to the
// rounded size.
void AddResource(Bytes& b, uint16_t number, const std::vector<uint8_t>& name, const std::string& data,
                 std::string_view type = "8BIM") {
    // With kEmptyName the header is 4 + 2 + 2 + 4 = 12 bytes, which is why the tests below expect
    // a resource's data at offset 12 from its start.
    b.Str(type).U16(number).Append(name).U32(static_cast<uint32_t>(data.size())).Str(data);
    // An odd size gets one pad byte, so 7 data bytes occupy 8 and the next resource starts where
    // the decoder steps to after rounding.
    if (data.size() % 2 != 0) b.U8(0);
}

// Decodes without probing unless asked. A negative length means everything from start to the end
// of the bytes, while the damage tests pass a length beyond the file.
TMakerResult Decode(const Bytes& b, int32_t start, bool probe, int32_t length = -1) {
    Reader f = b.MakeReader();
    TMakerResult r;
    DecodePhotoshopResources(f, kMotorola, start, r, probe,
                             length < 0 ? static_cast<int32_t>(b.Size()) - start : length);
    return r;
}

// A name is a length byte and text, padded to an even total. Three letters plus the length byte
// make four bytes with no pad. Two letters leave a pad byte, which ends up in the label. An empty
// name falls back to the label for the number, or to Unknown (n) when the number has none.
TEST(PhotoshopResources, LabelComesFromTheNameOrTheNumber) {
    struct Case {
        const char* what;
        uint16_t number;
        std::vector<uint8_t> name;
        std::string label;
    };
    const std::vector<Case> cases{
        {"empty name, known number", 1039, kEmptyName, "ICC Profile"},
        {"odd-length name, no pad byte", 1039, {0x03, 'a', 'b', 'c'}, "abc"},
        {"even-length name keeps its pad byte", 1039, {0x02, 'a', 'b', 0x00}, std::string("ab\0", 3)},
        {"empty name, unknown number", 1234, kEmptyName, "Unknown (1234)"},
        {"empty name, highest number", 10000, kEmptyName, "Print flags"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b(kMotorola);
        AddResource(b, c.number, c.name, "DATA");
        AddResource(b, 1005, kEmptyName, "xy");
        TMakerResult r = Decode(b, 0, false);
        ASSERT_EQ(r.Count, 2);
        EXPECT_EQ(r.Items[0].Tag, c.number);
        EXPECT_EQ(r.Items[0].Name, c.label);
        // Info is the data size, four bytes here, whichever way the label was chosen.
        EXPECT_EQ(r.Items[0].Info, "4Byte");
        // The name was consumed exactly: the next resource is read in step.
        EXPECT_EQ(r.Items[1].Name, "DisplayInfo");
        EXPECT_EQ(r.Items[1].Info, "2Byte");
    }
}

// Numbers 1061 and 1062 get labels only while an ExtendedVocabularyScope built with true exists.
// 1234 stays unknown in both vocabularies, which shows that the scope adds labels without renaming
// anything else.
TEST(PhotoshopResources, LaterResourcesAreNamedOnlyWithTheExtendedVocabulary) {
    Bytes b(kMotorola);
    AddResource(b, 1061, kEmptyName, "0123456789abcdef");
    AddResource(b, 1062, kEmptyName, "scale!");
    AddResource(b, 1234, kEmptyName, "xy");
    EXPECT_EQ(ItemLines(Decode(b, 0, false)),
              (std::vector<std::string>{"Unknown (1061) = 16Byte", "Unknown (1062) = 6Byte", "Unknown (1234) = 2Byte"}));
    // The scope lives to the end of the test, so the second decode of the same bytes sees the
    // extended labels.
    ExtendedVocabularyScope extended(true);
    EXPECT_EQ(ItemLines(Decode(b, 0, false)),
              (std::vector<std::string>{"Caption digest = 16Byte", "Print scale = 6Byte", "Unknown (1234) = 2Byte"}));
}

// The listed size is the rounded one, 8 for a size field of 7. The URL resource is found only if
// the walk steps over the pad byte.
TEST(PhotoshopResources, OddSizeIsRoundedUpAndStepsToTheNextResource) {
    Bytes b(kMotorola);
    AddResource(b, 1034, kEmptyName, "1234567");  // size 7, one pad byte
    AddResource(b, 1035, kEmptyName, "http");
    TMakerResult r = Decode(b, 0, false);
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"CopyrightFlag = 8Byte", "URL = 4Byte"}));
}

TEST(PhotoshopResources, JpegThumbnailSetsThePreview) {
    Bytes b(kMotorola);
    b.Zeros(188);  // the resource header ends and its data starts at 200
    b.Str("8BIM").U16(1036).Append(kEmptyName).U32(5000);
    ASSERT_EQ(b.Size(), 200u);
    // The thumbnail data holds format 1, width 160, height 120 and 16 more header bytes, 28 in
    // all, so the JPEG starting with FF D8 sits at 200 + 28 = 228.
    b.U32(1).U32(160).U32(120).Zeros(16).Raw({0xFF, 0xD8});
    // Padding the file to 5200 bytes leaves exactly 5000 bytes after the data start at 200, so the
    // preview length is not clamped here.
    b.PadTo(200 + 5000);
    TMakerResult r = Decode(b, 188, false);
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"ThumbnailResource = JPEG Format (Offset:228Size:5000)",
                                                    "サムネイルの種類 = JPEG", "サムネイル幅 = 160",
                                                    "サムネイル高さ = 120"}));
    EXPECT_EQ(r.Items[0].Tag, 1036);
    // The rows for the thumbnail's kind, width and height carry tag -1, so only the resource row
    // holds the resource number.
    EXPECT_EQ(r.Items[1].Tag, -1);
    EXPECT_EQ(r.Items[3].Tag, -1);
    EXPECT_EQ(r.PreviewPos, 228);
    EXPECT_EQ(r.PreviewLength, 5000);
}

TEST(PhotoshopResources, OtherThumbnailFormatsSetNoPreview) {
    struct Case {
        uint16_t number;
        uint32_t format;
        const char* kind;
    };
    // Format 0 under number 1033 and an unknown format 5 under 1036 both list the three thumbnail
    // rows. Both report the plain data size instead of a JPEG offset and leave the preview fields
    // at zero.
    for (const Case& c : {Case{1033, 0, "Bitmap"}, Case{1036, 5, "Unknown (5)"}}) {
        SCOPED_TRACE(c.kind);
        Bytes b(kMotorola);
        Bytes data(kMotorola);
        // 28 bytes: format, width 8, height 6 and 16 zero bytes, the same thumbnail header as the
        // JPEG case with no image after it.
        data.U32(c.format).U32(8).U32(6).Zeros(16);
        AddResource(b, c.number, kEmptyName, std::string(data.Data().begin(), data.Data().end()));
        TMakerResult r = Decode(b, 0, false);
        EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"ThumbnailResource = 28Byte",
                                                        std::string("サムネイルの種類 = ") + c.kind,
                                                        "サムネイル幅 = 8", "サムネイル高さ = 6"}));
        EXPECT_EQ(r.PreviewPos, 0);
        EXPECT_EQ(r.PreviewLength, 0);
    }
}

TEST(PhotoshopResources, JpegQualityShowsTheSecondValueInHex) {
    Bytes b(kMotorola);
    AddResource(b, 1030, kEmptyName, std::string("\x00\x0C\x00\x00\x00\x01\x01\x00", 8));
    TMakerResult r = Decode(b, 0, false);
    // The expected text is the last four data bytes, 00 01 01 00, printed as eight hex digits.
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"JPEG quality = 00010100"}));
}

TEST(PhotoshopResources, IptcAndExifResourcesRecordTheirPositions) {
    Bytes b(kMotorola);
    // Seven IPTC bytes are padded to eight. SubOffset gets the data start 12, and SubValue gets
    // the rounded length 8.
    AddResource(b, 1028, kEmptyName, std::string("\x1C\x02\x00\x00\x02\x00\x04", 7));  // odd size
    // This name is a length byte and three letters, four bytes, so the header is 4 + 2 + 4 + 4 =
    // 14 bytes. It starts at 12 + 8 = 20, which puts the Exif data at 34, and the label comes from
    // the name rather than the number.
    AddResource(b, 1058, {0x03, 'E', 'x', 'f'}, std::string("MM\0*", 4));
    TMakerResult r;
    // The IPTC and Exif fields are overwritten, and PreviewPos falls back to 0 because no JPEG
    // thumbnail is present.
    r.ExifPos = r.SubOffset = r.SubValue = r.PreviewPos = 99;  // left by an earlier decoder
    Reader f = b.MakeReader();
    DecodePhotoshopResources(f, kMotorola, 0, r, false, static_cast<int32_t>(b.Size()));
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"IPTC-NAA = 8Byte", "Exf = 4Byte"}));
    EXPECT_EQ(r.SubOffset, 12);
    EXPECT_EQ(r.SubValue, 8);
    EXPECT_EQ(r.ExifPos, 12 + 8 + 4 + 2 + 4 + 4);
    EXPECT_EQ(r.PreviewPos, 0);
}

TEST(PhotoshopResources, ProbeChoosesTheNameForm) {
    // First byte 0: length-prefixed names, walk one byte later.
    Bytes prefixed(kMotorola);
    // The 13-character signature puts the NUL byte at offset 13, where the probing decode starts.
    prefixed.Str("Photoshop 3.0").U8(0);
    AddResource(prefixed, 1039, {0x03, 'a', 'b', 'c'}, "DATA");
    TMakerResult r = Decode(prefixed, 13, true);
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"abc = 4Byte"}));

    // First byte "8": names end with two NUL bytes in a row, and the first
    // of them stays in the name.
    Bytes doubled(kMotorola);
    doubled.Str("8BIM").U16(1039).Raw({0x00, 0x00}).U32(4).Str("DATA");
    doubled.Str("8BIM").U16(1005).Raw({'n', 'm', 0x00, 0x00}).U32(2).Str("xy");
    // A name of two NUL bytes reads as one NUL, which still counts as empty, so 1039 keeps its
    // number's label. The name nm keeps one trailing NUL.
    r = Decode(doubled, 0, true);
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"ICC Profile = 4Byte", std::string("nm\0", 3) + " = 2Byte"}));

    // Without probing the first byte is the start of a resource.
    r = Decode(doubled, 0, false);
    // Only the first item is checked, since its two NUL bytes also form an empty length-prefixed
    // name.
    EXPECT_EQ(r.Items[0].Name, "ICC Profile");
}

TEST(PhotoshopResources, OtherBlockTypesAreSteppedOver) {
    Bytes b(kMotorola);
    // The MeSa block is not listed, yet its size field is still used to reach the URL resource
    // behind it.
    AddResource(b, 1039, kEmptyName, "ABCDEF", "MeSa");
    AddResource(b, 1035, kEmptyName, "http");
    TMakerResult r = Decode(b, 0, false);
    EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"URL = 4Byte"}));
}

TEST(PhotoshopResources, HostileBlocksEndTheWalk) {
    {
        SCOPED_TRACE("size far beyond the file");
        Bytes b(kMotorola);
        // A size field of 0xFFFFFFFF rounds up to 4294967296 in the listed size, one past the
        // 32-bit range. SubValue is cut to the four tail bytes present after the data start at 12.
        b.Str("8BIM").U16(1028).Append(kEmptyName).U32(0xFFFFFFFF).Str("tail");
        TMakerResult r = Decode(b, 0, false, 0x7FFFFFFF);
        EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"IPTC-NAA = 4294967296Byte"}));
        EXPECT_EQ(r.SubOffset, 12);
        EXPECT_EQ(r.SubValue, 4);  // what the file holds
    }
    {
        SCOPED_TRACE("block length beyond the file");
        Bytes b(kMotorola);
        AddResource(b, 1035, kEmptyName, "http");
        // The length passed exceeds the file, so after the one resource the walk reaches the end
        // of the bytes without adding a second item.
        TMakerResult r = Decode(b, 0, false, 0x7FFFFFFF);
        EXPECT_EQ(r.Count, 1);
    }
    {
        SCOPED_TRACE("a name that never ends");
        Bytes b(kMotorola);
        AddResource(b, 1035, {0x00, 0x00}, "http");
        // Probing sees '8' first, so names end at two NULs. This name runs to the end of the file
        // without them, and its resource is dropped.
        b.Str("8BIM").U16(1035).Str("endless name without two NUL bytes");
        TMakerResult r = Decode(b, 0, true);
        EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"URL = 4Byte"}));
    }
    {
        SCOPED_TRACE("truncated header");
        Bytes b(kMotorola);
        AddResource(b, 1035, kEmptyName, "http");
        // After the empty name only two bytes remain, too few for the four-byte size field, so
        // this resource is not listed.
        b.Str("8BIM").U16(1035).Raw({0x00, 0x00, 0x00, 0x00});
        TMakerResult r = Decode(b, 0, false, 100);
        EXPECT_EQ(ItemLines(r), (std::vector<std::string>{"URL = 4Byte"}));
    }
    {
        SCOPED_TRACE("start outside the file");
        Bytes b(kMotorola);
        AddResource(b, 1035, kEmptyName, "http");
        // A start before the file or past its end lists nothing.
        EXPECT_EQ(Decode(b, -5, false, 100).Count, 0);
        EXPECT_EQ(Decode(b, 1000, false, 100).Count, 0);
    }
}

TEST(PhotoshopResources, ThumbnailCutShortByTheFileClampsThePreviewLength) {
    Bytes b(kMotorola);
    // The JPEG begins at 12 + 28 = 40, but the file ends at 42. PreviewLength is the smaller of
    // the size field 5000 and the 42 - 12 = 30 bytes, while the Info text keeps 5000.
    b.Str("8BIM").U16(1036).Append(kEmptyName).U32(5000).U32(1).U32(4).U32(3).Zeros(16).Raw({0xFF, 0xD8});
    TMakerResult r = Decode(b, 0, false);
    EXPECT_EQ(r.Items[0].Info, "JPEG Format (Offset:40Size:5000)");
    EXPECT_EQ(r.PreviewPos, 40);
    EXPECT_EQ(r.PreviewLength, 30);  // the bytes held after the data start
}

TEST(PhotoshopResources, ListsTheFirstResourcesThatFitAndKeepsWalking) {
    Bytes b(kMotorola);
    // 120 resources of 14 bytes each, more than the item list holds.
    for (int i = 0; i < 120; ++i) AddResource(b, 1035, kEmptyName, "ab");
    // The IPTC data starts 12 bytes into its resource, after the header with an empty name.
    const size_t iptcData = b.Size() + 12;
    AddResource(b, 1028, kEmptyName, "IPTC");
    TMakerResult r = Decode(b, 0, false);
    // The items stop at kMaxItems and the last one is still a URL, so the IPTC resource is not
    // listed. Its position is recorded anyway, which shows the walk goes on past the cap.
    EXPECT_EQ(r.Count, kMaxItems);
    EXPECT_EQ(r.Items[kMaxItems - 1].Name, "URL");
    EXPECT_EQ(r.SubOffset, static_cast<int32_t>(iptcData));
    EXPECT_EQ(r.SubValue, 4);
}

// Reads up to a pair of NUL bytes and leaves the position after the pair, keeping the first NUL in
// the text. A lone NUL stays as ordinary text, and without a pair the text is the rest of the
// input.
TEST(ReadTextToDoubleNul, KeepsTheFirstNulOfThePair) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string text;
        int64_t position;
    };
    const std::vector<Case> cases{
        {{0x00, 0x00, 'x'}, std::string("\0", 1), 2},
        {{'a', 'b', 0x00, 0x00, 'c'}, std::string("ab\0", 3), 4},
        {{'a', 0x00, 'b', 0x00, 0x00}, std::string("a\0b\0", 4), 5},
        {{'a', 'b', 'c'}, "abc", 3},  // never ends: the rest of the file
    };
    for (const Case& c : cases) {
        Reader f(c.bytes);
        EXPECT_EQ(ReadTextToDoubleNul(f), c.text);
        EXPECT_EQ(f.Position(), c.position);
    }
}

}  // namespace
}  // namespace varnel
