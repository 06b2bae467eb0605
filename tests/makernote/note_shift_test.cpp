// Maker notes moved by picture editors without correcting their offsets:
// the walk finds how far the note moved and reads each value where it lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/directory_entry.h"
#include "makernote/maker_codes.h"
#include "makernote/note_shift.h"
#include "makernote/registry.h"
#include "support/analysis_fixtures.h"
#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;

enum class Trailer { None, Original, Stale, Far };

// Bytes that read as neither text nor zeros.
void Filler(Bytes& b, size_t size) {
    for (size_t i = b.Size(); i < size; ++i) b.U8(1 + i % 31);
}

std::vector<uint8_t> Words(bool intel, const std::vector<uint32_t>& words) {
    Bytes b(intel);
    for (uint32_t w : words) b.U16(w);
    return b.Data();
}

Entry Text(uint16_t tag, std::string_view text, size_t size) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.resize(size, 0);
    return Typed(tag, 2, static_cast<uint32_t>(size), bytes);
}

// A Canon note as a camera writes it: image type, firmware, an empty owner
// name, a model number in its entry and the camera settings with a lens of
// 3.8-247 mm.
std::vector<Entry> CanonEntries(bool intel) {
    std::vector<uint32_t> settings(26, 0);
    settings[1] = 1;
    settings[23] = 24700;
    settings[24] = 380;
    settings[25] = 100;
    return {Typed(0x0001, 3, 26, Words(intel, settings)), Text(0x0006, "IMG:PowerShot SX60 HS JPEG", 32),
            Text(0x0007, "Firmware Version 1.00", 32), Text(0x0009, "", 32),
            Typed(0x0010, 4, 1, intel ? std::vector<uint8_t>{0x00, 0x00, 0x80, 0x04} : std::vector<uint8_t>{0x04, 0x80, 0x00, 0x00})};
}

// A note written by the camera at `original` (from the base), with the
// trailer that records that place, then moved by `move` bytes; whatever
// stood in the file before the note stays.
struct MovedNote {
    std::vector<uint8_t> Data;
    int32_t Base = 0;
    int32_t DirPos = 0;
    bool Intel = true;

    TMakerResult Walk(int32_t code) const {
        TMakerResult result;
        Reader f{std::vector<uint8_t>(Data)};
        DecodeMakerNote(f, Intel, Base, DirPos, code, result);
        return result;
    }

    int64_t Shift(int32_t code) const {
        Reader f{std::vector<uint8_t>(Data)};
        std::vector<uint8_t> entries(12 * size_t{Entries()});
        std::copy_n(Data.begin() + DirPos + 2, entries.size(), entries.begin());
        return NoteValueShift(f, MakerInfoFor(code), Intel, Base, DirPos, entries);
    }

    uint32_t Entries() const { return Intel ? Data[DirPos] | (Data[DirPos + 1] << 8) : (Data[DirPos] << 8) | Data[DirPos + 1]; }
};

// A note moved backward leaves the stored offsets pointing past its end;
// an editor may have blanked what lies there.
void Blank(MovedNote& note, size_t from) {
    std::fill(note.Data.begin() + static_cast<ptrdiff_t>(from), note.Data.end(), 0);
}

void AppendTrailer(Bytes& note, uint32_t recorded) {
    note.Str(note.Intel() ? std::string_view("II*\0", 4) : std::string_view("MM\0*", 4)).U32(recorded);
}

// The note written at base + original in `written`, moved by `move` bytes
// in a file that keeps what stood before it and ends `tail` bytes after it.
MovedNote Place(const Bytes& written, size_t base, uint32_t original, int32_t move, size_t tail) {
    Bytes file(written.Intel());
    Filler(file, base + original + static_cast<size_t>(move));
    file.Data().insert(file.Data().end(), written.Data().begin() + static_cast<ptrdiff_t>(base + original),
                       written.Data().end());
    Filler(file, file.Size() + tail);
    return {file.Data(), static_cast<int32_t>(base), static_cast<int32_t>(base + original + move), written.Intel()};
}

