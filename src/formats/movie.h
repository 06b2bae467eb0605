// Movies read box by box within their parents: QuickTime, MP4, M4V, 3GP
// and the movies of phones (the extended information).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/blocks.h"
#include "core/reader.h"
#include "core/records.h"

namespace varnel {

struct MoviePosition {
    bool Present = false;
    double Latitude = 0;   // degrees, north positive
    double Longitude = 0;  // degrees, east positive
    bool HasHeight = false;
    double Height = 0;     // metres
};

// A position in the ISO 6709 text form the movie files use:
// "+35.6812+139.7671+012.500/", with degrees, degrees and minutes
// ("+3540.87") or degrees, minutes and seconds ("+354052.3").  False when
// the text is not one.
bool ParseIso6709(std::string_view text, MoviePosition& position);

struct MovieParts {
    TMakerResult Header;    // dates, length, user-data texts, the camera block, a
                            // "PICT" atom's JPEG picture (PreviewPos, PreviewLength)
    TMakerResult Metadata;  // the key and item lists of "meta" boxes
    TMakerResult Tracks;    // kind, codec, size, frame rate, audio of each track
    MoviePosition Position;
};

// Reads the movie's boxes, each bounded by its parent: the movie header
// (32-bit or 64-bit times), the user data, the "meta" lists (keys and
// items), the tracks.  An XMP packet ("XMP_" user data, or the XMP "uuid"
// box) is reported as a block.
void DecodeMovie(Reader& f, MovieParts& parts, BlockList& blocks);

}  // namespace varnel
