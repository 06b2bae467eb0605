// XMP packets: the RDF/XML that editing and library programs write into a
// picture or beside it, flattened into one item per property.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/reader.h"

namespace varnel {

// One property: its label (Japanese for the common ones, "prefix:Name" for
// the rest, a path such as "mwg-rs:Regions/mwg-rs:RegionList[1]/mwg-rs:Name"
// for a field of a structure) and its text, both CP932 with the escapes of
// core/escaped_text.h.
struct XmpItem {
    std::string Name;
    std::string Info;
    bool Key = false;  // shown in the abridged view too (rating, label)
};

struct XmpResult {
    std::vector<XmpItem> Items;
    // Where and why the packet stopped being read (CP932); empty when it was
    // read to its end.  The items before the fault stay.
    std::string Fault;
    // The xmpNote:HasExtendedXMP value: the GUID of the extended packet that
    // belongs to this one.
    std::string ExtendedGuid;
};

// What the caller knows of the Exif and TIFF tags that exif:, exifEX: and
// tiff: properties carry, so that a label and a coded value are stated once.
struct XmpTagVocabulary {
    // The tag's label (CP932), or empty when the dictionary has none.
    std::string (*Label)(uint16_t tag) = nullptr;
    // The tag's value text for the property text (a number, "n/d"), or
    // empty to keep the text as written.
    std::string (*Value)(uint16_t tag, std::string_view text) = nullptr;
    // The label of a GPS tag (exif:GPSLatitude and the like), or empty.
    std::string (*GpsLabel)(uint16_t tag) = nullptr;
};

// Limits that keep a hostile packet small.
inline constexpr int64_t kMaxXmpPacket = 16 * 1024 * 1024;  // bytes parsed
inline constexpr int kMaxXmpDepth = 64;                     // element nesting
inline constexpr size_t kMaxXmpItems = 5000;                // properties listed
inline constexpr size_t kMaxXmpValue = 4096;                // bytes of one value shown

// Parses one packet (UTF-8, or UTF-16 with a byte-order mark).  No DTD is
// read: a packet with a document type declaration stops there, so neither
// external nor internal entities are ever expanded.
void DecodeXmp(std::string_view packet, const XmpTagVocabulary* tags, XmpResult& result);

// The bytes of a packet at `pos`, at most kMaxXmpPacket of them and no more
// than the file holds.
std::string ReadXmpPacket(Reader& f, int64_t pos, int64_t length);

// The label of a property by its usual prefix and name ("dc", "title"), or
// nullptr.  UTF-8.
const char* XmpPropertyLabel(std::string_view prefix, std::string_view name);
// The usual prefix of a namespace URI, or nullptr for one not known.
const char* XmpUsualPrefix(std::string_view uri);
// The Exif or TIFF tag number an exif:, exifEX: or tiff: property carries,
// or 0.
uint16_t XmpExifTag(std::string_view prefix, std::string_view name);
// The GPS tag an exif:GPS... property carries, or -1.
int XmpGpsTag(std::string_view prefix, std::string_view name);

}  // namespace varnel