MovedNote Move(bool intel, const std::vector<Entry>& entries, int32_t move, Trailer trailer = Trailer::Original,
               uint32_t original = 400, size_t base = 12, size_t tail = 64) {
    Bytes note(intel);
    note.PadTo(base + original);
    AppendDirectory(note, base, entries);
    if (trailer != Trailer::None)
        AppendTrailer(note, trailer == Trailer::Original ? original
                            : trailer == Trailer::Stale  ? original + 5000
                                                         : 0xFFFFFFF0u);
    return Place(note, base, original, move, tail);
}

TEST(NoteShift, MovedCanonNoteReadsAsWhereItWasWritten) {
    struct Case {
        const char* label;
        int32_t move;
        Trailer trailer;
        bool blank = false;
    };
    const Case cases[] = {
        {"far forward, trailer", 3000, Trailer::Original},
        {"far forward, no trailer", 3000, Trailer::None},
        {"into its own entries, trailer", 20, Trailer::Original},
        {"into its own entries, no trailer", 20, Trailer::None},
        {"backward, trailer", -300, Trailer::Original},
        {"backward, no trailer", -300, Trailer::None},
        {"backward onto blank bytes, no trailer", -300, Trailer::None, true},
        {"forward, trailer with a far offset", 3000, Trailer::Far},
    };
    for (bool intel : {true, false}) {
        const std::vector<Item> written = Items(Move(intel, CanonEntries(intel), 0).Walk(maker::Canon));
        ASSERT_EQ(Find(Move(intel, CanonEntries(intel), 0).Walk(maker::Canon), 0x80007).Info, "FirmwareVersion1.00");
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.label << (intel ? " II" : " MM"));
            MovedNote moved = Move(intel, CanonEntries(intel), c.move, c.trailer, 400, 12, 400);
            if (c.blank) Blank(moved, 12 + 400 + 300);
            EXPECT_EQ(moved.Shift(maker::Canon), c.move);
            TMakerResult r = moved.Walk(maker::Canon);
            EXPECT_EQ(Find(r, 0x80006).Info, "IMG:PowerShotSX60HSJPEG");
            EXPECT_EQ(Find(r, 0x80007).Info, "FirmwareVersion1.00");
            EXPECT_EQ(Find(r, 0x910019).Info, "3.8-247(mm)");
            EXPECT_DOUBLE_EQ(r.LensShortFocal, 3.8);
            EXPECT_EQ(Items(r), written);
        }
    }
}

TEST(NoteShift, TrailerGivesTheDistanceTheLayoutCannot) {
    // Texts that begin a few bytes after the entries, behind some bytes of
    // another kind: read at either distance that puts the values right
    // after the entries they are not text, so only the trailer tells how far
    // the note moved, and without it the offsets are read as stored.
    for (bool intel : {true, false}) {
        SCOPED_TRACE(intel ? "II" : "MM");
        for (bool trailer : {true, false}) {
            const uint32_t original = 400, texts = original + 2 + 24 + 4 + 6;
            Bytes note(intel);
            note.PadTo(12 + original);
            AppendDirectory(note, 12, {AtOffset(0x0006, 2, 32, texts), AtOffset(0x0007, 2, 32, texts + 32)});
            note.Raw({1, 2, 3, 4, 5, 6});
            note.Append(Text(0x0006, "IMG:PowerShot SX60 HS", 32).Value);
            note.Append(Text(0x0007, "Firmware Version 1.00", 32).Value);
            if (trailer) AppendTrailer(note, original);
            MovedNote moved = Place(note, 12, original, 2500, 200);
            EXPECT_EQ(moved.Shift(maker::Canon), trailer ? 2500 : 0);
            EXPECT_EQ(Find(moved.Walk(maker::Canon), 0x80007).Info == "FirmwareVersion1.00", trailer);
        }
    }
}

