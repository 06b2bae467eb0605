// Where a maker note's directory starts: by the maker code already known, or
// by the header the note begins with.  Both are ordered lists of formats.
#include <algorithm>
#include <string_view>

#include "core/text.h"
#include "makernote/maker_codes.h"
#include "makernote/makernote.h"
#include "makernote/note_values.h"
#include "makernote/registry.h"

namespace varnel {
namespace {

int32_t Add(int32_t v, int64_t k) { return static_cast<int32_t>(static_cast<uint32_t>(int64_t{v} + k)); }

// A format chosen by a code set from Make or Model.  When Header is not empty
// the note must begin with it (or with AltHeader); otherwise, with an Else
// name the note is still taken with the Else start, and without one the code
// is dropped to 0.
struct CodeFormat {
    int32_t Code;
    std::string_view Header;
    std::string_view AltHeader;
    int32_t Start;
    int32_t NewCode;  // 0: keep the code
    std::string_view Name;
    int32_t ElseStart;
    std::string_view ElseName;
};

constexpr CodeFormat kCodeFormats[] = {
    {7, "QVC", {}, 6, 31, "CASIO2", 0, "CASIO"},
    {8, {}, {}, 0, 0, "Canon", 0, {}},
    {9, {}, {}, 8, 0, "KONICA", 0, {}},
    {11, {}, {}, 0, 0, "Kodak", 0, {}},
    {14, "FUJIF", {}, 12, 0, "FUJIFILM 230HD", 0, {}},
    {15, "KDK INFODC4800", {}, 16, 0, "KDK INFODC4800", 0, {}},
    {18, "FUJIF", {}, 12, 12, "FUJIFILM", 0, "Minolta"},
    {19, "FUJIF", {}, 12, 12, "FUJIFILM", 0, "PENTAX"},
    {20, "RICOH", "Ricoh", 8, 0, "RIOCH Caplio", 0, {}},
    {24, {}, {}, 22, 0, "KYOCERA", 0, {}},
    {26, {}, {}, 0, 0, "RIOCH RDC", 0, {}},
    {27, {}, {}, 18, 0, "Nikon D100", 0, {}},
    {29, "TOSHI", {}, 22, 0, "TOSHIBA2", 0, {}},
    {30, "TOSHI", {}, 10, 29, "TOSHIBA3", 0, {}},
};

enum class Check : uint8_t { None, Absolute, OlympusMark, NikonVersion, FujifilmOffset, SigmaVersion };

// The header test, first match wins.  The headers differ in their first
// bytes, so at most one can match.
struct HeaderFormat {
    std::string_view Header;
    int32_t Code;
    int32_t Start;
    std::string_view Name;
    Check Extra;
};

constexpr HeaderFormat kHeaderFormats[] = {
    {"AGFA ", 1, 8, "AGFA", Check::Absolute},
    {"OLYMP", 1, 8, "Olympus", Check::OlympusMark},
    {"EPSON", 2, 8, "EPSON", Check::Absolute},
    {"SANYO", 3, 8, "SANYO", Check::Absolute},
    {"Nikon", 27, 18, "Nikon D100", Check::NikonVersion},  // version 2; else the COOLPIX layout
    {"SONY ", 17, 12, "SONY", Check::None},
    {"FUJIF", 12, 0, "FUJIFILM", Check::FujifilmOffset},   // the header gives the start
    {"KDK00", 13, 17, "KDK", Check::None},
    {"KYOCE", 24, 22, "KYOCERA", Check::None},
    {"Panas", 25, 12, "Panasonic", Check::None},
    {"LEICA", 25, 8, "LEICA", Check::None},
    {"KONIC", 9, 22, "KONICA", Check::None},
    {"SIGMA", 33, 10, "SIGMA", Check::SigmaVersion},
    {"KDDI", 35, 8, "KDDI", Check::None},
    {"AOC", 31, 6, "CASIO2", Check::None},
};

// The headers recognised with the extended vocabulary, tried before the
// classic list; first match wins.  A row with MakeCode applies only to notes
// of that maker (as Make set it, see MakerFromMake), and an empty header
// then takes every such note.  The byte-order mark at MarkAt ("MM" or "II"),
// or else Order, sets the note's order.  A note that is a record rather than
// a directory keeps its bytes (at most kMaxRecordNote) as the note's text
// for the maker's decoder.
struct ExtendedHeader {
    std::string_view Header;
    int32_t Code;
    int32_t Start;
    std::string_view Name;
    int32_t MarkAt = -1;        // below 0: no mark
    int32_t MakeCode = 0;       // 0: any maker
    int32_t HeaderAt = 0;       // where the header lies in the note
    std::string_view Order = {};  // "MM" or "II" when the header implies it
    bool KeepBytes = false;
};

constexpr int64_t kMaxRecordNote = 4096;

// The first entry of a Samsung note: tag 1, UNDEFINED, 4 bytes, "0100".
constexpr std::string_view kSamsungVersionMM("\0\x01\0\x07\0\0\0\x04" "0100", 12);
constexpr std::string_view kSamsungVersionII("\x01\0\x07\0\x04\0\0\0" "0100", 12);

constexpr ExtendedHeader kExtendedHeaders[] = {
    {std::string_view("AOC\0", 4), maker::PentaxAoc, 6, "PENTAX", 4},
    // The later Sigma notes (the DP compacts) write the version as 2.
    {std::string_view("SIGMA\0\0\0\0\x02", 10), maker::Sigma, 10, "SIGMA"},
    {std::string_view("Apple iOS\0", 10), maker::Apple, 14, "Apple iOS", 12},
    {.Header = "KDK INFO", .Code = maker::KodakInfo, .Start = 8, .Name = "KDK INFO", .KeepBytes = true},
    {std::string_view("PENTAX \0", 8), maker::PentaxMarked, 10, "PENTAX", 8},
    {std::string_view("OM SYSTEM\0\0\0", 12), maker::OmSystem, 16, "OM SYSTEM", 12},
    {"JVC ", maker::Jvc, 4, "JVC"},
    {std::string_view("MOT\0", 4), maker::Motorola, 8, "Motorola"},
    {std::string_view("GE\0\0", 4), maker::Ge, 18, "GE"},
    {std::string_view("GENIC\0", 6), maker::Ge, 18, "GE"},
    {.Header = std::string_view("IIII\x04\0", 6), .Code = maker::Hp, .Start = 0, .Name = "HP", .KeepBytes = true},
    {.Header = std::string_view("IIII\x06\0", 6), .Code = maker::Hp, .Start = 0, .Name = "HP", .KeepBytes = true},
    // Phase One: "IIII", a byte, "waR"; or "MMMMRaw" and a byte.
    {.Header = "waR", .Code = maker::PhaseOne, .Start = 0, .Name = "Phase One", .HeaderAt = 5, .Order = "II"},
    {.Header = "MMMMRaw", .Code = maker::PhaseOne, .Start = 0, .Name = "Phase One", .Order = "MM"},
    {.Header = {}, .Code = maker::Flir, .Start = 0, .Name = "FLIR", .MakeCode = maker::Flir},
    {.Header = {}, .Code = maker::Dji, .Start = 0, .Name = "DJI", .MakeCode = maker::Dji},
    {.Header = kSamsungVersionMM, .Code = maker::Samsung, .Start = 0, .Name = "SAMSUNG",
     .MakeCode = maker::Samsung, .HeaderAt = 2, .Order = "MM"},
    {.Header = kSamsungVersionII, .Code = maker::Samsung, .Start = 0, .Name = "SAMSUNG",
     .MakeCode = maker::Samsung, .HeaderAt = 2, .Order = "II"},
};

// True when a row of the list is meant for notes of this maker only.
constexpr bool IsExtendedMake(int32_t code) {
    for (const ExtendedHeader& x : kExtendedHeaders)
        if (x.MakeCode != 0 && x.MakeCode == code) return true;
    return false;
}

struct Recognition {
    Reader& File;
    bool Intel;
    int32_t Base;
    int32_t V;
    int32_t Count;
    int32_t& Code;
    int32_t& Offset;
    std::string& NoteText;
    std::string Text;  // the item text: the last text read unless a format sets it

