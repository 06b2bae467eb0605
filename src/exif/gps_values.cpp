/*
 * Formats one GPS entry's value by its TIFF type number and then by the rule of its tag, reading
 * from the current position. Position entries also store their parts in the result's Texts. They
 * accumulate the decimal coordinate and HasPosition in GpsWalkState, which also gets the datum;
 * DecodeGPSDirectory reads this state once all entries are done. Lists and texts are bounded by
 * kMaxListedValues and kMaxTextBytes.
 */
#include "exif/gps_values.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/text.h"
#include "exif/datum.h"
#include "exif/gps_tags.h"

namespace varnel {

namespace {

// Longest list of values written for one entry; the rest is left out so a
// hostile count cannot blow a text up.
constexpr int64_t kMaxListedValues = 4096;
// Longest text read for one entry, for the same reason.
constexpr int64_t kMaxTextBytes = 64 * 1024;


std::optional<double> Quotient(SignedRational r) noexcept {
    // A zero denominator gives no value, which callers turn into an empty text.
    if (r.Denominator == 0) return std::nullopt;
    return static_cast<double>(r.Numerator) / static_cast<double>(r.Denominator);
}

std::string RationalText(SignedRational r) { return std::to_string(r.Numerator) + "/" + std::to_string(r.Denominator); }

// How many of `count` values of `size` bytes are listed: those already read
// and those the file holds from here, at least one, at most kMaxListedValues.
int64_t ListedValues(const Reader& f, uint32_t count, int size, int64_t alreadyRead = 0) {
    // Counts the whole values left in the file plus those already read, at least one. With one
    // read, 20 bytes left and size 8, held is 3, so a count of 10 lists 3 values.
    const int64_t held = std::max<int64_t>(1, alreadyRead + f.Remaining() / size);
    return std::min({static_cast<int64_t>(count), held, kMaxListedValues});
}

std::string ByteText(Reader& f, int tag, uint32_t count) {
    if (GpsRuleOf(tag) == GpsRule::AltitudeRef) {
        const uint8_t b = ReadByte(f);
        // 0 means sea level; other values are shown as reserved, with their number.
        return b == 0 ? Sj("海抜基準") : Sj("予約(") + std::to_string(b) + ")";
    }
    std::string text;
    const int64_t n = ListedValues(f, count, 1);
    for (int64_t i = 0; i < n; ++i) {
        if (i > 0) text += ",";
        text += std::to_string(ReadByte(f));
    }
    return text;
}

std::string AsciiText(Reader& f, int tag, uint32_t count, GpsWalkState& state, TMakerResult& result) {
    std::string text = ReadTextNoNul(f, std::min<int64_t>(count, kMaxTextBytes));
    switch (GpsRuleOf(tag)) {
    // The reference letters are kept in Texts 0 and 4, where the decoder looks for S and W.
    case GpsRule::LatitudeRef: result.Texts[0] = text; break;
    case GpsRule::LongitudeRef: result.Texts[4] = text; break;
    case GpsRule::DirectionRef:
        // T is checked before M, so a text holding both counts as true north.
        if (text.find('T') != std::string::npos) return Sj("真方位");
        if (text.find('M') != std::string::npos) return Sj("磁方位");
        break;
    case GpsRule::MapDatum: state.Datum = text; break;
    default: break;
    }
    return text;
}

// Degrees, minutes and seconds of a latitude (Texts 1-3) or longitude
// (Texts 5-7).
std::string PositionText(Reader& f, bool intel, bool latitude, GpsWalkState& state, TMakerResult& result) {
    const size_t first = latitude ? 1 : 5;
    double& coordinate = latitude ? state.Latitude : state.Longitude;

    const std::optional<double> degrees = Quotient(ReadSignedRational(f, intel));
    // A bad degree value leaves the texts and coordinate untouched.
    if (!degrees) return {};
    const std::string degreeText = GeneralText(*degrees);
    result.Texts[first] = degreeText;
    coordinate = *degrees;
    const std::string prefix = degreeText + Sj("ﾟ") + " ";

    std::string text;
    const std::optional<double> minutes = Quotient(ReadSignedRational(f, intel));
    if (minutes) {
        text = prefix + GeneralText(*minutes);
        result.Texts[first + 1] = GeneralText(*minutes);
        coordinate += *minutes / 60;
    } else {
        // Without minutes, both coordinates are reset, not only this one, and the degrees stand
        // alone.
        state.Latitude = 0;
        state.Longitude = 0;
        text = degreeText;
    }

    const SignedRational secondsValue = ReadSignedRational(f, intel);
    // A zero numerator skips the quotient, so 0/0 counts as no seconds rather than a bad value.
    if (secondsValue.Numerator != 0) {
        const std::optional<double> seconds = Quotient(secondsValue);
        // A bad seconds value returns empty, but the degree and minute texts already stored
        // remain.
        if (!seconds) return {};
        result.Texts[first + 2] = GeneralText(*seconds);
        if (*seconds < 10) text += "0";
        if (*seconds >= 100) text += "0";
        text += GeneralText(*seconds) + " [DMS]";
        coordinate += *seconds / 3600;
        // The decimal coordinate is degrees + minutes/60 + seconds/3600, so 35, 41 and 22.2 give
        // 35.6895.
        state.HasPosition = true;
    } else if (minutes) {
        // Decimal minutes are split for the DMS form: 41.37 gives 41 and 22.20 seconds. The
        // coordinate already holds the full minutes.
        const double whole = std::trunc(*minutes);
        const std::string wholeText = std::to_string(static_cast<int64_t>(whole));
        const std::string secondsText = FixedText((*minutes - whole) * 60, 2);
        text += " [DM]   " + prefix + wholeText + "' " + secondsText + "\" [DMS]";
        result.Texts[first + 1] = wholeText;
        result.Texts[first + 2] = secondsText;
        state.HasPosition = true;
    }
    return text;
}

std::string TimeText(Reader& f, bool intel) {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> part = Quotient(ReadSignedRational(f, intel));
        if (!part) return {};
        if (i > 0) text += ":";
        // Each part is rounded half to even and shown with at least two digits, so 9/1, 5/1 and
        // 30/1 give 09:05:30. Any zero denominator empties the whole text.
        text += Fmt("%.2u", static_cast<unsigned>(static_cast<uint32_t>(RoundHalfEven(*part))));
    }
    return text;
}

std::string RationalListText(Reader& f, bool intel, SignedRational first, uint32_t count) {
    std::string text = RationalText(first);
    // alreadyRead 1 accounts for the first value, which the caller read.
    const int64_t n = ListedValues(f, count, 8, 1);
    for (int64_t i = 1; i < n; ++i) {
        text += ',';
        text += RationalText(ReadSignedRational(f, intel));
    }
    return text;
}

std::string RationalValueText(Reader& f, bool intel, int tag, uint32_t count, GpsWalkState& state,
                              TMakerResult& result) {
    // Positions and time stamps read all their rationals themselves; the other rules start from
    // the first value.
    switch (GpsRuleOf(tag)) {
    case GpsRule::Latitude: return PositionText(f, intel, true, state, result);
    case GpsRule::Longitude: return PositionText(f, intel, false, state, result);
    case GpsRule::TimeStamp: return TimeText(f, intel);
    default: break;
    }
    const SignedRational first = ReadSignedRational(f, intel);
    switch (GpsRuleOf(tag)) {
    // Altitude shows its raw fraction, e.g. 12345/1000 metres.
    case GpsRule::Altitude: return RationalText(first) + Sj(" メートル");
    case GpsRule::Direction: {
        const std::optional<double> degrees = Quotient(first);
        if (!degrees) return {};
        // 12345/100 gives 123.45 degrees.
        return Fmt("%3.2f", *degrees) + Sj("°");
    }
    default: return RationalListText(f, intel, first, count);
    }
}

std::string UndefinedText(Reader& f, bool intel, int tag, uint32_t count) {
    // Only a processing method longer than its 8-byte code is decoded; anything else shows its
    // byte count.
    if (GpsRuleOf(tag) != GpsRule::ProcessingMethod || count <= 8) return std::to_string(count) + "Bytes";
    const std::string code = ReadRaw(f, 8);
    const int64_t length = std::min<int64_t>(static_cast<int64_t>(count) - 8, kMaxTextBytes);
    // JIS bytes are passed through as they are, and UNICODE follows the file's byte order.
    if (code.find("JIS") != std::string::npos) return ReadRaw(f, length);
    if (code.find("UNICODE") != std::string::npos)
        return intel ? ReadUnicodeLE(f, length) : ReadUnicodeBE(f, length);
    if (code.find("ASCII") != std::string::npos) return ReadRaw(f, length);
    return ReadTextNoNul(f, length);
}

}  // namespace

std::string FormatGpsValue(Reader& f, bool intel, int tag, int type, uint32_t count, GpsWalkState& state,
                           TMakerResult& result) noexcept {
    switch (type) {
    case 1: return ByteText(f, tag, count);
    case 2: return AsciiText(f, tag, count, state, result);
    // SHORT, LONG and SRATIONAL show only their first value; types without a case give an empty
    // text.
    case 3: return std::to_string(ReadWord(f, intel));
    case 4: return std::to_string(static_cast<int32_t>(ReadLong(f, intel)));
    case 5: return RationalValueText(f, intel, tag, count, state, result);
    case 7: return UndefinedText(f, intel, tag, count);
    case 10: return RationalText(ReadSignedRational(f, intel));
    default: return {};
    }
}

}  // namespace varnel
