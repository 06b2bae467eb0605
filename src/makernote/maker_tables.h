// The tag tables of the maker families, one function per table; the
// registry names them in its rows.
#pragma once

#include <span>

namespace varnel {

// A forward declaration is enough for these spans. Code that reads the rows needs the full NoteTag
// definition.
struct NoteTag;

// olympus.cpp
std::span<const NoteTag> OlympusNoteTags() noexcept;
// An Extended table is the one used with the extended vocabulary. For Minolta,
// MinoltaExtendedNoteTags returns the plain table extended by added rows.
std::span<const NoteTag> OlympusExtendedNoteTags() noexcept;
std::span<const NoteTag> EpsonNoteTags() noexcept;
std::span<const NoteTag> SanyoNoteTags() noexcept;
std::span<const NoteTag> SanyoExtendedNoteTags() noexcept;
// olympus_directories.cpp
std::span<const NoteTag> OlympusEquipmentNoteTags() noexcept;
std::span<const NoteTag> OlympusEquipmentExtendedNoteTags() noexcept;
std::span<const NoteTag> OlympusCameraSettingsNoteTags() noexcept;
std::span<const NoteTag> OlympusCameraSettingsExtendedNoteTags() noexcept;
// nikon.cpp
std::span<const NoteTag> NikonCoolpixNoteTags() noexcept;
std::span<const NoteTag> NikonNoteTags() noexcept;
std::span<const NoteTag> NikonExtendedNoteTags() noexcept;
// casio.cpp
std::span<const NoteTag> CasioNoteTags() noexcept;
std::span<const NoteTag> Casio2NoteTags() noexcept;
std::span<const NoteTag> Casio2ExtendedNoteTags() noexcept;
// canon.cpp
std::span<const NoteTag> CanonNoteTags() noexcept;
std::span<const NoteTag> CanonExtendedNoteTags() noexcept;
// minolta.cpp
std::span<const NoteTag> KonicaNoteTags() noexcept;
std::span<const NoteTag> MinoltaNoteTags() noexcept;
std::span<const NoteTag> MinoltaExtendedNoteTags() noexcept;
// fujifilm.cpp
std::span<const NoteTag> FujifilmNoteTags() noexcept;
std::span<const NoteTag> FujifilmExtendedNoteTags() noexcept;
// FujifilmDs230 has only the plain table, with no extended variant.
std::span<const NoteTag> FujifilmDs230NoteTags() noexcept;
// sony.cpp
std::span<const NoteTag> SonyNoteTags() noexcept;
std::span<const NoteTag> SonyExtendedNoteTags() noexcept;
// pentax.cpp
std::span<const NoteTag> PentaxNoteTags() noexcept;
std::span<const NoteTag> KyoceraNoteTags() noexcept;
// The table for the Pentax note after "AOC\0" (code 39), which is read only with the extended
// vocabulary.
std::span<const NoteTag> PentaxAocNoteTags() noexcept;
// apple.cpp
std::span<const NoteTag> AppleNoteTags() noexcept;
// ricoh.cpp
std::span<const NoteTag> RicohCaplioNoteTags() noexcept;
std::span<const NoteTag> RicohCaplioExtendedNoteTags() noexcept;
// RicohCameraInfo tables cover the directory that a Caplio note points to (code 21), not the
// Caplio note itself.
std::span<const NoteTag> RicohCameraInfoNoteTags() noexcept;
std::span<const NoteTag> RicohCameraInfoExtendedNoteTags() noexcept;
std::span<const NoteTag> RicohRdcNoteTags() noexcept;
// kodak.cpp
std::span<const NoteTag> KodakMetaEffectsNoteTags() noexcept;
// KodakMetaCode picks between the two Kodak Meta tables by directory name. "KodakSpecialEffects
// IFD" gets the effects table, and every other name gets this one.
std::span<const NoteTag> KodakMetaOtherNoteTags() noexcept;
// panasonic.cpp
std::span<const NoteTag> PanasonicNoteTags() noexcept;
std::span<const NoteTag> PanasonicExtendedNoteTags() noexcept;
// toshiba.cpp
std::span<const NoteTag> ToshibaNoteTags() noexcept;
// sigma.cpp
std::span<const NoteTag> SigmaNoteTags() noexcept;
std::span<const NoteTag> SigmaExtendedNoteTags() noexcept;
// kddi.cpp
std::span<const NoteTag> KddiNoteTags() noexcept;
// gopro.cpp
std::span<const NoteTag> GoProNoteTags() noexcept;
// kodak_info.cpp
std::span<const NoteTag> KodakInfoNoteTags() noexcept;
// For the Phase One note (code 53), whose entries are 16 bytes each rather than a TIFF directory.
std::span<const NoteTag> PhaseOneNoteTags() noexcept;
// flir.cpp, dji.cpp, samsung.cpp, jvc.cpp, motorola.cpp, ge.cpp
std::span<const NoteTag> FlirNoteTags() noexcept;
// Flir and Dji notes are recognised by Make, with the directory at the note's start.
std::span<const NoteTag> DjiNoteTags() noexcept;
// Samsung notes are recognised by Make and by a first entry holding the version "0100".
std::span<const NoteTag> SamsungNoteTags() noexcept;
std::span<const NoteTag> JvcNoteTags() noexcept;
// For the "MOT\0" note, whose offsets count from the note's start.
std::span<const NoteTag> MotorolaNoteTags() noexcept;
// For notes headed "GE\0\0" or "GENIC\0".
std::span<const NoteTag> GeNoteTags() noexcept;
// hp.cpp
std::span<const NoteTag> HpNoteTags() noexcept;
// flir_info.cpp
std::span<const NoteTag> FlirCameraInfoNoteTags() noexcept;

}  // namespace varnel
