/*
 * Builds JSON text by hand. AppendJsonString quotes and escapes a string, passes well-formed UTF-8
 * sequences through and turns each bad byte into an escaped U+FFFD. JsonLine walks the result's
 * rows once, opening a section object at each section row and closing the one before it, and
 * AppendField converts a CP932 text to UTF-8 before escaping it.
 */
#include "cli/json_lines.h"

#include <cstdio>

#include "core/escaped_text.h"
#include "core/text.h"

namespace varnel::cli {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t Utf8SequenceLength(std::string_view s) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    // Leads 0x80 to 0xC1 give 0: these are continuation bytes and the overlong two-byte leads C0
    // and C1.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // Leads past F4 are rejected, as is a sequence cut short by the end of the text.
    if (length == 0 || lead > 0xF4 || s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((at(i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if (lead == 0xE0 && at(1) < 0xA0) return 0;
    // For example ED A0 80 would encode U+D800, a surrogate.
    if (lead == 0xED && at(1) >= 0xA0) return 0;
    if (lead == 0xF0 && at(1) < 0x90) return 0;
    // F4 90 80 80 would be U+110000, one past the last code point.
    if (lead == 0xF4 && at(1) >= 0x90) return 0;
    return length;
}

void AppendField(std::string& out, std::string_view name, std::string_view cp932Text) {
    out += ",\"";
    out += name;
    out += "\":";
    AppendJsonString(out, RowTextToUtf8(BeforeNul(cp932Text)));
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else if (c >= 0x80) {
            size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                out += "\\ufffd";
                ++i;
                continue;
            }
            out.append(text.substr(i, length));
            i += length;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

std::string JsonErrorLine(const std::string& path, const std::string& error) {
    std::string out = "{\"path\":";
    AppendJsonString(out, path);
    out += ",\"error\":";
    AppendJsonString(out, error);
    out += "}\n";
    return out;
}

std::string JsonLine(const std::string& path, const AnalysisResult& result) {
    if (!result.OpenError.empty()) return JsonErrorLine(path, result.OpenError);
    std::string out = "{\"path\":";
    AppendJsonString(out, path);
    out += ",\"format\":";
    AppendJsonString(out, result.Format);
    out += ",\"size\":" + std::to_string(result.FileSize) + ",\"sections\":[";
    bool sectionOpen = false;
    bool firstRow = true;
    // A closed section always leaves a trailing comma; the next section follows it, and after the
    // last one it is removed below.
    auto closeSection = [&] {
        if (sectionOpen) out += "]},";
        sectionOpen = false;
    };
    for (const Row& row : result.Rows) {
        if (row.Kind == kSection) {
            closeSection();
            out += "{\"section\":";
            AppendJsonString(out, RowTextToUtf8(BeforeNul(row.Name)));
            if (!BeforeNul(row.Info).empty()) AppendField(out, "text", row.Info);
            out += ",\"rows\":[";
            sectionOpen = true;
            firstRow = true;
            continue;
        }
        // Item rows before any section row go into a section named "".
        if (!sectionOpen) {
            out += "{\"section\":\"\",\"rows\":[";
            sectionOpen = true;
            firstRow = true;
        }
        if (!firstRow) out += ',';
        firstRow = false;
        out += "{\"name\":";
        AppendJsonString(out, RowTextToUtf8(BeforeNul(row.Name)));
        AppendField(out, "text", row.Info);
        out += ",\"kind\":" + std::to_string(row.Kind);
        if (row.Keyed) out += ",\"key\":" + std::to_string(row.Key);
        out += '}';
    }
    closeSection();
    // With no rows at all, out ends in "[" and nothing is removed.
    if (out.back() == ',') out.pop_back();
    out += "]}\n";
    return out;
}

}  // namespace varnel::cli