TEST(NoteShift, NotesInPlaceAreReadAsStored) {
    for (bool intel : {true, false}) {
        SCOPED_TRACE(intel ? "II" : "MM");
        // With or without the trailer, and with a trailer an editor left
        // behind after correcting the offsets themselves.
        for (Trailer trailer : {Trailer::Original, Trailer::None, Trailer::Stale, Trailer::Far})
            EXPECT_EQ(Move(intel, CanonEntries(intel), 0, trailer).Shift(maker::Canon), 0);
        // A note whose values run past the end of a cut file.
        MovedNote cut = Move(intel, CanonEntries(intel), 0, Trailer::None, 400, 12, 0);
        cut.Data.resize(cut.Data.size() - 40);
        EXPECT_EQ(cut.Shift(maker::Canon), 0);
        // Values that do not follow the entries, but lie sensibly.
        NoteFile apart(intel, {AtOffset(0x0006, 2, 16, 320), AtOffset(0x0007, 2, 16, 300)}, 0, 8);
        apart.Data.PadTo(300);
        apart.Data.Str("Firmware 1.0").Zeros(8).Str("IMG:PowerShot").Zeros(3);
        Reader f = apart.Data.MakeReader();
        std::vector<uint8_t> entries(apart.Data.Data().begin() + 10, apart.Data.Data().begin() + 34);
        EXPECT_EQ(NoteValueShift(f, MakerInfoFor(maker::Canon), intel, 0, 8, entries), 0);
    }
}

TEST(NoteShift, OtherMakersWithStoredOffsets) {
    // An Olympus-like directory of texts and numbers, moved with no trailer.
    const bool intel = true;
    std::vector<Entry> entries = {Text(0x0207, "SX553", 16), Shorts(0x0201, {1, 2, 3, 4}, intel),
                                  Text(0x0209, "OLYMPUS DIGITAL CAMERA", 32), Rationals(0x0204, {{10, 1}}, intel)};
    const std::vector<Item> written = Items(Move(intel, entries, 0, Trailer::None).Walk(maker::Olympus));
    for (int32_t move : {2000, 40, -200}) {
        SCOPED_TRACE(move);
        MovedNote moved = Move(intel, entries, move, Trailer::None, 400, 12, 400);
        EXPECT_EQ(moved.Shift(maker::Olympus), move);
        EXPECT_EQ(Items(moved.Walk(maker::Olympus)), written);
        // A Canon-like trailer means nothing to other makers.
        EXPECT_EQ(Move(intel, entries, move, Trailer::Original, 400, 12, 400).Shift(maker::Olympus), move);
    }
    // Offsets that count from the note itself do not move with it.
    MovedNote moved = Move(intel, entries, 2000, Trailer::None, 400, 12, 400);
    for (int32_t code : {maker::Fujifilm, maker::NikonD100, maker::Kddi}) EXPECT_EQ(moved.Shift(code), 0) << code;
    // Nor do the nested directories walked for the note.
    EXPECT_EQ(moved.Shift(maker::RicohCameraInfo), 0);
}

TEST(NoteShift, NoConsistentPlaceKeepsTheStoredOffsets) {
    const bool intel = true;
    // Moved onto bytes that cannot be its texts wherever they are read.
    MovedNote garbled = Move(intel, CanonEntries(intel), 3000, Trailer::None, 400, 12, 400);
    const size_t texts = static_cast<size_t>(garbled.DirPos) + 2 + 12 * 5 + 4 + 52;
    for (size_t i = texts; i < texts + 96; ++i) garbled.Data[i] = 0x07;
    EXPECT_EQ(garbled.Shift(maker::Canon), 0);
    // Moved so that its values would run past the end of the file.
    MovedNote cut = Move(intel, CanonEntries(intel), 3000, Trailer::None, 400, 12, 0);
    cut.Data.resize(cut.Data.size() - 20);
    EXPECT_EQ(cut.Shift(maker::Canon), 0);
    // A directory of values held in their entries has nothing to move.
    EXPECT_EQ(Move(intel, {Shorts(0x0010, {1}, intel)}, 3000, Trailer::None).Shift(maker::Canon), 0);
}

