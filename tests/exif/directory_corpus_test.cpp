// Main and Exif directories of real sample files, with values checked by
// hand against other metadata readers.
#include "exif/directory.h"

#include <gtest/gtest.h>

#include "support/directory_fixtures.h"

namespace varnel {
namespace {

// Decodes the main and Exif directories of real sample files and compares the item texts, the side
// values in TempData and the offsets in TSubIFDResult with known values. WalkSample opens a
// sample, reads the TIFF header at a caller-given base and decodes the main directory. When the
// main directory records an Exif offset, it then decodes the Exif directory. The maker code is
// shared by both calls, so the Make and Model seen in the main directory are available when the
// Exif directory is decoded. Each test skips itself when the corpus directory or the sample cannot
// be opened.
struct SampleWalk {
    // Set from the byte-order mark: "II" gives true, and anything else is read as the other order.
    bool Intel = true;
    // File offset of the TIFF header. Every directory offset read from the file is relative to it.
    int32_t Base = 0;
    // Filled in by the decoder through test::kMakerRecognition, and passed unchanged to the Exif
    // decode.
    int32_t MakerCode = 0;
    TempData Temp;  // side values of the main directory
    test::DecodedDirectory Main;
    test::DecodedDirectory Exif;
};

// Opens a sample, reads its TIFF header at `base` and decodes the main
// directory and, when there is one, the Exif directory.
bool WalkSample(const std::string& name, int32_t base, SampleWalk& w) {
    const std::string dir = test::CorpusDir();
    // An empty corpus path or a failed open returns false, which the tests turn into GTEST_SKIP.
    if (dir.empty()) return false;
    auto file = Reader::Open(dir + "/" + name);
    if (!file) return false;
    Reader& f = *file;
    w.Base = base;
    f.Seek(base);
    // Header layout: a two-byte order mark, a two-byte word that is read and discarded, then the
    // 32-bit offset of the first directory relative to the base.
    w.Intel = ReadRaw(f, 2) == "II";
    ReadWord(f, w.Intel);
    const auto first = static_cast<int32_t>(ReadLong(f, w.Intel));
    // The main directory's side values go into w.Temp, while the Exif directory gets its own Temp
    // in w.Exif.
    DecodeDirectory(f, w.Intel, base, base + first, w.MakerCode, w.Temp, w.Main.Result, &test::kMakerRecognition);
    if (w.Main.Result.ExifOffset != 0)
        DecodeDirectory(f, w.Intel, base, base + w.Main.Result.ExifOffset, w.MakerCode, w.Exif.Temp,
                        w.Exif.Result, &test::kMakerRecognition);
    return true;
}

TEST(SampleDirectories, CanonJpeg) {
    SampleWalk w;
    // In this JPEG the TIFF header starts at byte 12: a 2-byte start marker, a 2-byte APP1 marker,
    // a 2-byte segment length and the 6-byte Exif identifier.
    if (!WalkSample("Canon.jpg", 12, w)) GTEST_SKIP() << "sample corpus not available";
    EXPECT_TRUE(w.Intel);
    ASSERT_EQ(w.Main.Result.Count, 9);
    const std::pair<uint16_t, const char*> main[] = {
        {0x010F, "Canon"},   {0x0110, "Canon EOS DIGITAL REBEL"}, {0x0112, "左上"},
        {0x011A, "180/1"},   {0x0128, "インチ"},                  {0x0132, "2003:12:04 06:46:52"},
        {0x0213, "中心"},
    };
    // On failure the tag is printed in hex, so the message names the entry that differs.
    for (auto [tag, text] : main) EXPECT_EQ(w.Main.Info(tag), text) << std::hex << tag;
    EXPECT_EQ(w.Main.Name(0x0132), "変更日時");
    EXPECT_EQ(w.Main.Result.ModelText, "Canon EOS DIGITAL REBEL");
    EXPECT_NE(w.MakerCode, 0);  // the Make and Model texts reached the maker recognition

    // The Exif directory holds 31 entries, but only the texts listed below are compared.
    ASSERT_EQ(w.Exif.Result.Count, 31);
    const std::pair<uint16_t, const char*> exif[] = {
        {0x829A, "4.00秒"},
        {0x829D, "F14.0"},
        {0x8827, "100"},
        {0x9000, "0221"},
        {0x9101, "YCbCr"},
        {0x9102, "9/1 (bit/pixel)"},
        {0x9201, ""},  // -2147483648/1: two to that power overflows
        {0x9202, "F14.0"},
        {0x9204, "EV0.0"},
        {0x9205, "F4.5"},
        {0x9207, "平均測光"},
        {0x9209, "オフ"},
        {0x920A, "34.00(mm)"},
        {0x9286, ""},
        {0xA000, "0100"},
        {0xA001, "sRGB"},
        {0xA002, "160"},
        {0xA20E, "3072000/892"},
        {0xA210, "インチ"},
        {0xA217, "１チップカラーエリアセンサー"},
        {0xA300, "DSC"},
        {0xA401, "通常処理"},
        {0xA402, "マニュアル"},
        {0xA403, "オート"},
        {0xA406, "標準"},
    };
    for (auto [tag, text] : exif) EXPECT_EQ(w.Exif.Info(tag), text) << std::hex << tag;
    EXPECT_EQ(w.Exif.Result.VersionText, "0221");
    // The interoperability offset is recorded relative to the base, like every other offset here.
    EXPECT_EQ(w.Exif.Result.InteropOffset, 0x94E);
    EXPECT_EQ(w.Exif.Name(0x927C), "カメラの内部情報");
    EXPECT_NE(w.Exif.Result.MakerNoteOffset, 0);
}

TEST(SampleDirectories, MotorolaTiff) {
    SampleWalk w;
    // A plain TIFF file starts with its header, so the base is 0.
    if (!WalkSample("ExifTool.tif", 0, w)) GTEST_SKIP() << "sample corpus not available";
    EXPECT_FALSE(w.Intel);
    ASSERT_EQ(w.Main.Result.Count, 22);
    const std::pair<uint16_t, const char*> main[] = {
        {0x00FE, "0"},
        {0x0100, "160"},
        {0x0102, "8,8,8"},
        {0x0103, "LZW"},
        {0x0106, "RGB"},
        {0x010E, "The picture caption"},
        {0x0111, "3816"},
        {0x0117, "1048"},
        {0x011A, "1800/10"},
        {0x011C, "点順次フォーマット"},
        {0x0131, "GraphicConverter"},
        {0x013D, "1"},
        {0x8773, "3144 Bytes"},
    };
    for (auto [tag, text] : main) EXPECT_EQ(w.Main.Info(tag), text) << std::hex << tag;
    EXPECT_EQ(w.Main.Name(0x0106), "画素構成");
    EXPECT_EQ(w.Main.Name(0x83BB), "IPTC/NAA");
    // These side values come from the main directory alone, because this file has no Exif link.
    EXPECT_EQ(w.Temp.ImageWidth, 160);
    EXPECT_EQ(w.Temp.ImageLength, 120);
    EXPECT_EQ(w.Temp.Photometric, 2);
    EXPECT_EQ(w.Temp.StripOffset, 3816);
    EXPECT_EQ(w.Temp.StripByteCount, 1048);
    // The IPTC block's position and length are taken from the 0x83BB entry, whose name is checked
    // above.
    EXPECT_EQ(w.Temp.IPTCPos, 0x184);
    EXPECT_EQ(w.Temp.IPTCLength, 284);
    // A zero Exif offset and a zero JPEG offset show that neither link was found.
    EXPECT_EQ(w.Main.Result.ExifOffset, 0);
    EXPECT_EQ(w.Main.Result.JpegOffset, 0);
}

TEST(SampleDirectories, DngWithSubDirectories) {
    SampleWalk w;
    if (!WalkSample("DNG.dng", 0, w)) GTEST_SKIP() << "sample corpus not available";
    EXPECT_FALSE(w.Intel);
    // 0x02BC uses the "Offset:n (nbyte)" form used for large byte values, here at 594 with 2618
    // bytes.
    const std::pair<uint16_t, const char*> main[] = {
        {0x014A, "12060,12516,12806"},
        {0x02BC, "Offset:594 (2618byte)"},
        {0xC612, "1.1.0.0"},
        {0xC630, "18.0-55.0(mm)"},  // the apertures are 0/0
        {0xC614, "Canon EOS 350D"},
    };
    for (auto [tag, text] : main) EXPECT_EQ(w.Main.Info(tag), text) << std::hex << tag;
    // Three SubIFD offsets are recorded. The third is named with its index, and the first is
    // decoded below.
    ASSERT_EQ(w.Temp.SubIFDCount, 3);
    EXPECT_EQ(w.Temp.SubIFDNames[2], "SubIFD(2)");
    EXPECT_EQ(w.Temp.SubIFDOffsets[0], 12060);

    // The file is reopened because WalkSample does not keep its reader. The sub-directory is
    // decoded with base 0 and the big-endian order checked above.
    auto file = Reader::Open(test::CorpusDir() + "/DNG.dng");
    ASSERT_TRUE(file);
    test::DecodedDirectory sub;
    DecodeDirectory(*file, false, 0, 12060, w.MakerCode, sub.Temp, sub.Result, &test::kMakerRecognition);
    EXPECT_EQ(sub.Result.Count, 27);
    EXPECT_EQ(sub.Info(0x0103), "JPEG");
    EXPECT_EQ(sub.Info(0x0106), "CFA");
    EXPECT_EQ(sub.Info(0x828E), "00010102");
    EXPECT_EQ(sub.Info(0xC616), "RGB");
    EXPECT_EQ(sub.Temp.ImageWidth, 3516);
}

}  // namespace
}  // namespace varnel
