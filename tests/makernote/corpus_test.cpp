// Maker notes of real sample files, checked against values read by hand.
// The test finds the MakerNote itself: the TIFF header, the main directory
// (Make, Model, the Exif pointer) and the Exif directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "makernote/registry.h"
#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;

// Code is the maker code from Make and Model, 0 in the sample table when no maker is recognised.
// Intel is the TIFF header's byte order. BlockText and Result come from recognising and walking
// the note.
struct Found {
    int32_t Code = 0;
    std::string BlockText;
    bool Intel = true;
    TMakerResult Result;
};

// One 12-byte directory entry. Field holds the value itself when it fits in four bytes, otherwise
// an offset from the TIFF header.
struct RawEntry {
    uint16_t Tag, Type;
    uint32_t Count, Field;
};

// Reads the entry count and then the entries in the given byte order. The loop stops at 500
// entries whatever the count says.
std::vector<RawEntry> Directory(Reader& f, bool intel, int64_t at) {
    f.Seek(at);
    uint32_t n = ReadWord(f, intel);
    std::vector<RawEntry> entries;
    for (uint32_t i = 0; i < n && i < 500; ++i) {
        RawEntry e{};
        e.Tag = ReadWord(f, intel);
        e.Type = ReadWord(f, intel);
        e.Count = ReadLong(f, intel);
        e.Field = ReadLong(f, intel);
        entries.push_back(e);
    }
    return entries;
}

std::string AsciiValue(Reader& f, int64_t base, const RawEntry& e, bool intel) {
    // Text of up to four bytes lives in Field. Field was read as a long, so Intel takes its low
    // byte first and Motorola its high byte first, restoring file order. The text is then cut to
    // the count and at the first NUL.
    if (e.Count <= 4) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += static_cast<char>(intel ? (e.Field >> (8 * i)) : (e.Field >> (24 - 8 * i)));
        return std::string(BeforeNul(s.substr(0, e.Count)));
    }
    // Longer text is read at base plus Field. Trailing bytes of 0x20 or below, blanks and NULs
    // included, are dropped.
    f.Seek(base + e.Field);
    std::string s = ReadTextNoNul(f, e.Count);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.pop_back();
    return s;
}

