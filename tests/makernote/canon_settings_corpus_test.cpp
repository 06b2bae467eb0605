// Canon settings arrays of real sample files, located by walking the TIFF
// structure by hand: main directory -> Exif directory -> maker note.
#include <gtest/gtest.h>

#include <optional>

#include "core/text.h"
#include "makernote/canon_settings.h"
#include "support/bytes.h"

namespace varnel {
namespace {

// Finds Canon settings arrays in sample files by reading the TIFF header's byte order and first
// directory offset, following the Exif pointer in that directory, then the maker note entry in the
// Exif directory. It then passes each array present to DecodeCanonSettings with one shared result.
// Every offset read from the file is relative to the TIFF header, so each is added to the sample's
// tiffBase before seeking. The test checks the texts by key and the lens focal range the decoder
// records. Found keeps an entry's count and raw value field.
struct Found {
    uint32_t Count = 0;
    uint32_t Value = 0;  // the value field: an offset for arrays and pointers
};

// Reads the entry count word, then visits 12-byte entries (tag, a skipped type word, count,
// value), for example entry 3 at dirPos + 38, returning the first tag match. At most 500 entries
// are read whatever the count says.
std::optional<Found> FindEntry(Reader& f, bool intel, int64_t dirPos, uint16_t tag) {
    f.Seek(dirPos);
    const unsigned n = ReadWord(f, intel);
    for (unsigned i = 0; i < n && i < 500; ++i) {
        f.Seek(dirPos + 2 + 12 * static_cast<int64_t>(i));
        const uint16_t t = ReadWord(f, intel);
        ReadWord(f, intel);
        const uint32_t count = ReadLong(f, intel);
        const uint32_t value = ReadLong(f, intel);
        if (t == tag) return Found{count, value};
    }
    return std::nullopt;
}

// Linear search over the first r.Count items; "(none)" means the key made no item, which several
// expected texts check.
std::string Info(const TMakerResult& r, int32_t key) {
    for (int i = 0; i < r.Count; ++i)
        if (r.Items[static_cast<size_t>(i)].Tag == key) return Cp932ToUtf8(r.Items[static_cast<size_t>(i)].Info);
    return "(none)";
}

// tiffBase is where the TIFF header starts in the file: 0 for the raw file and 12 for the JPEG;
// expected holds twelve key/text pairs.
struct Sample {
    const char* file;
    int64_t tiffBase;
    struct Expect {
        int32_t key;
        const char* text;
    } expected[12];
};

// Values checked by hand against a general metadata tool's dump of the
// same arrays.
const Sample kSamples[] = {
    {"Canon.jpg",
     12,
     {{0x910003, "RAW"},
      {0x910005, "連続撮影"},
      {0x910007, "マニュアルフォーカス"},
      {0x91000A, "LARGE"},
      {0x91000C, "(none)"},
      {0x91000D, "+1"},
      {0x910011, "中央部重点平均測光 "},
      {0x910014, "マニュアル設定"},
      {0x910019, "18-55(mm)"},
      {0x91001C, "オフ"},
      {0x91002A, "標準"},
      {0x900007, "オート"}}},
    {"CanonRaw.cr2",
     0,
     {{0x910001, "オフ"},
      {0x910003, "RAW"},
      {0x910005, "１コマ撮影"},
      {0x910007, "ワンショット"},
      {0x91000A, "(none)"},
      {0x91000B, "マニュアル"},
      {0x910014, "絞り優先AE"},
      {0x910019, "18-55(mm)"},
      {0x900007, "オート"},
      {0x900009, "0"},
      {0x920002, "0"},
      {0x920009, "(none)"}}},
};

TEST(CanonSettingsCorpus, ArraysOfSampleFiles) {
    const std::string dir = test::CorpusDir();
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.file);
        std::optional<Reader> opened = Reader::Open(dir + "/" + s.file);
        ASSERT_TRUE(opened.has_value());
        Reader& f = *opened;
        f.Seek(s.tiffBase);
        // Only 'I' selects Intel order; any other first byte is read as Motorola.
        const bool intel = ReadByte(f) == 'I';
        f.Seek(s.tiffBase + 4);
        // The long at header offset 4 is the first directory's offset from the TIFF header.
        const int64_t mainDir = s.tiffBase + ReadLong(f, intel);
        const auto exif = FindEntry(f, intel, mainDir, 0x8769);
        ASSERT_TRUE(exif.has_value());
        const auto note = FindEntry(f, intel, s.tiffBase + exif->Value, 0x927C);
        ASSERT_TRUE(note.has_value());
        const int64_t noteDir = s.tiffBase + note->Value;

        TMakerResult r;
        // Arrays 0x0001, 0x0004 and 0x00A0 are decoded into one result under keys 0x80000 plus the
        // tag; a missing array is skipped, and only the low 16 bits of its count are passed.
        for (uint16_t tag : {0x0001, 0x0004, 0x00A0}) {
            const auto array = FindEntry(f, intel, noteDir, tag);
            if (!array) continue;
            DecodeCanonSettings(f, intel, r, static_cast<int32_t>(array->Count & 0xFFFF), 0x80000 + tag,
                                static_cast<int32_t>(s.tiffBase + array->Value));
        }
        EXPECT_EQ(Info(r, 0x80001).substr(0, 5), "005C ");  // the array's own byte length first
        for (const Sample::Expect& e : s.expected) EXPECT_EQ(Info(r, e.key), e.text) << std::hex << e.key;
        // Both samples carry an 18-55 mm lens, recorded while decoding the settings.
        EXPECT_DOUBLE_EQ(r.LensShortFocal, 18);
        EXPECT_DOUBLE_EQ(r.LensLongFocal, 55);
    }
}

}  // namespace
}  // namespace varnel