TEST(NoteShift, HostileTrailersAndOffsets) {
    const bool intel = true;
    // Trailers recording every kind of offset, right after the values of a
    // moved note, and at the very end of the file.
    for (uint32_t recorded : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 3400u}) {
        SCOPED_TRACE(recorded);
        MovedNote moved = Move(intel, CanonEntries(intel), 3000, Trailer::None, 400, 12, 0);
        Bytes trailer(intel);
        AppendTrailer(trailer, recorded);
        moved.Data.insert(moved.Data.end(), trailer.Data().begin(), trailer.Data().end());
        EXPECT_EQ(moved.Shift(maker::Canon), 3000);
        EXPECT_EQ(Find(moved.Walk(maker::Canon), 0x80007).Info, "FirmwareVersion1.00");
    }
    // Stored offsets at the limits of the number range, and a file that is
    // nothing but trailers.
    MovedNote wild = Move(intel, {AtOffset(0x0007, 2, 32, 0x7FFFFFFF), AtOffset(0x0006, 2, 32, 0x80000000),
                                  AtOffset(0x0009, 2, 0xFFFF, 0xFFFFFFF0)},
                          100, Trailer::Far, 400, 12, 0);
    EXPECT_EQ(wild.Shift(maker::Canon), 0);
    wild.Walk(maker::Canon);
    Bytes trailers(intel);
    trailers.U16(1).U16(0x0007).U16(2).U32(32).U32(0);
    for (uint32_t i = 0; i < 40; ++i) AppendTrailer(trailers, i);
    MovedNote only{trailers.Data(), 0, 0, intel};
    only.Walk(maker::Canon);
}

// A PrintIM block of 34 bytes: its mark, a version and two entries.
std::vector<uint8_t> PrintIMBlock(bool intel) {
    Bytes b(intel);
    b.Str("PrintIM").U8(0).Str("0300").Zeros(2).U16(2).U16(1).U32(0x00160016).U16(2).U32(0x00000001);
    b.PadTo(34);
    return b.Data();
}

// A note laid out as the cameras of the makers whose PrintIM offset counts
// from the end of its entry write it: the directory at `dirAt` (absolute)
// with `entries`, then the link, the values of `values` (each stored at a
// plain offset from the base) and the PrintIM block in the order of their
// entries.  PrintIMOffset is the block's offset from the base.
struct PrintIMNote {
    Bytes Data;
    int32_t Base;
    int32_t DirPos;
    int64_t PrintIMOffset = 0;

    PrintIMNote(bool intel, int32_t base, int32_t dirAt, const std::vector<std::pair<Entry, bool>>& plan)
        : Data(intel), Base(base), DirPos(dirAt) {
        Data.PadTo(static_cast<size_t>(dirAt));
        Build(plan);
    }

    void Build(const std::vector<std::pair<Entry, bool>>& plan) {
        const bool intel = Data.Intel();
        const int64_t n = static_cast<int64_t>(plan.size());
        const int64_t dirEnd = DirPos + 2 + 12 * n;
        int64_t next = dirEnd + 4;
        std::vector<int64_t> at;
        for (const auto& [entry, printIM] : plan) {
            at.push_back(next);
            next += static_cast<int64_t>(printIM ? 34 : entry.Value.size());
        }
        Data.U16(static_cast<uint32_t>(n));
        for (int64_t i = 0; i < n; ++i) {
            const auto& [entry, printIM] = plan[static_cast<size_t>(i)];
            const int64_t entryEnd = DirPos + 2 + 12 * (i + 1);
            Data.U16(entry.Tag).U16(entry.Type).U32(entry.Count);
            if (printIM) {
                PrintIMOffset = at[static_cast<size_t>(i)] - Base;
                Data.U32(static_cast<uint32_t>(at[static_cast<size_t>(i)] - entryEnd + Base));
            } else {
                Data.U32(static_cast<uint32_t>(at[static_cast<size_t>(i)] - Base));
            }
        }
        Data.U32(0);
        for (const auto& [entry, printIM] : plan) Data.Append(printIM ? PrintIMBlock(intel) : entry.Value);
        Data.Zeros(16);
    }