    // Reads n bytes when the note holds at least n.
    std::string Read(int64_t n) {
        if (Count < n) return {};
        Text = ReadRaw(File, n);
        return Text;
    }
    void Take(int32_t code, int32_t start, std::string_view name, int64_t shown) {
        if (code != 0) Code = code;
        Offset = Add(V, start);
        Text = BlockFormatText(name, Count, shown);
    }
};

bool ByCode(Recognition& r) {
    for (const CodeFormat& f : kCodeFormats) {
        if (f.Code != r.Code) continue;
        bool match = f.Header.empty();
        if (!match) {
            std::string h = r.Read(static_cast<int64_t>(f.Header.size()));
            match = h == f.Header || (!f.AltHeader.empty() && h == f.AltHeader);
        }
        if (match)
            r.Take(f.NewCode, f.Start, f.Name, Add(r.V, f.Start));
        else if (!f.ElseName.empty())
            r.Take(0, f.ElseStart, f.ElseName, Add(r.V, f.ElseStart));
        else
            r.Code = 0;
        return true;
    }
    return false;
}

bool ByExtendedHeader(Recognition& r) {
    const int64_t note = r.File.Position();
    for (const ExtendedHeader& x : kExtendedHeaders) {
        if (x.MakeCode != 0 && x.MakeCode != r.Code) continue;
        if (r.Count < x.Start || r.Count < x.HeaderAt + static_cast<int64_t>(x.Header.size())) continue;
        r.File.Seek(note + x.HeaderAt);
        if (ReadRaw(r.File, static_cast<int64_t>(x.Header.size())) != x.Header) continue;
        if (!x.Order.empty()) r.NoteText = x.Order;
        if (x.MarkAt >= 0) {
            r.File.Seek(note + x.MarkAt);
            const std::string mark = ReadRaw(r.File, 2);
            if (mark == "MM" || mark == "II") r.NoteText = mark;
        }
        if (x.KeepBytes) {
            r.File.Seek(note);
            r.NoteText = ReadRaw(r.File, std::min<int64_t>(r.Count, kMaxRecordNote));
        }
        r.Take(x.Code, x.Start, x.Name, Add(r.V, x.Start));
        return true;
    }
    // A maker known only from Make whose note is none of its formats is read
    // as an unknown note.
    if (IsExtendedMake(r.Code)) r.Code = 0;
    r.File.Seek(note);
    return false;
}

void ByHeader(Recognition& r) {
    if (ExtendedVocabulary() && ByExtendedHeader(r)) return;
    std::string h = r.Read(5);
    r.Offset = Add(r.V, 8);
    for (const HeaderFormat& f : kHeaderFormats) {
        if (h.empty() || !h.starts_with(f.Header)) continue;
        switch (f.Extra) {
        case Check::Absolute:
            r.Code = f.Code;
            r.Text = BlockFormatText(f.Name, r.Count, int64_t{r.Base} + r.V);
            break;
        case Check::OlympusMark:
            // "OLYMPUS\0" and a byte-order mark: the directory follows two
            // more bytes and its offsets count from the note's start.
            r.Code = f.Code;
            r.Text = BlockFormatText(f.Name, r.Count, int64_t{r.Base} + r.V);
            if (r.Count >= 12 && ReadRaw(r.File, 3) == std::string_view("US\0", 3)) {
                std::string mark = ReadRaw(r.File, 2);
                if (mark == "II" || mark == "MM") {
                    r.Code = maker::OlympusMarked;
                    r.Offset = Add(r.V, 12);
                    r.NoteText = mark;
                }
            }
            break;
        case Check::NikonVersion:
            r.File.Skip(1);
            if (ReadLong(r.File, r.Intel) == 2)
                r.Take(f.Code, f.Start, f.Name, Add(r.V, f.Start));
            else
                r.Take(5, 8, "Nikon COOLPIX", Add(r.V, 8));
            break;
        case Check::FujifilmOffset: {
            r.Text = ReadRaw(r.File, 3);
            uint32_t x = ReadLong(r.File, true);
            if (x < 30) {
                r.Text = BlockFormatText(f.Name, r.Count, Add(r.V, 8));
                r.Offset = Add(r.V, x);
                r.Code = f.Code;
            }
            break;
        }
        case Check::SigmaVersion: {
            r.File.Skip(1);
            uint32_t x = ReadBigEndian(r.File, 4);
            if (x == 0x100 || x == 1) {
                if (x == 1) r.NoteText = "MM";
                r.Take(f.Code, f.Start, f.Name, Add(r.V, f.Start));
            }
            break;
        }
        case Check::None:
            r.Take(f.Code, f.Start, f.Name, Add(r.V, f.Start));
            break;
        }
        break;
    }
    if (r.Code == 0) r.Text = BlockFormatText("Unknown", r.Count, int64_t{r.Base} + r.V);
}

void HeaderlessNikon(Recognition& r) {
    std::string h = r.Read(5);
    r.File.Skip(1);
    uint32_t x = ReadLong(r.File, true);
    if (h == "Nikon" && (x == 2 || x == 0x1002)) {
        r.Take(27, 18, "Nikon D100", Add(r.V, 18));
        return;
    }
    r.Offset = r.Count == 1 ? static_cast<int32_t>(ReadLong(r.File, true)) : r.V;
    r.Text = BlockFormatText("Nikon D1", r.Count, r.Offset);
}

}  // namespace

std::string RecogniseMakerNote(Reader& f, bool intel, int32_t base, int32_t valueOffset, int32_t count,
                               int32_t& code, int32_t& makerNoteOffset, std::string& makerNoteText) {
    Recognition r{f, intel, base, valueOffset, count, code, makerNoteOffset, makerNoteText, {}};
    try {
        // The DC4800 (known by its model) writes the same record as the
        // later "KDK INFO" cameras.
        if (code == maker::KodakDc4800 && ExtendedVocabulary() && ByExtendedHeader(r)) return r.Text;
        switch (code) {
        case 4:
            // Pentax cameras made by Ricoh Imaging name Ricoh as their make
            // but write Pentax notes.
            if (ExtendedVocabulary() && ByExtendedHeader(r)) return r.Text;
            makerNoteText = ReadTextNoNul(f, count);
            return "RIOCH Format : " + std::to_string(count) + "," + std::to_string(valueOffset) + "," +
                   makerNoteText;
        case 6:
            HeaderlessNikon(r);
            return r.Text;
        case 10:
            makerNoteText = HexDump(ReadRaw(f, count));
            return "TOSHIBA Format : " + makerNoteText + " (" + std::to_string(count) + "Byte)";
        case 16:
            makerNoteOffset = Add(valueOffset, 9);
            makerNoteText = ReadRaw(f, count);
            return "FUJIFILM FDI Format : " + makerNoteText;
        default:
            if (!ByCode(r)) ByHeader(r);
            return r.Text;
        }
    } catch (...) {
        return r.Text;
    }
}

}  // namespace varnel
