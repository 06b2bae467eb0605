#include "makernote/note_format.h"

#include <array>

#include "makernote/makernote.h"

namespace varnel {
namespace {

using enum ValueOffsets;

constexpr NoteStyle Walk(int32_t code) { return {code, code, Stored, false, false, false, true}; }
constexpr NoteStyle Nested(int32_t code) { return {code, code, Stored, false, false, false, false}; }

// Indexed by maker code.  Codes that are never walked keep a plain style so
// that a nested walk with such a code still reads sensibly.
constexpr std::array<NoteStyle, 36> kStyles = {{
    Nested(0),
    Walk(1),                                    // Olympus, AGFA
    Walk(2),                                    // EPSON
    Walk(3),                                    // SANYO
    Nested(4),                                  // Ricoh text note
    Walk(5),                                    // Nikon COOLPIX, older layout
    {6, 6, Stored, true, false, false, true},   // Nikon, headerless
    Walk(7),                                    // Casio, first layout
    {8, 8, Stored, true, true, false, true},    // Canon
    Walk(9),                                    // Konica
    Nested(10),                                 // Toshiba byte note
    Nested(11),                                 // Kodak
    {12, 12, Fujifilm, false, false, false, true},  // FUJIFILM
    Nested(13),                                 // Kodak KDK
    Walk(14),                                   // FUJIFILM DS-230HD
    Nested(15),                                 // Kodak DC4800
    Nested(16),                                 // FUJIFILM FDI
    {17, 17, Stored, false, false, true, true}, // Sony
    Walk(18),                                   // Minolta
    Walk(19),                                   // Pentax
    Walk(20),                                   // Ricoh Caplio
    Nested(21),                                 // Ricoh camera information
    Nested(22),                                 // Kodak Meta special effects
    Nested(23),                                 // Kodak Meta other directories
    Walk(24),                                   // Kyocera
    Walk(25),                                   // Panasonic, Leica
    Walk(26),                                   // Ricoh RDC
    {27, 6, NoteHeader, true, false, false, true},  // Nikon with its own TIFF header
    Walk(28),
    Walk(29),                                   // Toshiba directory
    Nested(30),                                 // Toshiba PDR-M25 (walked as 29)
    Walk(31),                                   // Casio, second layout
    Nested(32),
    {33, 33, Stored, true, false, false, true}, // Sigma
    Nested(34),
    {35, 35, NoteHeader, false, false, false, true},  // KDDI
}};

constexpr bool IndexedByCode() {
    for (size_t i = 0; i < kStyles.size(); ++i)
        if (kStyles[i].Code != static_cast<int32_t>(i)) return false;
    return true;
}
static_assert(IndexedByCode(), "maker styles are indexed by code");

}  // namespace

const NoteStyle& NoteStyleFor(int32_t code) noexcept {
    if (code >= 0 && code < static_cast<int32_t>(kStyles.size())) return kStyles[static_cast<size_t>(code)];
    thread_local NoteStyle other;
    other = Nested(code);
    return other;
}

bool IsWalkedMakerCode(int32_t code) { return NoteStyleFor(code).Walked; }

}  // namespace varnel
