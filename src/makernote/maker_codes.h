// The maker codes: which maker wrote a file and, for some makers, which
// layout its note has.  An analysis starts with None; recognition from the
// Make and Model texts and from the note's header sets the code.
#pragma once

#include <cstdint>

namespace varnel::maker {

enum Code : int32_t {
    None = 0,
    Olympus = 1,           // also AGFA
    Epson = 2,
    Sanyo = 3,
    RicohText = 4,         // a text note, not walked
    NikonCoolpix = 5,      // the older layout with a "Nikon" header
    Nikon = 6,             // headerless
    Casio = 7,             // first layout
    Canon = 8,
    Konica = 9,
    ToshibaBytes = 10,     // a three-byte note read from its hexadecimal dump
    Kodak = 11,
    Fujifilm = 12,
    KodakKdk = 13,
    FujifilmDs230 = 14,
    KodakDc4800 = 15,
    FujifilmFdi = 16,
    Sony = 17,
    Minolta = 18,
    Pentax = 19,
    RicohCaplio = 20,
    RicohCameraInfo = 21,  // the directory a Caplio note points to
    KodakMetaEffects = 22, // Kodak Meta special-effects directory
    KodakMetaOther = 23,   // every other Kodak Meta directory
    Kyocera = 24,
    Panasonic = 25,        // also Leica
    RicohRdc = 26,
    NikonD100 = 27,        // a Nikon note with its own TIFF header
    Unused28 = 28,
    Toshiba = 29,          // the directory layout
    ToshibaPdrM25 = 30,    // becomes Toshiba once its header is seen
    Casio2 = 31,           // second layout, "QVC" header
    Unused32 = 32,
    Sigma = 33,
    Unused34 = 34,
    Kddi = 35,
    OlympusMarked = 36,    // the newer Olympus layout: "OLYMPUS\0" and a byte-order mark
    OlympusEquipment = 37, // the equipment directory an Olympus note points to
    OlympusCameraSettings = 38,  // the camera-settings directory an Olympus note points to
    // Read only with the extended vocabulary:
    PentaxAoc = 39,        // the Pentax note after "AOC\0" (else read as Casio2)
    Apple = 40,            // "Apple iOS\0", offsets from the note's start
    GoPro = 41,            // the settings of the "GoPro" APP6 segment, not a note
    KodakInfo = 42,        // "KDK INFO": a record of fixed fields, not a directory
    Flir = 43,             // by Make; the directory at the note's start
    Dji = 44,              // by Make; the directory at the note's start
    Samsung = 45,          // by Make and the first entry (the version "0100")
    Jvc = 46,              // "JVC "
    Motorola = 47,         // "MOT\0", offsets from the note's start
    PentaxMarked = 48,     // "PENTAX \0" and a byte-order mark, offsets from the note's start
    OmSystem = 49,         // "OM SYSTEM\0\0\0" and a byte-order mark, offsets from the note's start
    Ge = 50,               // "GE\0\0" or "GENIC\0"
    Hp = 51,               // "IIII" and the layout 4 or 6: a record, not a directory
    FlirCameraInfo = 52,   // the camera information of the "FLIR" APP1 segments, not a note
    PhaseOne = 53,         // "IIII?waR" or "MMMMRaw?": entries of 16 bytes, not a TIFF directory
    Count
};

}  // namespace varnel::maker