    int64_t Shift(int32_t code) const {
        Reader f = Data.MakeReader();
        const std::vector<uint8_t>& all = Data.Data();
        std::vector<uint8_t> entries(all.begin() + DirPos + 2, all.begin() + DirPos + 2 + 12 * EntryCount());
        return NoteValueShift(f, MakerInfoFor(code), Data.Intel(), Base, DirPos, entries);
    }
    TMakerResult Walk(int32_t code) const {
        TMakerResult result;
        Reader f = Data.MakeReader();
        DecodeMakerNote(f, Data.Intel(), Base, DirPos, code, result);
        return result;
    }
    size_t EntryCount() const {
        const std::vector<uint8_t>& d = Data.Data();
        return Data.Intel() ? d[DirPos] | (d[DirPos + 1] << 8) : (d[DirPos] << 8) | d[DirPos + 1];
    }
};

Entry Undefined(uint16_t tag, std::string_view text, size_t size) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.resize(size, 0);
    return Typed(tag, 7, static_cast<uint32_t>(size), bytes);
}

std::vector<std::pair<Entry, bool>> PrintIMPlan(int32_t code) {
    const Entry printIM = Typed(0x0E00, 7, 34, std::vector<uint8_t>(34, 0));
    switch (code) {
    case maker::Pentax:
        return {{Typed(0x0001, 3, 1, {0, 0, 0, 0}), false},
                {printIM, true},
                {Undefined(0x1000, "Tokyo", 8), false},
                {Undefined(0x1001, "Osaka", 8), false}};
    case maker::Casio: return {{Text(0x0015, "AB CD ", 8), false}, {printIM, true}};
    default: return {{Text(0x0015, "AB CD ", 8), false}, {printIM, true}};  // Konica, Kyocera
    }
}

// Notes whose PrintIM offset counts from the end of its entry are in place
// when that block is where the rule says: the check judges each value by
// the rule the walk applies to it, and reads neither moved.
TEST(NoteShift, PrintIMCountedFromItsEntryIsInPlace) {
    for (bool intel : {true, false}) {
        for (int32_t code : {maker::Pentax, maker::Konica, maker::Casio, maker::Kyocera}) {
            SCOPED_TRACE(::testing::Message() << code << (intel ? " II" : " MM"));
            PrintIMNote note(intel, 12, 12 + 258, PrintIMPlan(code));
            EXPECT_EQ(note.Shift(code), 0);
            TMakerResult r = note.Walk(code);
            EXPECT_EQ(r.PrintIMOffset, note.PrintIMOffset);
            const int32_t prefix = MakerInfoFor(code).KeyCode << 16;
            EXPECT_EQ(Find(r, prefix + 0x0E00).Info, "Offset:" + std::to_string(note.PrintIMOffset) + " (34byte)");
            if (code == maker::Pentax) {
                EXPECT_EQ(Find(r, prefix + 0x1000).Info, "Tokyo");
            }
        }
    }
}

// Half-width katakana are what any run of high bytes reads as: they never
// count as the texts that make a moved layout convincing.
TEST(NoteShift, HalfWidthKatakanaIsNoEvidence) {
    for (bool intel : {true, false}) {
        SCOPED_TRACE(intel ? "II" : "MM");
        // In place, the values lie a few bytes after the link: not where a
        // camera would put them, but blank; read right after the link they
        // would be katakana.
        Bytes note(intel);
        note.PadTo(400);
        const uint32_t dirEnd = 400 + 2 + 24;
        AppendDirectory(note, 0, {AtOffset(0x0006, 2, 8, dirEnd + 4 + 8), AtOffset(0x0007, 2, 8, dirEnd + 4 + 16)});
        note.Raw({0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xB1, 0xB2}).Raw({0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xB1, 0xB2});
        note.Zeros(64);
        Reader f = note.MakeReader();
        std::vector<uint8_t> entries(note.Data().begin() + 402, note.Data().begin() + 426);
        EXPECT_EQ(NoteValueShift(f, MakerInfoFor(maker::Canon), intel, 0, 400, entries), 0);
    }
}

