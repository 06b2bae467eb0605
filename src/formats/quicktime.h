// QuickTime movie atoms and the JPEG 2000 box list.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"
#include "formats/boxes.h"

namespace varnel {

// The top-level atoms of a movie from base + pos: the movie header's dates
// and length, the user-data texts, and the JPEG thumbnail of a "PICT" atom
// (PreviewPos and PreviewLength).  Sizes are big-endian whatever `intel` says.
void DecodeQuickTime(Reader& f, bool intel, int32_t base, int32_t pos, TMakerResult& result);
// The atoms from the current position: the first child of "moov".
void DecodeMovieAtom(Reader& f, bool intel, TMakerResult& result);
// The atoms from the current position: the first child of "udta".
void DecodeUserData(Reader& f, bool intel, TMakerResult& result);
// One user-data atom, with the reader just after its header: the comment
// and format texts, the camera block "TAGS", any other as its place.
void DecodeUserDataAtom(Reader& f, const Box& atom, TMakerResult& result);
// The JPEG picture of a "PICT" atom as PreviewPos and PreviewLength.
void FindPictThumbnail(Reader& f, const Box& atom, TMakerResult& result);
// The top-level boxes of a JPEG 2000 file from base + pos, each with its size.
void ListBoxes(Reader& f, bool intel, int32_t base, int32_t pos, TMakerResult& result);

struct MinuteSplit {
    int64_t Minutes = 0;
    int64_t Seconds = 0;
    int64_t Milliseconds = 0;
};
// Whole minutes, the seconds left over and the milliseconds left after those.
MinuteSplit SplitMilliseconds(int64_t ms);

// The movie length "mm:ss.cc(秒)" of a duration counted in time-scale units;
// empty when the time scale is 0.
std::string MovieLengthText(uint64_t duration, uint32_t timeScale);
// A movie-clock time (seconds since 1904-01-01) as the list shows dates.
std::string MovieDateText(uint64_t seconds);

}  // namespace varnel
