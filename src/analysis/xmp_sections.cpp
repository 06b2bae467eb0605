// The XMP sections: each XMP packet the decoders reported (a JPEG APP1
// segment, TIFF entry 0x02BC, Photoshop resource 0x0424, the packets of the
// newer containers, an .xmp file opened by itself) under "▼XMP情報", the
// extended packet a JPEG names joined to its main packet, and a sidecar
// NAME.xmp beside the file under a section of its own.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "analysis/state.h"
#include "core/text.h"
#include "exif/gps_tags.h"
#include "exif/tags.h"
#include "formats/xmp.h"

namespace varnel {

namespace {

// The dictionary's label of a tag, or empty for one it does not know.
std::string ExifLabel(uint16_t tag) {
    std::string label = TagLabel(tag, 0, 0);
    return label.find("Unknown") == std::string::npos ? label : std::string();
}

bool ParseInteger(std::string_view text, int64_t& v) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size();
}

// A coded value ("2") through the tag's value table, a rational ("1/125")
// through its rational rule; empty otherwise.
std::string ExifValue(uint16_t tag, std::string_view text) {
    int64_t v = 0;
    if (ParseInteger(text, v)) {
        if (HasValueTable(tag) && v >= 0 && v <= 0xFFFF) return TagValueText(tag, static_cast<uint32_t>(v));
        return {};
    }
    const size_t slash = text.find('/');
    int64_t n = 0, d = 0;
    if (slash == std::string_view::npos || !ParseInteger(text.substr(0, slash), n) ||
        !ParseInteger(text.substr(slash + 1), d))
        return {};
    if (n < INT32_MIN || n > INT32_MAX || d < INT32_MIN || d > INT32_MAX) return {};
    RationalRule rule = RationalRuleOf(tag, false);
    if (rule == nullptr || n < 0 || d < 0) rule = RationalRuleOf(tag, true);
    if (rule == nullptr) return {};
    return rule(SignedRational{static_cast<int32_t>(n), static_cast<int32_t>(d)});
}

std::string GpsTagLabel(uint16_t tag) {
    std::string label = GpsLabel(tag);
    return label.find("Unknown") == std::string::npos ? label : std::string();
}

constexpr XmpTagVocabulary kTags{ExifLabel, ExifValue, GpsTagLabel};

void AddXmpRows(AnalysisState& s, const XmpResult& r, bool& sectionShown, const std::string& section) {
    for (const XmpItem& item : r.Items) {
        if (!item.Key && s.Abridged()) continue;
        if (!sectionShown) s.AddRow(kSection, section);
        sectionShown = true;
        s.AddRow(item.Key ? kKey : kSecondary, item.Name, item.Info);
    }
    if (!r.Fault.empty()) {
        if (!sectionShown) s.AddRow(kSection, section);
        sectionShown = true;
        s.AddRow(kKey, Sj("エラー"), r.Fault);
    }
}

// The extended packet whose chunks carry `guid`: every byte of the full
// length covered once, by chunks that agree on that length.  Empty, with
// `why` set, when the chunks do not make a whole packet.
std::string JoinExtendedXmp(AnalysisState& s, const std::string& guid, std::string& why) {
    std::vector<const AnalysisState::XmpChunk*> chunks;
    for (const auto& c : s.XmpChunks)
        if (c.Guid == guid) chunks.push_back(&c);
    if (chunks.empty()) {
        why = Sj("拡張XMPのセグメントがありません");
        return {};
    }
    const uint32_t full = chunks.front()->FullLength;
    if (full == 0 || full > kMaxXmpPacket || full > s.File.Size()) {
        why = Utf8ToCp932(Fmt("拡張XMPの長さが不正です (%u)", full));
        return {};
    }
    std::stable_sort(chunks.begin(), chunks.end(), [](auto* a, auto* b) { return a->Offset < b->Offset; });
    std::string packet;
    packet.reserve(full);
    for (const auto* c : chunks) {
        if (c->FullLength != full) {
            why = Sj("拡張XMPのセグメントの長さが食い違っています");
            return {};
        }
        if (c->Offset < packet.size()) {
            // The same chunk twice is passed over; any other overlap is a fault.
            if (static_cast<size_t>(c->Offset + c->Length) <= packet.size() &&
                packet.compare(c->Offset, static_cast<size_t>(c->Length), ReadXmpPacket(s.File, c->Position, c->Length)) == 0)
                continue;
            why = Sj("拡張XMPのセグメントが重なっています");
            return {};
        }
        if (c->Offset > packet.size()) break;  // a gap
        packet += ReadXmpPacket(s.File, c->Position, std::min<int64_t>(c->Length, full - packet.size()));
        if (packet.size() >= full) break;
    }
    if (packet.size() < full) {
        why = Utf8ToCp932(Fmt("拡張XMPが揃っていません (%zu / %u バイト)", packet.size(), full));
        return {};
    }
    return packet;
}

void ListPacket(AnalysisState& s, std::string_view packet, const std::string& section, bool joinExtended) {
    auto r = std::make_unique<XmpResult>();
    DecodeXmp(packet, &kTags, *r);
    bool shown = false;
    AddXmpRows(s, *r, shown, section);
    if (!joinExtended || r->ExtendedGuid.empty() || s.XmpChunks.empty()) return;
    std::string why;
    const std::string extended = JoinExtendedXmp(s, r->ExtendedGuid, why);
    if (extended.empty()) {
        if (!shown) s.AddRow(kSection, section);
        s.AddRow(kKey, Sj("エラー"), why);
        return;
    }
    DecodeXmp(extended, &kTags, *r);
    AddXmpRows(s, *r, shown, section);
}

// NAME.xmp (or NAME.XMP, or NAME.EXT.xmp) beside the file opened.
std::string SidecarPath(const AnalysisState& s) {
    if (s.Request.InternetMode || s.Extension == ".xmp") return {};
    namespace fs = std::filesystem;
    const fs::path file(s.Request.OpenPath.empty() ? s.Request.FileText : s.Request.OpenPath);
    std::error_code ec;
    for (const fs::path& candidate :
         {fs::path(file).replace_extension(".xmp"), fs::path(file).replace_extension(".XMP"), fs::path(file.string() + ".xmp")}) {
        if (candidate != file && fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

}  // namespace

void ListXmp(AnalysisState& s) {
    if (!s.Extended()) return;
    const std::string& section = Sj("▼XMP情報");
    std::set<std::pair<int64_t, int64_t>> seen;
    std::vector<std::string> packets;
    bool joined = false;
    for (const EmbeddedBlock& b : s.Blocks.All()) {
        if (b.Kind != BlockKind::Xmp || !seen.insert({b.Position, b.Length}).second) continue;
        std::string packet = ReadXmpPacket(s.File, b.Position, b.Length);
        // The same packet in two places (an APP1 segment and resource 0x0424) is listed once.
        if (std::find(packets.begin(), packets.end(), packet) != packets.end()) continue;
        ListPacket(s, packet, section, !joined);
        joined = true;
        packets.push_back(std::move(packet));
    }
    const std::string sidecar = SidecarPath(s);
    if (sidecar.empty()) return;
    std::optional<Reader> file = Reader::Open(sidecar);
    if (!file) return;
    ListPacket(s, ReadXmpPacket(*file, 0, file->Size()), Sj("▼XMP情報 (サイドカー)"), false);
}

}  // namespace varnel