// A note whose moved layout throws nothing away: when no shift is
// convincing the rows are read in place, and the note is listed either way.
TEST(NoteShift, NoConvincingShiftStillListsTheNote) {
    for (bool intel : {true, false}) {
        SCOPED_TRACE(intel ? "II" : "MM");
        MovedNote garbled = Move(intel, CanonEntries(intel), 3000, Trailer::None, 400, 12, 400);
        const size_t texts = static_cast<size_t>(garbled.DirPos) + 2 + 12 * 5 + 4 + 52;
        for (size_t i = texts; i < texts + 96; ++i) garbled.Data[i] = 0x07;
        EXPECT_EQ(garbled.Shift(maker::Canon), 0);
        TMakerResult r = garbled.Walk(maker::Canon);
        EXPECT_GT(r.Count, 0);
        EXPECT_EQ(Find(r, 0x80010).Info, Find(Move(intel, CanonEntries(intel), 0).Walk(maker::Canon), 0x80010).Info);
    }
}

// Real Canon notes from the sample corpus, moved by an editor by -164 and
// -278 bytes (the distances two real editors left): every stored offset
// points that far past its value, and a trailer, where the note has one,
// records the note's old place.  The firmware, owner and settings read as
// in the original.
std::vector<uint8_t> MoveSampleNote(const std::vector<uint8_t>& file, int32_t move, bool keepTrailer) {
    std::vector<uint8_t> b = file;
    const std::string_view view(reinterpret_cast<const char*>(b.data()), b.size());
    const size_t base = view.find(std::string_view("Exif\0\0", 6)) + 6;
    const bool intel = b[base] == 'I';
    auto u16 = [&](size_t p) { return intel ? b[p] | (b[p + 1] << 8) : (b[p] << 8) | b[p + 1]; };
    auto u32 = [&](size_t p) {
        return intel ? uint32_t{b[p]} | (b[p + 1] << 8) | (b[p + 2] << 16) | (uint32_t{b[p + 3]} << 24)
                     : (uint32_t{b[p]} << 24) | (b[p + 1] << 16) | (b[p + 2] << 8) | b[p + 3];
    };
    auto put32 = [&](size_t p, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[p + i] = static_cast<uint8_t>(intel ? v >> (8 * i) : v >> (24 - 8 * i));
    };
    auto find = [&](size_t dir, uint16_t tag) -> size_t {
        for (size_t i = 0, n = u16(dir); i < n; ++i)
            if (u16(dir + 2 + 12 * i) == tag) return dir + 2 + 12 * i;
        return 0;
    };
    const size_t exif = base + u32(find(base + u32(base + 4), 0x8769) + 8);
    const size_t entry = find(exif, 0x927C);
    const size_t note = base + u32(entry + 8), size = u32(entry + 4);
    for (size_t i = 0, n = u16(note); i < n; ++i) {
        const size_t e = note + 2 + 12 * i;
        if (!ValueInEntry(static_cast<uint16_t>(u16(e + 2)), u32(e + 4))) put32(e + 8, u32(e + 8) - static_cast<uint32_t>(move));
    }
    const std::string_view mark = intel ? std::string_view("II*\0", 4) : std::string_view("MM\0*", 4);
    const size_t trailer = std::string_view(view.data(), note + size).rfind(mark);
    if (trailer != std::string_view::npos && trailer > note) {
        if (keepTrailer)
            put32(trailer + 4, u32(trailer + 4) - static_cast<uint32_t>(move));
        else
            std::fill_n(b.begin() + static_cast<ptrdiff_t>(trailer), 8, 0);
    }
    return b;
}

TEST(NoteShift, RealCanonNotesMovedByEditors) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    struct Sample {
        const char* file;
        const char* firmware;
        const char* owner;
    };
    for (const Sample& sample : {Sample{"Canon.jpg", "FirmwareVersion1.1.1", "Phil Harvey"},
                                 Sample{"Canon1DmkIII.jpg", "FirmwareVersion5.3.1", ""}}) {
        std::ifstream in(CorpusDir() + "/" + sample.file, std::ios::binary);
        const std::vector<uint8_t> original{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(original.empty()) << sample.file;
        const Rows expected = Listing(AnalyseBytes("original.jpg", original));
        for (int32_t move : {-164, -278}) {
            for (bool trailer : {true, false}) {
                SCOPED_TRACE(::testing::Message() << sample.file << " moved " << move << (trailer ? " with" : " without")
                                                  << " its trailer");
                const Rows rows = Listing(AnalyseBytes("moved.jpg", MoveSampleNote(original, move, trailer)));
                auto has = [&](const char* name, const char* info) {
                    return std::find(rows.begin(), rows.end(), Row3{kKey, name, info}) != rows.end();
                };
                EXPECT_TRUE(has("ファームウェア", sample.firmware));
                EXPECT_TRUE(has("所有者名", sample.owner));
                // Every row reads as in the original.
                EXPECT_EQ(rows, expected);
            }
        }
    }
}

