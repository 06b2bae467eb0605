// The maker registry: one row per maker code.
//
// Adding a maker: write its source file with a sorted constexpr array of
// NoteTag rows (tag, label, the entry types its rule serves, the rule) and a
// function returning it, declare that function in maker_tables.h and fill
// the code's row below.  Where its directory starts is a row of the
// recognition lists in note_headers.cpp.
#include "makernote/registry.h"

#include <array>

#include "core/rows.h"
#include "core/sorted_table.h"
#include "makernote/canon_settings.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote.h"
#include "makernote/note_table.h"

namespace varnel {
namespace {

using namespace maker;

// Builds a row that is keyed by its own code and walked, with the given table; every other field
// keeps its default until a With lambda changes it.
constexpr MakerInfo Walked(Code code, std::string_view name, NoteTableFn table = nullptr) {
    MakerInfo m;
    m.Code = code;
    m.Name = name;
    m.KeyCode = code;
    m.Walked = true;
    m.Table = table;
    return m;
}

// A code whose note is not walked on its own (it may still be walked as a
// nested directory, or not at all).
constexpr MakerInfo Plain(Code code, std::string_view name, NoteTableFn table = nullptr) {
    // Reuses Walked so both builders fill the same fields, then clears only the walked flag.
    MakerInfo m = Walked(code, name, table);
    m.Walked = false;
    return m;
}

// Takes the row by value, lets the lambda set its extra fields during constant evaluation, and
// returns the changed copy, so each row of kMakers stays a single expression.
constexpr MakerInfo With(MakerInfo m, auto&& change) {
    change(m);
    return m;
}

// Indexed by maker code.
constexpr std::array<MakerInfo, Count> kMakers = {{
    Plain(None, "none"),
    With(Walked(Olympus, "Olympus", OlympusNoteTags),
         [](MakerInfo& m) { m.ExtendedTable = OlympusExtendedNoteTags; }),
    Walked(Epson, "EPSON", EpsonNoteTags),
    With(Walked(Sanyo, "SANYO", SanyoNoteTags), [](MakerInfo& m) { m.ExtendedTable = SanyoExtendedNoteTags; }),
    Plain(RicohText, "Ricoh text note"),
    Walked(NikonCoolpix, "Nikon COOLPIX", NikonCoolpixNoteTags),
    With(Walked(Nikon, "Nikon", NikonNoteTags),
         [](MakerInfo& m) {
             // NoteTagsFor serves this extended table instead of the plain one whenever the
             // extended vocabulary is on.
             m.ExtendedTable = NikonExtendedNoteTags;
             m.AsciiNoBlank = true;
         }),
    Walked(Casio, "Casio", CasioNoteTags),
    With(Walked(Canon, "Canon", CanonNoteTags),
         [](MakerInfo& m) {
             m.ExtendedTable = CanonExtendedNoteTags;
             m.AsciiNoBlank = true;
             m.LongShortsAsOffset = true;
             m.OriginTrailer = true;
             m.Late = {kCanonFunctionTitleKey, kCanonFunctionLastKey};
         }),
    Walked(Konica, "Konica", KonicaNoteTags),
    With(Plain(ToshibaBytes, "Toshiba byte note"), [](MakerInfo& m) { m.TextNote = DecodeToshibaNote; }),
    Plain(Kodak, "Kodak"),
    With(Walked(Fujifilm, "FUJIFILM", FujifilmNoteTags),
         [](MakerInfo& m) {
             m.ExtendedTable = FujifilmExtendedNoteTags;
             m.Offsets = ValueOffsets::Fujifilm;
             // NoteIntel returns true for this order, so Fujifilm notes are read little-endian
             // even inside a big-endian file.
             m.Order = NoteOrder::Intel;
         }),
    Plain(KodakKdk, "Kodak KDK"),
    Walked(FujifilmDs230, "FUJIFILM DS-230HD", FujifilmDs230NoteTags),
    Plain(KodakDc4800, "Kodak DC4800"),
    Plain(FujifilmFdi, "FUJIFILM FDI"),
    With(Walked(Sony, "Sony", SonyNoteTags),
         [](MakerInfo& m) {
             m.ExtendedTable = SonyExtendedNoteTags;
             m.StopOnLargeType = true;
         }),
    With(Walked(Minolta, "Minolta", MinoltaNoteTags),
         [](MakerInfo& m) {
             m.ExtendedTable = MinoltaExtendedNoteTags;
             // PrintIMIntel gives little-endian only when the model-side text is exactly "DiMAGE
             // X", which MakerFromModel sets for DiMAGE F100 and X models; every other Minolta
             // PrintIM block is read big-endian.
             m.PrintIM = PrintIMOrder::MotorolaUnlessDimageX;
         }),
    Walked(Pentax, "Pentax", PentaxNoteTags),
    With(Walked(RicohCaplio, "Ricoh Caplio", RicohCaplioNoteTags),
         [](MakerInfo& m) {
             m.ExtendedTable = RicohCaplioExtendedNoteTags;
             // Ricoh Caplio PrintIM blocks are read big-endian whatever the file's order.
             m.PrintIM = PrintIMOrder::Motorola;
         }),
    With(Plain(RicohCameraInfo, "Ricoh camera information", RicohCameraInfoNoteTags),
         [](MakerInfo& m) {
             m.ExtendedTable = RicohCameraInfoExtendedNoteTags;
             m.NestedCaption = "(Ricoh Camera Info IFD)";
         }),
    Plain(KodakMetaEffects, "Kodak Meta special effects", KodakMetaEffectsNoteTags),
    Plain(KodakMetaOther, "Kodak Meta", KodakMetaOtherNoteTags),
    Walked(Kyocera, "Kyocera", KyoceraNoteTags),
    With(Walked(Panasonic, "Panasonic", PanasonicNoteTags),
         [](MakerInfo& m) { m.ExtendedTable = PanasonicExtendedNoteTags; }),
    Walked(RicohRdc, "Ricoh RDC", RicohRdcNoteTags),
    // Keyed as the headerless Nikon note, so both share every label and rule.
    With(Walked(NikonD100, "Nikon D100", nullptr),
         [](MakerInfo& m) {
             // NoteTagsFor follows KeyCode to the Nikon row, so the null table here is never used
             // and the Nikon extended table applies as well.
             m.KeyCode = Nikon;
             m.Offsets = ValueOffsets::NoteHeader;
             m.AsciiNoBlank = true;
         }),
    Walked(Unused28, "none"),
    Walked(Toshiba, "Toshiba", ToshibaNoteTags),
    Plain(ToshibaPdrM25, "Toshiba PDR-M25"),
    With(Walked(Casio2, "Casio QVC", Casio2NoteTags), [](MakerInfo& m) { m.ExtendedTable = Casio2ExtendedNoteTags; }),
    Plain(Unused32, "none"),
    With(Walked(Sigma, "Sigma", SigmaNoteTags),
         [](MakerInfo& m) {
             m.ExtendedTable = SigmaExtendedNoteTags;
             m.AsciiNoBlank = true;
             // With a marked order, note text "MM" picks big-endian and "II" little-endian; any
             // other text falls back to the file's order.
             m.Order = NoteOrder::Marked;
         }),
    Plain(Unused34, "none"),
    With(Walked(Kddi, "KDDI", KddiNoteTags), [](MakerInfo& m) { m.Offsets = ValueOffsets::NoteHeader; }),
    // Keyed as the older Olympus note, so both share every label and rule.
    With(Walked(OlympusMarked, "Olympus, marked", nullptr),
         [](MakerInfo& m) {
             // Tags resolve through the Olympus row, so labels, rules and item kinds match the
             // older note.
             m.KeyCode = Olympus;
             m.Offsets = ValueOffsets::NoteStart;
             m.Order = NoteOrder::Marked;
         }),
    With(Plain(OlympusEquipment, "Olympus equipment", OlympusEquipmentNoteTags),
         [](MakerInfo& m) {
             m.ExtendedTable = OlympusEquipmentExtendedNoteTags;
             m.NestedCaption = "(Olympus Equipment IFD)";
             m.NestedFiltered = true;
         }),
    With(Plain(OlympusCameraSettings, "Olympus camera settings", OlympusCameraSettingsNoteTags),
         [](MakerInfo& m) {
             m.ExtendedTable = OlympusCameraSettingsExtendedNoteTags;
             m.NestedCaption = "(Olympus Camera Settings IFD)";
             m.NestedFiltered = true;
         }),
    With(Walked(PentaxAoc, "Pentax", PentaxAocNoteTags), [](MakerInfo& m) { m.Order = NoteOrder::Marked; }),
    With(Walked(Apple, "Apple", AppleNoteTags),
         [](MakerInfo& m) {
             m.Order = NoteOrder::Marked;
             m.HeaderSize = 14;
         }),
    // The settings segment of GoPro pictures; its items are keyed by row.
    Plain(GoPro, "GoPro", GoProNoteTags),
    With(Plain(KodakInfo, "Kodak KDK INFO", KodakInfoNoteTags),
         [](MakerInfo& m) { m.TextNote = DecodeKodakInfoNote; }),
    Walked(Flir, "FLIR", FlirNoteTags),
    Walked(Dji, "DJI", DjiNoteTags),
    With(Walked(Samsung, "Samsung", SamsungNoteTags), [](MakerInfo& m) { m.Order = NoteOrder::Marked; }),
    Walked(Jvc, "JVC", JvcNoteTags),
    With(Walked(Motorola, "Motorola", MotorolaNoteTags),
         [](MakerInfo& m) {
             m.HeaderSize = 8;
             m.NamedOnly = true;
         }),
    // Keyed as the "AOC\0" note, so both share every label and rule.
    With(Walked(PentaxMarked, "Pentax, marked"),
         [](MakerInfo& m) {
             // Resolves through the PentaxAoc row, whose KeyCode is its own code, so the lookup
             // stops after one step.
             m.KeyCode = PentaxAoc;
             m.Order = NoteOrder::Marked;
             m.HeaderSize = 10;
         }),
    // Keyed as the Olympus note, so both share every label and rule.
    With(Walked(OmSystem, "OM SYSTEM"),
         [](MakerInfo& m) {
             m.KeyCode = Olympus;
             m.Order = NoteOrder::Marked;
             m.HeaderSize = 16;
         }),
    // The cameras write offsets that count from two bytes before the note.
    With(Walked(Ge, "GE", GeNoteTags),
         [](MakerInfo& m) {
             m.HeaderSize = 20;
             m.NamedOnly = true;
         }),
    With(Plain(Hp, "HP PhotoSmart", HpNoteTags), [](MakerInfo& m) { m.TextNote = DecodeHpNote; }),
    // The camera information of FLIR's APP1 segments; its items are keyed by offset.
    Plain(FlirCameraInfo, "FLIR camera information", FlirCameraInfoNoteTags),
    With(Plain(PhaseOne, "Phase One", PhaseOneNoteTags),
         [](MakerInfo& m) {
             // This row's note is decoded from the file by DecodePhaseOneNote, which checks its
             // own header and directory bounds; its items are keyed PhaseOne << 16 plus the tag.
             m.FileNote = DecodePhaseOneNote;
             m.NamedOnly = true;
         }),
}};

// MakerInfoFor indexes kMakers directly by code, so one inserted or missing row would shift every
// later code onto the wrong maker; this check fails the build instead.
constexpr bool IndexedByCode() {
    for (size_t i = 0; i < kMakers.size(); ++i)
        if (kMakers[i].Code != static_cast<int32_t>(i)) return false;
    return true;
}
static_assert(IndexedByCode(), "maker rows are indexed by code");

}  // namespace

std::span<const MakerInfo> Makers() noexcept { return kMakers; }

// Negative codes and codes past the last row get a row named "none" that is not walked and has no
// tables.
const MakerInfo& MakerInfoFor(int32_t code) noexcept {
    if (code >= 0 && code < static_cast<int32_t>(kMakers.size())) return kMakers[static_cast<size_t>(code)];
    thread_local MakerInfo other;
    // The thread-local row is rewritten on each out-of-range call, so a reference kept from an
    // earlier call on the same thread changes with the next one.
    other = Plain(static_cast<Code>(code), "none");
    return other;
}

std::span<const NoteTag> NoteTagsFor(const MakerInfo& maker) noexcept {
    // KeyCode is followed one step only; a row keyed to another maker uses that maker's tables and
    // ignores its own.
    const MakerInfo& keyed = maker.KeyCode == maker.Code ? maker : MakerInfoFor(maker.KeyCode);
    if (ExtendedVocabulary() && keyed.ExtendedTable != nullptr) return keyed.ExtendedTable();
    // With neither table, the result is an empty span, so every lookup in it finds nothing.
    return keyed.Table != nullptr ? keyed.Table() : std::span<const NoteTag>();
}

bool NoteIntel(const MakerInfo& maker, bool fileIntel, const std::string& makerNoteText) noexcept {
    switch (maker.Order) {
    case NoteOrder::Intel: return true;
    case NoteOrder::Marked:
        // Only the exact two-character texts choose the order; "MM " or a longer text falls
        // through to the file's order.
        if (makerNoteText == "MM") return false;
        if (makerNoteText == "II") return true;
        return fileIntel;
    case NoteOrder::File: break;
    }
    return fileIntel;
}

bool PrintIMIntel(const MakerInfo& maker, bool fileIntel, const std::string& modelSideText) noexcept {
    switch (maker.PrintIM) {
    case PrintIMOrder::Motorola: return false;
    case PrintIMOrder::MotorolaUnlessDimageX: return modelSideText == "DiMAGE X";
    case PrintIMOrder::File: break;
    }
    return fileIntel;
}

// Out-of-range codes read as not walked, through the fallback row.
bool IsWalkedMakerCode(int32_t code) { return MakerInfoFor(code).Walked; }

int NoteItemKind(const TIFDItem& item) noexcept {
    // Unknown-named items are secondary whatever their tag, before any lookup.
    if (item.Name.find("Unknown") != std::string::npos) return kSecondary;
    // The high 16 bits pick the maker and the low 16 the tag: a Phase One item keyed PhaseOne <<
    // 16 plus 0x0102 finds the serial number row, whose Secondary is false, so it is a key row,
    // while 0x0105 ISO is secondary. A tag with no row also counts as key.
    const MakerInfo& keyed = MakerInfoFor(item.Tag >> 16);
    const NoteTag* row = FindSorted(NoteTagsFor(keyed), static_cast<uint32_t>(item.Tag & 0xFFFF), &NoteTag::Tag);
    return row != nullptr && row->Secondary ? kSecondary : kKey;
}

}  // namespace varnel
