// Maker notes moved by picture editors without correcting their offsets:
// the walk finds how far the note moved and reads each value where it lies.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace varnel