// Recognises and walks the maker note of a sample file; nullopt when the
// corpus is absent.
std::optional<Found> WalkSample(const std::string& name) {
    if (CorpusDir().empty()) return std::nullopt;
    std::optional<Reader> opened = Reader::Open(CorpusDir() + "/" + name);
    if (!opened) return std::nullopt;
    Reader& f = *opened;
    // The whole file is read into memory so the Exif header can be searched for.
    const std::string content(f.Take(f.Size()));
    std::span<const uint8_t> all(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    int64_t base = 0;
    // A JPEG starts FF D8 and its TIFF header follows "Exif\0\0". Raw files such as .cr2 and .nef
    // start with the TIFF header, so base stays 0.
    if (all.size() > 2 && all[0] == 0xFF && all[1] == 0xD8) {
        std::string_view view(reinterpret_cast<const char*>(all.data()), all.size());
        size_t exif = view.find(std::string_view("Exif\0\0", 6));
        if (exif == std::string_view::npos) return std::nullopt;
        base = static_cast<int64_t>(exif) + 6;
    }
    Found found;
    // "II" at the header start means Intel order.
    found.Intel = all[base] == 'I';
    f.Seek(base + 4);
    // The main directory's offset is at TIFF byte 4, relative to base.
    int64_t main = base + ReadLong(f, found.Intel);
    int64_t exifDir = 0;
    for (const RawEntry& e : Directory(f, found.Intel, main)) {
        // Make (0x010F) sets the code and Model (0x0110) may change it. 0x8769 points to the Exif
        // directory.
        if (e.Tag == 0x010F) MakerFromMake(AsciiValue(f, base, e, found.Intel), found.Code);
        if (e.Tag == 0x0110) {
            std::string text;
            MakerFromModel(AsciiValue(f, base, e, found.Intel), found.Code, text);
        }
        if (e.Tag == 0x8769) exifDir = base + e.Field;
    }
    for (const RawEntry& e : Directory(f, found.Intel, exifDir)) {
        // 0x927C is the MakerNote tag; only the first such entry is walked.
        if (e.Tag != 0x927C) continue;
        int32_t offset = 0;
        std::string noteText;
        f.Seek(base + e.Field);
        // Given the TIFF base, the note's offset and its length, the call returns the block text.
        // It fills offset, the note directory's offset from base, and noteText.
        found.BlockText = RecogniseMakerNote(f, found.Intel, static_cast<int32_t>(base), static_cast<int32_t>(e.Field),
                                             static_cast<int32_t>(e.Count), found.Code, offset, noteText);
        // The note's byte order can differ from the TIFF header's, as the Nikon.nef sample shows.
        const bool noteIntel = NoteIntel(MakerInfoFor(found.Code), found.Intel, noteText);
        DecodeMakerNote(f, noteIntel, static_cast<int32_t>(base), static_cast<int32_t>(base) + offset, found.Code,
                        found.Result);
        return found;
    }
    // No MakerNote entry in the Exif directory counts as not found.
    return std::nullopt;
}

// WalkSample runs first and returns nullopt when the corpus is absent. The skip check comes before
// the assert, so a missing corpus skips the test, while a missing file or note fails it.
#define SAMPLE(var, name)                                              \
    std::optional<Found> var = WalkSample(name);                       \
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";   \
    ASSERT_TRUE(var.has_value()) << name

struct Expected {
    int32_t Key;
    const char* Info;
};

// Compares only the text of each listed key. The message gives the sample and the key in hex.
void ExpectItems(const Found& s, std::initializer_list<Expected> expected, const char* name) {
    for (const Expected& e : expected) EXPECT_EQ(Find(s.Result, e.Key).Info, e.Info) << name << std::hex << " 0x" << e.Key;
}

TEST(MakerNoteCorpus, CanonJpeg) {
    SAMPLE(s, "Canon.jpg");
    EXPECT_EQ(s->Code, 8);
    ExpectItems(*s,
                {
                    {0x80006, "CRW:EOSDIGITALREBELCMOSRAW"},
                    {0x80007, "FirmwareVersion1.1.1"},
                    {0x80008, "1181861"},
                    {0x80009, "Phil Harvey"},
                    {0x8000C, "2161-13030"},  // 560018150
                    {0x800AE, "5200K"},
                    {0x910003, "RAW"},
                    {0x910005, "連続撮影"},
                    {0x91000D, "+1"},
                    {0x910019, "18-55(mm)"},
                    {0x900007, "オート"},
                },
                "Canon.jpg");
    // The lens fields must carry the decoded millimetres, not the raw units.
    EXPECT_EQ(s->Result.LensShortFocal, 18);
    EXPECT_EQ(s->Result.LensLongFocal, 55);
}

TEST(MakerNoteCorpus, CanonRaw) {
    SAMPLE(s, "CanonRaw.cr2");
    EXPECT_EQ(s->Code, 8);
    ExpectItems(*s,
                {
                    {0x80006, "CanonEOS350DDIGITAL"},
                    {0x80007, "Firmware1.0.2"},
                    {0x80009, "unknown"},
                    {0x8000C, "075B-52501"},  // 123456789
                    {0x910005, "１コマ撮影"},
                    {0x910007, "ワンショット"},
                    {0x910014, "絞り優先AE"},
                    {0x910019, "18-55(mm)"},
                    {0x90F000, ""},
                },
                "CanonRaw.cr2");
    // The custom-function entry is listed after its functions.
    std::vector<Item> items = Items(s->Result);
    // Iterators into one vector compare by position, so the title must come before the 0x000F
    // entry.
    auto title = std::find_if(items.begin(), items.end(), [](const Item& i) { return i.Key == 0x90F000; });
    auto entry = std::find_if(items.begin(), items.end(), [](const Item& i) { return i.Key == 0x8000F; });
    EXPECT_LT(title, entry);
}

TEST(MakerNoteCorpus, NikonHeaderless) {
    SAMPLE(s, "Nikon.jpg");
    EXPECT_EQ(s->Code, 6);
    EXPECT_EQ(s->BlockText, "Nikon D1 Format : 566Bytes (Offset:598)");
    ExpectItems(*s,
                {
                    {0x60001, "0100"},  // 00 01 00 00 in an Intel-order note
                    {0x60003, "COLOR"},
                    {0x60004, "FINE"},
                    {0x60007, "AF-C"},
                    {0x60088, "シングルエリアAF (中央)"},
                    {0x60E00, "Offset:1070 (94byte)"},
                },
                "Nikon.jpg");
    EXPECT_EQ(s->Result.PrintIMOffset, 1070);
}

TEST(MakerNoteCorpus, NikonEmbeddedHeader) {
    struct Sample {
        const char* name;
        const char* version;
        const char* iso;
        const char* lens;
        const char* drive;
        double shortEnd, longEnd;
    } samples[] = {
        {"NikonD70.jpg", "0210", "200", "18.0-70.0(mm)  F3.5-F4.5", "連続撮影", 18, 70},
        {"NikonD2Hs.jpg", "0210", "800", "50.0-50.0(mm)  F1.8-F1.8", "セルフタイマー", 50, 50},
        // An Intel-order note shows its version bytes "0210" as one number.
        {"Nikon.nef", "30313230", "200", "18.0-70.0(mm)  F3.5-F4.5", "１コマ撮影", 18, 70},
    };
    for (const Sample& sample : samples) {
        SAMPLE(s, sample.name);
        // Each sample is a Nikon note with its own header, code 27, unlike the headerless code-6
        // note above.
        EXPECT_EQ(s->Code, 27) << sample.name;
        ExpectItems(*s, {{0x60001, sample.version}, {0x60002, sample.iso}, {0x60084, sample.lens}, {0x60089, sample.drive}},
                    sample.name);
        EXPECT_EQ(s->Result.LensShortFocal, sample.shortEnd) << sample.name;
        EXPECT_EQ(s->Result.LensLongFocal, sample.longEnd) << sample.name;
        EXPECT_EQ(s->Result.ThumbIFDOffset, 0) << sample.name;  // version 0210 has no thumbnail directory
    }
}

// Olympus, SANYO, Minolta and Casio notes; values checked against another
// metadata tool's raw values.
TEST(MakerNoteCorpus, OlympusAndSanyo) {
    SAMPLE(olympus, "Olympus.jpg");
    ExpectItems(*olympus,
                {
                    {0, "通常撮影"},  // special mode 0
                    {0x10201, "1"},
                    {0x10202, "オフ"},
                    {0x10204, "1.00 倍"},  // 0/100
                    {0x10207, "SR951"},
                    {0x10209, "OLYMPUS DIGITAL CAMERA"},
                },
                "Olympus.jpg");
    // The newer layout: offsets from the note's own start.
    SAMPLE(marked, "Olympus2.jpg");
    ExpectItems(*marked,
                {
                    {0, "通常撮影"},  // special mode 0 0 0
                    {0x10201, "3"},
                    {0x10202, "オフ"},
                    {0x10204, "1.00 倍"},  // 100/100
                    {0x10207, "D4328 "},
                    {0x10209, "OLYMPUS DIGITAL CAMERA         "},
                },
                "Olympus2.jpg");
    SAMPLE(e1, "OlympusE1.jpg");
    ExpectItems(*e1,
                {
                    {0, "連写モード"},  // special mode 2 2 0
                    {0x10207, "D4040 "},
                    {0x1100F, "HARD2"},  // sharpness 1
                    {0x11029, "NORMAL"},  // contrast 1
                },
                "OlympusE1.jpg");
    SAMPLE(sanyo, "Sanyo.jpg");
    ExpectItems(*sanyo,
                {
                    {0x30201, "ファイン"},  // 0x0106
                    {0x30202, "通常"},
                    {0x30204, "オフ"},
                    {0x3021A, "スーパーマクロ"},  // 3
                    {0x30225, "赤目軽減"},
                    {0x30E00, "Offset:1462 (22byte)"},
                },
                "Sanyo.jpg");
    // The SANYO PrintIM position matches the offset shown in its row.
    EXPECT_EQ(sanyo->Result.PrintIMOffset, 1462);
}

TEST(MakerNoteCorpus, MinoltaSettings) {
    SAMPLE(s, "Minolta.jpg");
    ExpectItems(*s,
                {
                    {0x930001, "P (プログラムモード)"},
                    {0x930003, "オート"},
                    {0x930004, "2568x1928 (FULL)"},
                    {0x930005, "ファイン"},  // quality 2
                    {0x930006, "単写"},
                    {0x93001F, "標準"},  // saturation 3 in a 224-byte array
                    {0x120E00, "Offset:12990 (40byte)"},
                },
                "Minolta.jpg");
    // Only the first 18 characters of this long text are checked.
    EXPECT_EQ(Find(s->Result, 0x120003).Info.substr(0, 18), ",00000000,00000000");
}

TEST(MakerNoteCorpus, Casio) {
    SAMPLE(first, "Casio.jpg");
    // The first Casio layout, code 7.
    ExpectItems(*first,
                {
                    {0x70001, "通常撮影"},
                    {0x70002, "高精細"},  // quality 3
                    {0x70003, "オートフォーカス"},
                    {0x70006, "2500(mm)"},
                    {0x70007, "オート"},
                    {0x7000A, "オフ"},
                    {0x70014, "標準"},  // 64
                },
                "Casio.jpg");
    SAMPLE(qvc, "Casio2.jpg");
    // The "QVC" layout, code 31, with keys from 0x1F0000.
    ExpectItems(*qvc,
                {
                    {0x1F2012, "マニュアル"},  // 13
                    {0x1F2022, "1000(mm)"},
                    {0x1F3000, "通常撮影"},
                    {0x1F3001, ""},
                    {0x1F3002, "高精細"},
                    {0x1F3014, "50"},
                },
                "Casio2.jpg");
}

// Every sample with a maker note: the maker code and where the note's
// directory starts (the block text), checked against the note positions
// that other metadata tools report.  A "Unknown" or header-named block shows
// the note's absolute position; the others the directory's offset from the
// TIFF header.
TEST(MakerNoteCorpus, EverySamplesNoteIsRecognised) {
    // The whole table is skipped when the corpus is absent.
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    struct Sample {
        const char* name;
        int32_t code;
        const char* block;
    } samples[] = {
        {"Canon.jpg", 8, "Canon Format : 1432Bytes (Offset:670)"},
        {"Canon1DmkIII.jpg", 8, "Canon Format : 6962Bytes (Offset:664)"},
        {"CanonRaw.cr2", 8, "Canon Format : 7360Bytes (Offset:692)"},
        {"Casio.jpg", 7, "CASIO Format : 246Bytes (Offset:544)"},
        {"Casio2.jpg", 31, "CASIO2 Format : 510Bytes (Offset:748)"},
        {"FLIR.jpg", 0, "Unknown Format : 242Bytes (Offset:482)"},
        {"FujiFilm.jpg", 12, "FUJIFILM Format : 214Bytes (Offset:714)"},
        {"GE.jpg", 0, "Unknown Format : 220Bytes (Offset:730)"},
        {"JVC.jpg", 0, "Unknown Format : 70Bytes (Offset:774)"},
        {"Kodak.jpg", 0, "Unknown Format : 924Bytes (Offset:596)"},  // the Make is not spelt "Kodak"
        {"Minolta.jpg", 18, "Minolta Format : 12278Bytes (Offset:778)"},
        {"Motorola.jpg", 0, "Unknown Format : 1307Bytes (Offset:734)"},
        {"Nikon.jpg", 6, "Nikon D1 Format : 566Bytes (Offset:598)"},
        {"NikonD2Hs.jpg", 27, "Nikon D100 Format : 2180Bytes (Offset:814)"},
        {"NikonD70.jpg", 27, "Nikon D100 Format : 1556Bytes (Offset:924)"},
        {"Nikon.nef", 27, "Nikon D100 Format : 4374Bytes (Offset:1762)"},
        {"Olympus.jpg", 1, "Olympus Format : 396Bytes (Offset:650)"},
        {"Olympus2.jpg", 36, "Olympus Format : 5868Bytes (Offset:1298)"},
        {"OlympusE1.jpg", 1, "Olympus Format : 5816Bytes (Offset:1014)"},
        {"Panasonic.jpg", 25, "Panasonic Format : 5756Bytes (Offset:910)"},
        {"Pentax.jpg", 31, "CASIO2 Format : 1230Bytes (Offset:1040)"},  // an "AOC" note
        {"Ricoh.jpg", 20, "RIOCH Caplio Format : 592Bytes (Offset:642)"},
        {"Ricoh2.jpg", 20, "RIOCH Caplio Format : 540Bytes (Offset:1034)"},
        {"Sanyo.jpg", 3, "SANYO Format : 848Bytes (Offset:782)"},
        {"Sigma.jpg", 33, "SIGMA Format : 490Bytes (Offset:622)"},
        {"Sony.jpg", 17, "SONY Format : 1570Bytes (Offset:724)"},
        {"Unknown.jpg", 0, "Unknown Format : 5812Bytes (Offset:842)"},
    };
    for (const Sample& sample : samples) {
        std::optional<Found> s = WalkSample(sample.name);
        // ASSERT stops at the first sample that is not found, so later samples are not reported.
        ASSERT_TRUE(s.has_value()) << sample.name;
        EXPECT_EQ(s->Code, sample.code) << sample.name;
        EXPECT_EQ(s->BlockText, sample.block) << sample.name;
    }
}

}  // namespace
}  // namespace varnel
