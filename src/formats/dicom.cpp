// DICOM data elements: group, element, an explicit value representation (VR)
// or none, a length and the value.
#include "formats/dicom.h"

#include <algorithm>
#include <array>

#include "core/text.h"

namespace varnel {

namespace {

constexpr std::string_view kPrefix = "DICM";
constexpr std::string_view kNoVr = "--";
constexpr uint32_t kUndefinedLength = 0xFFFFFFFF;
constexpr uint16_t kDelimiterGroup = 0xFFFE;
constexpr uint16_t kItemDelimiter = 0xE00D;
constexpr uint16_t kSequenceDelimiter = 0xE0DD;
constexpr int64_t kShortHeader = 8;
constexpr int64_t kLongHeader = 12;

// VRs followed by two reserved bytes and a 32-bit length.
constexpr std::array<std::string_view, 6> kLongVrs{"OB", "OW", "SQ", "UN", "UT", "OF"};
// VRs followed by a 16-bit length.
constexpr std::array<std::string_view, 21> kShortVrs{"AE", "AS", "AT", "CS", "DA", "DS", "DT",
                                                     "FL", "FD", "IS", "LO", "LT", "PN", "SH",
                                                     "SL", "SS", "ST", "TM", "UI", "UL", "US"};
// VRs whose value is listed as its bytes.
constexpr std::array<std::string_view, 11> kTextVrs{"SQ", "AE", "LO", "LT", "PN", "ST",
                                                    "UI", "CS", "SH", "DS", "IS"};

template <size_t N>
bool Listed(const std::array<std::string_view, N>& list, std::string_view vr) {
    return std::find(list.begin(), list.end(), vr) != list.end();
}

struct Header {
    uint16_t Group = 0;
    uint16_t Element = 0;
    std::string Vr;
    uint32_t Length = 0;
};

// Reads one element header; false when the file ends inside it.
bool ReadHeader(Reader& f, bool intel, Header& h) {
    if (f.Remaining() < kShortHeader) return false;
    h.Group = ReadWord(f, intel);
    h.Element = ReadWord(f, intel);
    h.Vr = ReadRaw(f, 2);
    if (h.Group != kDelimiterGroup && Listed(kLongVrs, h.Vr)) {
        if (f.Remaining() < kLongHeader - 6) return false;
        f.Skip(2);
        h.Length = ReadLong(f, intel);
    } else if (h.Group != kDelimiterGroup && Listed(kShortVrs, h.Vr)) {
        h.Length = ReadWord(f, intel);
    } else {
        // No explicit VR (items and delimiters never have one): the two
        // bytes are the first half of a 32-bit length.
        f.Skip(-2);
        h.Length = ReadLong(f, intel);
        h.Vr = kNoVr;
    }
    return true;
}

// Moves past a value of undefined length: past the delimiter that closes it,
// following the items and sequences of undefined length inside it, or to the
// end of the file when none does.
void SkipUndefinedValue(Reader& f, bool intel) {
    int64_t open = 1;
    Header h;
    while (open > 0) {
        if (!ReadHeader(f, intel, h)) {
            f.Seek(f.Size());
            return;
        }
        if (h.Group == kDelimiterGroup && (h.Element == kItemDelimiter || h.Element == kSequenceDelimiter))
            --open;
        else if (h.Length == kUndefinedLength)
            ++open;
        else
            f.Skip(h.Length);
    }
}

std::string DateText(std::string text) {
    if (text.size() != 8) return text;
    return text.substr(0, 4) + Sj("年") + text.substr(4, 2) + Sj("月") + text.substr(6, 2) + Sj("日");
}

std::string TimeText(std::string text) {
    if (text.size() != 10) return text;
    return text.substr(0, 2) + ":" + text.substr(2, 2) + ":" + text.substr(4);
}

std::string UnsupportedText(std::string_view vr) { return Sj("非対応の形式[") + std::string(vr) + "]"; }

// Whether the text of a VR is read from the value.
bool ReadsValue(std::string_view vr) {
    return Listed(kTextVrs, vr) || vr == "DA" || vr == "TM" || vr == "UL" || vr == "US";
}

// The bytes the value text of a VR reads.
int64_t BytesRead(std::string_view vr, uint32_t length) {
    if (vr == "UL") return 4;
    if (vr == "US") return 2;
    return ReadsValue(vr) ? length : 0;
}

std::string ValueText(Reader& f, bool intel, std::string_view vr, uint32_t length) {
    if (Listed(kTextVrs, vr)) return ReadRaw(f, length);
    if (vr == "DA") return DateText(ReadRaw(f, length));
    if (vr == "TM") return TimeText(ReadRaw(f, length));
    if (vr == "UL") return std::to_string(ReadLong(f, intel));
    if (vr == "US") return std::to_string(ReadWord(f, intel));
    return UnsupportedText(vr);
}

}  // namespace

int64_t FindDicomPrefix(Reader& f) {
    if (SearchMarker(f, kPrefix).empty()) return -1;
    return f.Position();
}

void ReadDicomElements(Reader& f, bool intel, int64_t start, TMakerResult& result) {
    result.Count = 0;
    f.Seek(start);
    Header h;
    while (!f.AtEnd() && result.Count < kMaxItems) {
        if (!ReadHeader(f, intel, h)) break;
        const DicomEntry* entry = FindDicomEntry(h.Group, h.Element);
        std::string vr = h.Vr;
        if (vr == kNoVr && entry != nullptr && !entry->Vr.empty()) vr = entry->Vr;
        std::string label = DicomLabel(h.Group, h.Element);

        if (h.Length == kUndefinedLength) {
            // A sequence or encapsulated data closed by a delimiter: the
            // value is not read, and the walk goes on after the delimiter.
            AddItem(result, std::move(label), ReadsValue(vr) ? std::string() : UnsupportedText(vr), h.Element);
            SkipUndefinedValue(f, intel);
            continue;
        }
        const int64_t valueStart = f.Position();
        if (BytesRead(vr, h.Length) > f.Size() - valueStart) break;  // the value is cut by the end
        AddItem(result, std::move(label), ValueText(f, intel, vr, h.Length), h.Element);
        f.Seek(valueStart + h.Length);
    }
}

}  // namespace varnel
