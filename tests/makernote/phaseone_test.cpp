// The Phase One note of IIQ files: a header, the offset of its directory,
// and entries of 16 bytes whose offsets count from the note's start (read
// with the extended vocabulary; only the named entries are listed).
#include <gtest/gtest.h>

#include <bit>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

constexpr int32_t kPhaseOne = 53;

struct PhaseEntry {
    uint32_t Tag;
    uint32_t Unit;  // 1 text, 2 or 4 numbers
    std::string Value;  // the value bytes, in the note's order
};

std::string Long(uint32_t v, bool intel) {
    Bytes b(intel);
    b.U32(v);
    return std::string(b.Data().begin(), b.Data().end());
}

std::string Float(float v, bool intel) { return Long(std::bit_cast<uint32_t>(v), intel); }

// Appends a note at the builder's end: the header, the values longer than
// four bytes, then the directory.  `count` overrides the entry count.
void AppendPhaseOneNote(Bytes& t, const std::vector<PhaseEntry>& entries, int64_t count = -1) {
    const bool intel = t.Intel();
    const size_t start = t.Size();
    t.Str(intel ? "IIII\x01waR"s : "MMMMRaw\x01"s).U32(0);
    std::vector<uint32_t> offsets;
    for (const PhaseEntry& e : entries) {
        offsets.push_back(static_cast<uint32_t>(t.Size() - start));
        if (e.Value.size() > 4) t.Str(e.Value);
    }
    t.PutU32(start + 8, static_cast<uint32_t>(t.Size() - start));
    t.U32(count >= 0 ? static_cast<uint32_t>(count) : static_cast<uint32_t>(entries.size())).U32(0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const PhaseEntry& e = entries[i];
        t.U32(e.Tag).U32(e.Unit).U32(static_cast<uint32_t>(e.Value.size()));
        if (e.Value.size() > 4)
            t.U32(offsets[i]);
        else
            t.Str(e.Value + std::string(4 - e.Value.size(), '\0'));
    }
}

std::vector<PhaseEntry> SampleEntries(bool intel) {
    return {
        {0x0100, 4, Long(0x10 | 1, intel)},
        {0x0102, 1, "LD001055\0\0\0\0"s},
        {0x0105, 4, Long(100, intel)},
        {0x0112, 4, Long(1371656661, intel)},
        {0x0215, 4, Long(4, intel)},  // undocumented
        {0x0400, 4, Float(10.2877f, intel)},
        {0x0401, 4, Float(4.97f, intel)},
        {0x0412, 1, "Mamiya LS 80mm f/2.8 D\0\x01"s},
    };
}

TEST(PhaseOne, Recognition) {
    for (const auto& [note, intel] : {std::pair{"IIII\x01waR\x10\0\0\0"s, true}, {"MMMMRaw\x01\0\0\0\x10"s, false}}) {
        const Recognised on = RecogniseNote(note, true);
        EXPECT_EQ(on.Code, kPhaseOne) << intel;
        EXPECT_EQ(on.NoteText, intel ? "II" : "MM");
        EXPECT_EQ(RecogniseNote(note, false).Code, 0) << intel << ": not without the extended vocabulary";
    }
    EXPECT_TRUE(IsPhaseOneHeader("IIII\x01waR"s));
    EXPECT_FALSE(IsPhaseOneHeader("IIII\x04\0\0\0"s));
    EXPECT_FALSE(IsPhaseOneHeader("MMMMRaw"s));
}

// The named entries of a note in either order, in the note's order; the
// undocumented one is not listed, the classic rows know no such section.
TEST(PhaseOne, NoteInAFile) {
    const std::vector<NamedText> expected = {
        {"カメラの向き", "90度右回転"}, {"シリアル番号", "LD001055"},    {"ISO感度", "100"},
        {"撮影日時", "2013:06:19 15:44:21"}, {"シャッタースピード", "1/1250秒"}, {"絞り値", "F5.6"},
        {"レンズ", "Mamiya LS 80mm f/2.8 D"},
    };
    for (bool intel : {true, false}) {
        const std::vector<uint8_t> file = JpegWithNote(intel, "Leaf", [intel](Bytes& t) {
            const bool fileOrder = t.Intel();
            t.SetIntel(intel);
            AppendPhaseOneNote(t, SampleEntries(intel));
            t.SetIntel(fileOrder);
        });
        EXPECT_EQ(NoteRows(AnalyseBytes("phase.jpg", file, ExtendedView(true)), false), expected) << intel;
        EXPECT_TRUE(NoteRows(AnalyseBytes("phase.jpg", file, ExtendedView(false))).empty()) << intel;
    }
}

// A damaged note lists nothing, or nothing of what it cannot hold; it is
// never read beyond the file.
TEST(PhaseOne, DamagedNotes) {
    auto decode = [](const Bytes& b) {
        Reader f = b.MakeReader();
        TMakerResult r;
        DecodePhaseOneNote(f, 0, r);
        return r.Count;
    };
    const std::vector<PhaseEntry> two = {{0x0105, 4, Long(100, true)}, {0x0113, 4, Long(7, true)}};
    Bytes whole(true);
    AppendPhaseOneNote(whole, two);
    EXPECT_EQ(decode(whole), 2);
    for (int64_t count : {1, 301, 0x7FFFFFFF}) {
        Bytes b(true);
        AppendPhaseOneNote(b, two, count);
        EXPECT_EQ(decode(b), 0) << count;
    }
    Bytes cut(true);
    AppendPhaseOneNote(cut, two);
    cut.Data().resize(cut.Size() - 1);
    EXPECT_EQ(decode(cut), 0) << "directory cut short";
    Bytes header(true);
    header.Str("IIII\x01waR"s).U32(0x7FFFFFF0);
    EXPECT_EQ(decode(header), 0) << "directory beyond the file";
    // A long value whose offset points past the file is left out.
    Bytes far(true);
    AppendPhaseOneNote(far, {{0x0105, 4, Long(100, true)}, {0x0412, 1, "Lens name beyond"s}});
    far.PutU32(far.Size() - 4, 0x7FFFFFF0);
    EXPECT_EQ(decode(far), 1);
}

}  // namespace
}  // namespace varnel
