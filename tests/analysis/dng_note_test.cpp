// The maker note a DNG converter keeps in the DNG private data: listed with
// the extended information, its offsets counting from the original file.
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;
using namespace std::string_view_literals;

constexpr size_t kExifAt = 96;
constexpr size_t kBlockAt = 160;
constexpr uint32_t kOriginal = 40;  // where the note lay in the original file

std::string BigEndian(uint32_t v) {
    Bytes b(false);
    b.U32(v);
    return Text(b);
}

// A Canon note in `intel` order, as it lay at kOriginal in the original file.
std::string CanonNote(bool intel) {
    Bytes n(intel);
    n.Zeros(kOriginal);
    AppendDirectory(n, 0, {Ascii(0x0006, "IMG:EOS D60 JPEG"), Longs(0x000C, {0x00BC614E}, intel)});
    return Text(n).substr(kOriginal);
}

std::vector<uint8_t> Dng(bool fileIntel, const std::string& block) {
    Bytes t(fileIntel);
    AppendTiffHeader(t);
    AppendDirectory(t, 0,
                    {Ascii(0x010F, "Canon"), Pointer(0x8769, kExifAt),
                     AtOffset(0xC634, 1, static_cast<uint32_t>(block.size()), kBlockAt)});
    t.PadTo(kExifAt);
    AppendDirectory(t, 0, {Rationals(0x829A, {{1, 100}}, fileIntel)});
    t.PadTo(kBlockAt);
    t.Str(block);
    return t.Data();
}

std::string Block(bool intel, const std::string& note, std::string_view tag = "Adobe\0MakN"sv) {
    return std::string(tag) + BigEndian(static_cast<uint32_t>(6 + note.size())) + (intel ? "II" : "MM") +
           BigEndian(kOriginal) + note;
}

TEST(DngNote, ListedFromThePrivateData) {
    const std::vector<NamedText> expected = {{"イメージの種類 ", "IMG:EOSD60JPEG"}, {"シリアル番号", "00BC-24910"}};
    for (bool fileIntel : {true, false}) {
        for (bool noteIntel : {true, false}) {
            const std::vector<uint8_t> file = Dng(fileIntel, Block(noteIntel, CanonNote(noteIntel)));
            EXPECT_EQ(NoteRows(AnalyseBytes("camera.dng", file, ExtendedView(true)), false), expected)
                << fileIntel << noteIntel;
            EXPECT_TRUE(NoteRows(AnalyseBytes("camera.dng", file, ExtendedView(false))).empty());
        }
    }
}

TEST(DngNote, OtherPrivateDataIsLeftAlone) {
    const std::string note = CanonNote(true);
    std::string badOrder = Block(true, note);
    badOrder[14] = 'X';
    for (const std::string& block : {Block(true, note, "Adobe\0MakX"sv), badOrder, Block(true, "")})
        EXPECT_TRUE(NoteRows(AnalyseBytes("camera.dng", Dng(true, block), ExtendedView(true))).empty());
}

}  // namespace
}  // namespace varnel