// A whole picture: a Canon JPEG whose note an editor moved by 700 bytes.
TEST(NoteShift, MovedNoteInAPicture) {
    const bool intel = true;
    const uint32_t original = 200, moved = 900;
    Bytes note(intel);
    note.PadTo(original);
    AppendDirectory(note, 0, CanonEntries(intel));
    AppendTrailer(note, original);
    std::vector<uint8_t> noteBytes(note.Data().begin() + original, note.Data().end());

    Bytes t(intel);
    AppendTiffHeader(t);
    AppendDirectory(t, 0, {Ascii(0x010F, "Canon"), Ascii(0x0110, "Canon PowerShot SX60 HS"), Pointer(0x8769, 100)});
    t.PadTo(100);
    Entry makerNote = AtOffset(0x927C, 7, static_cast<uint32_t>(noteBytes.size()), moved);
    AppendDirectory(t, 0, {makerNote});
    Filler(t, moved);
    t.Append(noteBytes);
    Rows rows = Listing(AnalyseBytes("moved.jpg", Jpeg({{0xFFE1, ExifBody(t)}})));
    auto has = [&](const char* name, const char* info) {
        return std::find(rows.begin(), rows.end(), Row3{kKey, name, info}) != rows.end();
    };
    EXPECT_TRUE(has("ファームウェア", "FirmwareVersion1.00")) << ::testing::PrintToString(rows);
    EXPECT_TRUE(has("イメージの種類 ", "IMG:PowerShotSX60HSJPEG"));
}

// A whole picture by a camera whose PrintIM offset counts from the end of
// its entry: the note is read in place and its PrintIM block listed.
TEST(NoteShift, PrintIMCountedFromItsEntryInAPicture) {
    for (bool intel : {true, false}) {
        SCOPED_TRACE(intel ? "II" : "MM");
        // The note as the camera writes it into a JPEG, whose TIFF header
        // stands at 12.
        const uint32_t noteAt = 270;
        PrintIMNote note(intel, 12, static_cast<int32_t>(12 + noteAt), PrintIMPlan(maker::Pentax));
        const std::vector<uint8_t> noteBytes(note.Data.Data().begin() + 12 + noteAt, note.Data.Data().end());
        Bytes t(intel);
        AppendTiffHeader(t);
        AppendDirectory(t, 0, {Ascii(0x0110, "PENTAX Optio 330"), Pointer(0x8769, 100)});
        t.PadTo(100);
        AppendDirectory(t, 0, {AtOffset(0x927C, 7, static_cast<uint32_t>(noteBytes.size()), noteAt)});
        t.PadTo(noteAt);
        t.Append(noteBytes);
        Rows rows = Listing(AnalyseBytes("optio.jpg", Jpeg({{0xFFE1, ExifBody(t)}})));
        auto has = [&](int kind, const char* name, const std::string& info) {
            return std::find(rows.begin(), rows.end(), Row3{kind, name, info}) != rows.end();
        };
        EXPECT_TRUE(has(kKey, "PrintIM IFD", "Offset:" + std::to_string(note.PrintIMOffset) + " (34byte)"))
            << ::testing::PrintToString(rows);
        EXPECT_TRUE(has(kKey, "タイムゾーン", "Tokyo"));
        EXPECT_TRUE(has(kSection, "▼PIM情報", ""));
        EXPECT_TRUE(has(kSecondary, "バージョン", std::string("0300\0", 5)));
    }
}

}  // namespace
}  // namespace varnel
