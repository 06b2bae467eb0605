// Maker notes moved by picture editors.  An editor that rewrites a file
// often moves the maker note without correcting the offsets inside it, so
// every stored offset still points at the note's old place.  This finds the
// distance the note moved, so that the walk reads each value where it lies
// now.
#pragma once

#include <cstdint>
#include <span>

#include "core/reader.h"

namespace varnel {

struct MakerInfo;

// The distance to add to every stored value offset of the directory at the
// absolute position dirPos, whose entries (12 bytes each, in the note's
// byte order) are `entries`; base is what the stored offsets count from.
// Zero when the values lie where the offsets say, and when no distance
// makes the directory consistent.
//
// Two signs are read:
//  - a trailer that records where the note began (Canon: "II*\0" or
//    "MM\0*" and the note's old offset from the TIFF header), found just
//    after the last value in the note's old layout;
//  - the layout itself: the values of a directory follow its entries, lie
//    inside the file and never overlap the entries, and its ASCII values
//    are readable.  When the values as stored break these rules (or their
//    texts are all blank), the distance that puts the first value just
//    after the entries is taken if it satisfies them all and reads text.
int64_t NoteValueShift(Reader& f, const MakerInfo& maker, bool intel, int64_t base, int64_t dirPos,
                       std::span<const uint8_t> entries);

}  // namespace varnel
