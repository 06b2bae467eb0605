// QuickTime movie atoms and the JPEG 2000 box list.
//
// The classic walks step through consecutive atoms with the loose box walk
// (formats/boxes.h): 32-bit sizes, the first atom of size 0, the end of the
// file or the 100th atom ends a walk, which does not stop at the end of the
// atom that holds it.
#include "formats/quicktime.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/calendar.h"
#include "core/numbers.h"
#include "core/text.h"
#include "formats/boxes.h"

namespace varnel {

namespace {

// Where the compressor type of a "PICT" atom stands, from the atom's start.
constexpr int64_t kPictTypeOffset = 148;
// The language field before the text of a user-data text atom.
constexpr int64_t kTextLanguageSize = 4;
constexpr int64_t kTextHeaderSize = 8 + kTextLanguageSize;
constexpr int64_t kMakerSize = 24;
constexpr int64_t kModelSize = 8;
constexpr uint16_t kTagsHaveSettings = 1;
constexpr int kTagPairs = 6;
// Longest text one item takes from a user-data atom: real comments are a
// few dozen bytes, and a damaged size must not copy the file into a row.
constexpr int64_t kMaxItemText = 64 * 1024;

// The types of the user-data text atoms: the byte 0xA9 and three letters.
const std::string kCommentType = "\xA9" "inf";
const std::string kFormatType = "\xA9" "fmt";

bool Full(const TMakerResult& result) { return result.Count >= kMaxItems; }

int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

// Moves past the first two neighbouring 0xFF bytes (the byte before the
// search counts as 0xFF) that end no later than `end`; false when there are
// none.
bool SkipPastDoubleFF(Reader& f, int64_t end) {
    uint8_t previous = 0xFF;
    while (f.Position() < end && !f.AtEnd()) {
        uint8_t current = f.Get();
        if (previous == 0xFF && current == 0xFF) return true;
        previous = current;
    }
    return false;
}

void DecodeMovieHeader(Reader& f, TMakerResult& result) {
    f.Skip(4);  // version and flags
    const uint32_t created = ReadBigEndian(f, 4);
    const uint32_t modified = ReadBigEndian(f, 4);
    const uint32_t timeScale = ReadBigEndian(f, 4);
    const uint32_t duration = ReadBigEndian(f, 4);
    AddItem(result, Sj("撮影日時"), MovieDateText(created));
    AddItem(result, Sj("更新日時"), MovieDateText(modified));
    AddItem(result, Sj("長さ"), MovieLengthText(duration, timeScale));
}

// A text that fills the rest of a user-data atom after its language field.
void AddAtomText(Reader& f, const Box& atom, const std::string& name, TMakerResult& result) {
    if (Full(result)) return;
    f.Skip(kTextLanguageSize);
    AddItem(result, name, ReadTextNoNul(f, std::min(atom.Size - kTextHeaderSize, kMaxItemText)));
}

// The camera block "TAGS": maker, model and, when its flag says so, the
// exposure settings as (a, b) pairs.  A zero divisor leaves that text empty.
void DecodeCameraTags(Reader& f, TMakerResult& result) {
    AddItem(result, Sj("メーカー名"), ReadTextNoNul(f, kMakerSize));
    AddItem(result, Sj("機種名"), ReadTextNoNul(f, kModelSize));
    if (ReadWord(f, true) != kTagsHaveSettings) return;
    int32_t a[kTagPairs], b[kTagPairs];
    for (int i = 0; i < kTagPairs; ++i) {
        a[i] = static_cast<int32_t>(ReadLong(f, true));
        b[i] = static_cast<int32_t>(ReadLong(f, true));
    }
    std::string shutter;
    if (a[0] != 0) shutter = Fmt("1/%lld", static_cast<long long>(RoundHalfEven(double(b[0]) / a[0]))) + Sj("秒");
    AddItem(result, Sj("シャッタースピード"), shutter);
    std::string aperture;
    if (b[1] != 0) aperture = Fmt("F%2.1f", double(a[1]) / b[1]);
    AddItem(result, Sj("レンズF値"), aperture);
    std::string compensation;
    if (a[2] == 0)
        compensation = Sj("±0");
    else if (b[2] != 0)
        compensation = GeneralText(double(a[2]) / b[2]);
    AddItem(result, Sj("EV補正値"), compensation);
}

}  // namespace

// A "PICT" atom holding a JPEG picture: the picture runs from just after the
// first 0xFF 0xFF that follows the compressor type to the end of the atom.
// A search that finds no such pair inside the atom leaves no thumbnail.
void FindPictThumbnail(Reader& f, const Box& atom, TMakerResult& result) {
    f.Seek(atom.Start + kPictTypeOffset);
    if (ReadTextNoNul(f, 4) != "jpeg") return;
    const int64_t end = std::min(atom.Start + atom.Size, f.Size());
    if (!SkipPastDoubleFF(f, end)) return;
    const int64_t pos = f.Position();
    const int64_t length = atom.Size - (pos - atom.Start);
    if (length <= 0 || pos > std::numeric_limits<int32_t>::max()) return;
    result.PreviewPos = static_cast<int32_t>(pos);
    result.PreviewLength = ClampToInt32(length);
}

MinuteSplit SplitMilliseconds(int64_t ms) {
    MinuteSplit split;
    split.Minutes = ms / 60000;
    split.Seconds = ms / 1000 - split.Minutes * 60;
    split.Milliseconds = ms - split.Minutes * 60000 - split.Seconds * 1000;
    return split;
}

std::string MovieLengthText(uint64_t duration, uint32_t timeScale) {
    if (timeScale == 0) return {};
    const int64_t seconds = RoundHalfEven(double(duration) / timeScale);
    const MinuteSplit split = SplitMilliseconds(seconds * 1000);
    return Fmt("%.02lld:%.02lld.%.02lld", static_cast<long long>(split.Minutes),
               static_cast<long long>(split.Seconds),
               static_cast<long long>(RoundHalfEven(double(split.Milliseconds) / 100))) +
           Sj("(秒)");
}

std::string MovieDateText(uint64_t seconds) {
    // Far beyond any real date, a 64-bit time is held where the calendar still counts.
    constexpr uint64_t kLatest = uint64_t{1} << 40;
    return DateTimeText(static_cast<int64_t>(std::min(seconds, kLatest)) - kMovieEpochOffset);
}

void DecodeUserDataAtom(Reader& f, const Box& atom, TMakerResult& result) {
    if (atom.Type == kCommentType) {
        AddAtomText(f, atom, Sj("コメント"), result);
    } else if (atom.Type == kFormatType) {
        AddAtomText(f, atom, Sj("動画形式"), result);
    } else if (atom.Type == "TAGS") {
        DecodeCameraTags(f, result);
    } else if (!Full(result)) {
        AddItem(result, atom.Type, "Offset:" + std::to_string(atom.Start) + "  " + std::to_string(atom.Size) + "bytes");
    }
}

void DecodeUserData(Reader& f, bool /*intel*/, TMakerResult& result) {
    ForEachLooseBox(f, false, [&](const Box& atom) { DecodeUserDataAtom(f, atom, result); });
}

void DecodeMovieAtom(Reader& f, bool intel, TMakerResult& result) {
    ForEachLooseBox(f, false, [&](const Box& atom) {
        if (atom.Type == "udta")
            DecodeUserData(f, intel, result);
        else if (atom.Type == "mvhd")
            DecodeMovieHeader(f, result);
    });
}

void DecodeQuickTime(Reader& f, bool intel, int32_t base, int32_t pos, TMakerResult& result) {
    ClearDecoderFields(result);
    f.Seek(int64_t{base} + pos);
    ForEachLooseBox(f, false, [&](const Box& atom) {
        if (atom.Type == "PICT")
            FindPictThumbnail(f, atom, result);
        else if (atom.Type == "moov")
            DecodeMovieAtom(f, intel, result);
    });
}

void ListBoxes(Reader& f, bool intel, int32_t base, int32_t pos, TMakerResult& result) {
    ClearDecoderFields(result);
    f.Seek(int64_t{base} + pos);
    ForEachLooseBox(f, intel, [&](const Box& box) { AddItem(result, box.Type, std::to_string(box.Size)); });
}

}  // namespace varnel
