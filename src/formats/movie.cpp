// Movies read box by box within their parents.
//
// moov
//   mvhd                 creation and change times, time scale, length
//   udta                 user data: "(c)xyz" position, "(c)mak", "(c)mod", ...
//   meta                 keys + ilst: the lists phones write
//   trak
//     tkhd               track number
//     mdia
//       mdhd             the track's time scale and length
//       hdlr             what the track holds (video, sound, ...)
//       minf/stbl/stsd   the codec and its picture size or sound format
//       minf/stbl/stts   sample durations: the frame rate
#include "formats/movie.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "formats/boxes.h"
#include "formats/quicktime.h"

namespace varnel {

namespace {

// Caps every text this file reads: Text, key names, the location name and the user-data texts. A
// huge declared size therefore cannot produce a huge string.
constexpr int64_t kMaxValueText = 1024;
// Keys past this count are dropped. An item naming a higher index then falls back to its user-text
// name or its four-letter code.
constexpr size_t kMaxKeys = 256;
// Caps the stts loop at 2^20 entries whatever count the box declares. The loop also stops at the
// box's end.
constexpr uint32_t kMaxSttsEntries = 1u << 20;

// Compared with the Uuid of each top-level "uuid" box in DecodeMovie. The body of a matching box
// is added as an XMP block.
const std::array<uint8_t, 16> kXmpBox{0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9, 0x42, 0xE8,
                                      0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC};

// The state shared by the box readers: the reader, the three result lists and the block list.
// TrackNumber is incremented by ReadTrack, so tracks are numbered 1, 2, ... in file order.
struct Walk {
    Reader& F;
    MovieParts& Parts;
    BlockList& Blocks;
    int TrackNumber = 0;
};

// Two big-endian 32-bit words, the high one first.
uint64_t Read64(Reader& f) { return (uint64_t{ReadBigEndian(f, 4)} << 32) | ReadBigEndian(f, 4); }

// A time or length field: 32 bits in version 0, 64 bits in version 1.
uint64_t ReadTimeField(Reader& f, uint8_t version) { return version == 1 ? Read64(f) : ReadBigEndian(f, 4); }

// The clamp makes a negative length read nothing and a long one stop at kMaxValueText. The bytes
// are then converted from UTF-8.
std::string Text(Reader& f, int64_t n) {
    return Utf8ToCp932(ReadTextNoNul(f, std::clamp<int64_t>(n, 0, kMaxValueText)));
}

// Reads from the reader's current position, so it needs the reader at the start of the mvhd body.
// Version 0 fields take 4+4+4+4 bytes, and version 1 fields take 8+8+4+8.
void ReadMovieHeader(Walk& w) {
    Reader& f = w.F;
    const FullBoxHeader h = ReadFullBoxHeader(f);
    const uint64_t created = ReadTimeField(f, h.Version);
    const uint64_t modified = ReadTimeField(f, h.Version);
    const uint32_t timeScale = ReadBigEndian(f, 4);
    const uint64_t duration = ReadTimeField(f, h.Version);
    AddItem(w.Parts.Header, Sj("撮影日時"), MovieDateText(created));
    AddItem(w.Parts.Header, Sj("更新日時"), MovieDateText(modified));
    AddItem(w.Parts.Header, Sj("長さ"), MovieLengthText(duration, timeScale));
}

// The first position that parses wins. ParseIso6709 writes only on success, so a failed text
// leaves Present false and lets a later text try.
void TakePosition(Walk& w, const std::string& text) {
    if (!w.Parts.Position.Present) ParseIso6709(text, w.Parts.Position);
}

struct NamedText {
    std::string_view Type;
    const char* Name;
};

// The user-data texts named in the list; the others keep their classic rows.
constexpr NamedText kUserTexts[] = {
    {"\xA9xyz", "位置情報"},   {"\xA9mak", "メーカー名"}, {"\xA9mod", "機種名"},
    {"\xA9swr", "ソフトウェア"}, {"\xA9" "day", "日付"},       {"\xA9nam", "タイトル"},
    {"\xA9too", "エンコーダー"},
};

// A linear search over the seven types. Any other type gets nullptr, and the callers then use
// other names.
const char* UserTextName(std::string_view type) {
    for (const NamedText& t : kUserTexts)
        if (t.Type == type) return t.Name;
    return nullptr;
}

// The value of an item-list entry: its "data" box (a type, a locale, the
// value).  Texts as they are; numbers as decimals.
std::string DataValue(Reader& f, const Box& entry) {
    Box data;
    // An entry without a "data" box gives an empty value, and its item is still added.
    if (!FindBox(f, entry.Body(), entry.End(), "data", data)) return {};
    // Only the low 24 bits of the first word are the type; the top byte is dropped.
    const uint32_t type = ReadBigEndian(f, 4) & 0xFFFFFF;
    f.Skip(4);  // locale
    // The value runs from after the locale to the end of the data box.
    const int64_t size = data.End() - f.Position();
    switch (type) {
        // A value of 1 to 4 bytes, sign-extended by shifting it to the top of 32 bits and back.
        // For example, size 2 with raw 0xFFFE becomes 0xFFFE0000 and then -2.
        case 21: {  // signed big-endian integer
            if (size < 1 || size > 4) return {};
            const uint32_t raw = ReadBigEndian(f, static_cast<int>(size));
            const int shift = static_cast<int>(32 - 8 * size);
            return std::to_string(static_cast<int32_t>(raw << shift) >> shift);
        }
        case 22:  // unsigned
            if (size < 1 || size > 4) return {};
            return std::to_string(ReadBigEndian(f, static_cast<int>(size)));
        // The four bytes are copied into a float's storage as they stand. Any size other than 4
        // gives an empty value.
        case 23: {  // 32-bit float
            if (size != 4) return {};
            const uint32_t raw = ReadBigEndian(f, 4);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            return GeneralText(v);
        }
        case 24: {  // 64-bit float
            if (size != 8) return {};
            const uint64_t raw = Read64(f);
            double v;
            std::memcpy(&v, &raw, sizeof v);
            return GeneralText(v);
        }
        case 1:  // UTF-8
        case 2:  // UTF-16
        case 4:  // UTF-8, sorted
            return Text(f, size);
        // For example "Offset:5120  2048bytes": the data's position in the file and its size.
        default:  // pictures and other binary data: where they lie
            return "Offset:" + std::to_string(f.Position()) + "  " + std::to_string(size) + "bytes";
    }
}

// A "meta" box: its key list, then the items that name a key by number (or
// by a four-byte code, as iTunes-style lists do).
void ReadMeta(Walk& w, const Box& meta) {
    Reader& f = w.F;
    // In MP4 files "meta" is a full box; in QuickTime movies it is not.
    int64_t first = meta.Body();
    f.Seek(first);
    if (ReadBigEndian(f, 4) == 0) first += 4;
    std::vector<std::string> keys;
    Box box;
    if (FindBox(f, first, meta.End(), "keys", box)) {
        ReadFullBoxHeader(f);
        // Each key is a small box: its size, a four-byte namespace, then the name. The walk stops
        // at the count, at kMaxKeys, at the box's end, or at a size below 8 or past the end.
        const uint32_t count = ReadBigEndian(f, 4);
        int64_t pos = f.Position();
        for (uint32_t i = 0; i < count && keys.size() < kMaxKeys && pos + 8 <= box.End(); ++i) {
            f.Seek(pos);
            const uint32_t size = ReadBigEndian(f, 4);
            if (size < 8 || size > box.End() - pos) break;
            f.Skip(4);  // namespace
            keys.push_back(ReadTextNoNul(f, std::min<int64_t>(size - 8, kMaxValueText)));
            pos += size;
        }
    }
    if (!FindBox(f, first, meta.End(), "ilst", box)) return;
    ForEachBox(f, box.Body(), box.End(), [&](const Box& entry) {
        // The entry's type field, read as a number, is a 1-based key index. Index 3 names keys[2].
        // A four-letter type such as "\xA9nam" gives a number far above the key count, so it falls
        // through to the other names.
        f.Seek(entry.Start + 4);
        const uint32_t index = ReadBigEndian(f, 4);
        std::string name;
        if (index >= 1 && index <= keys.size())
            name = keys[index - 1];
        else if (const char* known = UserTextName(entry.Type))
            name = Sj(known);
        else
            name = FourCcText(entry.Type);
        const std::string value = DataValue(f, entry);
        // A key ending in "ISO6709", or a "\xA9xyz" entry, offers its value as the movie's
        // position. The value is listed as an item as well.
        if (name.size() >= 7 && name.compare(name.size() - 7, 7, "ISO6709") == 0) TakePosition(w, value);
        if (entry.Type == "\xA9xyz") TakePosition(w, value);
        AddItem(w.Parts.Metadata, name, value);
        // Returning true keeps ForEachBox going through every entry.
        return true;
    });
}

// The location box of 3GP files: a language, a place name, a role, then
// longitude, latitude and altitude as signed 16.16 numbers.
void ReadLocationBox(Walk& w, const Box& box) {
    // The name is read only to move past it. The three coordinates need 12 bytes left in the box.
    Reader& f = w.F;
    f.Skip(4 + 2);  // version, flags, language
    ReadTextToNul(f, std::min<int64_t>(box.End() - f.Position(), kMaxValueText));
    f.Skip(1);  // role
    if (box.End() - f.Position() < 12) return;
    // A signed 16.16 value; for example 0x00238000 gives 35.5.
    const auto fixed = [&] { return static_cast<int32_t>(ReadBigEndian(f, 4)) / 65536.0; };
    const double longitude = fixed();
    const double latitude = fixed();
    const double altitude = fixed();
    // The text lists latitude, longitude and altitude with their signs, for example
    // "+35.5000+139.7000+40.000/". It is added even when the position is not taken.
    AddItem(w.Parts.Header, Sj("位置情報"), Fmt("%+.4f%+.4f%+.3f/", latitude, longitude, altitude));
    MoviePosition& p = w.Parts.Position;
    // The box's coordinates become the position only if none was set before and both values are in
    // range.
    if (p.Present || std::fabs(latitude) > 90 || std::fabs(longitude) > 180) return;
    p = {true, latitude, longitude, true, altitude};
}

// A "meta" child is passed to the classic user-data decoder and also read as a key list. Its items
// therefore appear in both the header and the metadata lists.
void ReadUserData(Walk& w, const Box& udta) {
    Reader& f = w.F;
    ForEachBox(f, udta.Body(), udta.End(), [&](const Box& atom) {
        if (atom.Type == "meta") {
            DecodeUserDataAtom(f, atom, w.Parts.Header);
            ReadMeta(w, atom);
        } else if (atom.Type == "loci") {
            ReadLocationBox(w, atom);
        } else if (atom.Type == "XMP_") {
            DecodeUserDataAtom(f, atom, w.Parts.Header);
            w.Blocks.Add(BlockKind::Xmp, atom.Body(), atom.BodySize());
        } else if (const char* name = UserTextName(atom.Type)) {
            // A text: its length and language (2 bytes each), then the text.
            const uint32_t length = ReadBigEndian(f, 2);
            f.Skip(2);
            // The text ends at its own length, at the box's end or at kMaxValueText, whichever
            // comes first.
            const std::string text = ReadTextNoNul(f, std::min<int64_t>({length, atom.End() - f.Position(), kMaxValueText}));
            if (atom.Type == "\xA9xyz") TakePosition(w, text);
            AddItem(w.Parts.Header, Sj(name), Utf8ToCp932(text));
        } else {
            DecodeUserDataAtom(f, atom, w.Parts.Header);
        }
        return true;
    });
}

// For example, TrackName(2, "種類") gives "トラック2 種類" in CP932.
std::string TrackName(int number, const char* what) { return Sj("トラック") + std::to_string(number) + " " + Sj(what); }

// Filled by ReadTrack and ReadSampleTable. Zero fields stay unlisted, except the kind, which is
// always added.
struct Track {
    uint32_t TimeScale = 0;
    uint64_t Duration = 0;
    std::string Handler;
    std::string Codec;
    uint32_t Width = 0, Height = 0;
    uint32_t Channels = 0, SampleRate = 0;
    uint64_t Samples = 0, SampleTime = 0;
};

// Only the first sample entry is read. Its picture or sound fields depend on Handler, so the hdlr
// box must be read before this call.
void ReadSampleTable(Reader& f, const Box& stbl, Track& t) {
    Box box;
    if (FindBox(f, stbl.Body(), stbl.End(), "stsd", box)) {
        ReadFullBoxHeader(f);
        f.Skip(4);  // entry count: the first entry is read
        Box entry;
        if (ReadBoxHeader(f, f.Position(), box.End(), entry)) {
            t.Codec = entry.Type;
            f.Seek(entry.Body() + 8);  // reserved and data reference index
            if (t.Handler == "vide") {
                // Skips the visual entry's fields up to its width and height.
                f.Skip(16);
                t.Width = ReadBigEndian(f, 2);
                t.Height = ReadBigEndian(f, 2);
            } else if (t.Handler == "soun") {
                f.Skip(8);
                t.Channels = ReadBigEndian(f, 2);
                f.Skip(6);
                // The rate is a 16.16 value, and only its whole part is kept; 0xAC440000 gives
                // 44100.
                t.SampleRate = ReadBigEndian(f, 4) >> 16;
            }
        }
    }
    if (FindBox(f, stbl.Body(), stbl.End(), "stts", box)) {
        ReadFullBoxHeader(f);
        // For example, one entry of 300 samples with delta 1001 and time scale 30000 gives
        // 300*30000/300300 = 29.97 fps in ReadTrack.
        const uint32_t count = std::min(ReadBigEndian(f, 4), kMaxSttsEntries);
        for (uint32_t i = 0; i < count && f.Position() + 8 <= box.End(); ++i) {
            const uint32_t samples = ReadBigEndian(f, 4);
            const uint32_t delta = ReadBigEndian(f, 4);
            t.Samples += samples;
            t.SampleTime += uint64_t{samples} * delta;
        }
    }
}

void ReadTrack(Walk& w, const Box& trak) {
    Reader& f = w.F;
    Track t;
    Box mdia, box;
    // A track without "mdia" returns here before it takes a number. It adds no items, and the next
    // track gets the number instead.
    if (!FindBox(f, trak.Body(), trak.End(), "mdia", mdia)) return;
    if (FindBox(f, mdia.Body(), mdia.End(), "hdlr", box)) {
        // Skips eight bytes to the handler type.
        f.Skip(8);  // version, flags and a field before the type
        t.Handler = ReadRaw(f, 4);
    }
    if (FindBox(f, mdia.Body(), mdia.End(), "mdhd", box)) {
        const FullBoxHeader h = ReadFullBoxHeader(f);
        // The creation and change times are read only to reach the time scale.
        ReadTimeField(f, h.Version);
        ReadTimeField(f, h.Version);
        t.TimeScale = ReadBigEndian(f, 4);
        t.Duration = ReadTimeField(f, h.Version);
    }
    Box minf, stbl;
    if (FindBox(f, mdia.Body(), mdia.End(), "minf", minf) && FindBox(f, minf.Body(), minf.End(), "stbl", stbl))
        ReadSampleTable(f, stbl, t);

    const int n = ++w.TrackNumber;
    TMakerResult& r = w.Parts.Tracks;
    // An unknown handler is shown by its four-letter code.
    const char* kind = t.Handler == "vide"   ? "映像"
                       : t.Handler == "soun" ? "音声"
                       : t.Handler == "meta" ? "メタデータ"
                       : t.Handler == "text" || t.Handler == "sbtl" ? "テキスト"
                       : t.Handler == "tmcd" ? "タイムコード"
                                             : nullptr;
    AddItem(r, TrackName(n, "種類"), kind != nullptr ? Sj(kind) : FourCcText(t.Handler));
    if (!t.Codec.empty()) AddItem(r, TrackName(n, "形式"), FourCcText(t.Codec));
    if (t.TimeScale != 0) AddItem(r, TrackName(n, "長さ"), MovieLengthText(t.Duration, t.TimeScale));
    if (t.Width != 0) AddItem(r, TrackName(n, "画像サイズ"), std::to_string(t.Width) + " x " + std::to_string(t.Height));
    // A frame rate is given only for picture tracks, and only when neither divisor is zero.
    if (t.Handler == "vide" && t.SampleTime != 0 && t.TimeScale != 0)
        AddItem(r, TrackName(n, "フレームレート"),
                FixedText(double(t.Samples) * t.TimeScale / double(t.SampleTime), 2) + "fps");
    if (t.Channels != 0) AddItem(r, TrackName(n, "チャンネル数"), std::to_string(t.Channels));
    if (t.SampleRate != 0) AddItem(r, TrackName(n, "サンプリング周波数"), std::to_string(t.SampleRate) + "Hz");
}

// Children other than these four are ignored.
void ReadMovieBox(Walk& w, const Box& moov) {
    ForEachBox(w.F, moov.Body(), moov.End(), [&](const Box& box) {
        if (box.Type == "mvhd")
            ReadMovieHeader(w);
        else if (box.Type == "udta")
            ReadUserData(w, box);
        else if (box.Type == "meta")
            ReadMeta(w, box);
        else if (box.Type == "trak")
            ReadTrack(w, box);
        return true;
    });
}

// "+12.34", "+1234.5" or "+123456.7" from `pos`: degrees, in a field whose
// whole degrees take `degreeDigits` digits.
bool ParseCoordinate(std::string_view text, size_t& pos, int degreeDigits, double& degrees) {
    // For latitude (2 degree digits), "+35.6812" gives 35.6812, "+3540.872" gives 35 + 40.872/60,
    // and "+354052.3" gives 35 + 40/60 + 52.3/3600.
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
    const bool negative = text[pos] == '-';
    size_t end = pos + 1;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    const std::string field(text.substr(pos + 1, end - pos - 1));
    const size_t dot = field.find('.');
    const size_t whole = dot == std::string::npos ? field.size() : dot;
    // Fewer whole digits than the degree field fails, as with "+5.1" for a latitude.
    if (field.empty() || whole < static_cast<size_t>(degreeDigits)) return false;
    const double value = std::strtod(field.c_str(), nullptr);
    const size_t extra = whole - static_cast<size_t>(degreeDigits);
    if (extra == 0)
        degrees = value;
    else if (extra == 2)
        degrees = std::trunc(value / 100) + std::fmod(value, 100) / 60;
    else if (extra == 4)
        degrees = std::trunc(value / 10000) + std::trunc(std::fmod(value, 10000) / 100) / 60 + std::fmod(value, 100) / 3600;
    else
        return false;
    if (negative) degrees = -degrees;
    // The position moves only on success, so the longitude is read from just after the latitude.
    pos = end;
    return true;
}

}  // namespace

// "+35.6812+139.7671+40.0/" gives latitude 35.6812, longitude 139.7671 and height 40. `position`
// is written only when both coordinates parse and lie in range; otherwise it is left unchanged.
bool ParseIso6709(std::string_view text, MoviePosition& position) {
    MoviePosition p;
    size_t pos = 0;
    if (!ParseCoordinate(text, pos, 2, p.Latitude) || !ParseCoordinate(text, pos, 3, p.Longitude)) return false;
    if (std::abs(p.Latitude) > 90 || std::abs(p.Longitude) > 180) return false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        size_t end = pos + 1;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
        // The height field keeps its sign, so "-12.5" gives -12.5.
        const std::string field(text.substr(pos, end - pos));
        p.Height = std::strtod(field.c_str(), nullptr);
        p.HasHeight = true;
    }
    p.Present = true;
    position = p;
    return true;
}

// Clears the three result lists, then walks the top-level boxes from the file's start to its end.
// The movie box, a PICT thumbnail and an XMP uuid box are read; other boxes are skipped.
void DecodeMovie(Reader& f, MovieParts& parts, BlockList& blocks) {
    ClearDecoderFields(parts.Header);
    ClearDecoderFields(parts.Metadata);
    ClearDecoderFields(parts.Tracks);
    Walk w{f, parts, blocks};
    ForEachBox(f, 0, f.Size(), [&](const Box& box) {
        if (box.Type == "moov") {
            ReadMovieBox(w, box);
        } else if (box.Type == "PICT") {
            FindPictThumbnail(f, box, parts.Header);
        } else if (box.Type == "uuid" && box.Uuid == kXmpBox) {
            blocks.Add(BlockKind::Xmp, box.Body(), box.BodySize());
        }
        return true;
    });
}

}  // namespace varnel
