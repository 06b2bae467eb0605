/*
 * Reads and writes the settings store as an INI file, with text options and about lines under
 * General, window placement numbers under Window and recent files under Recent. Loading reads the
 * whole file and splits it into sections of raw lines. It then takes the last entry of each known
 * key and unescapes it; a value that fails to unescape, is not UTF-8 or is not a number leaves its
 * default. Saving reads the existing file again, removes only the keys named in the key tables,
 * appends fresh entries at the end of their sections and writes everything back, so unknown keys
 * and sections survive. The same key tables drive loading, saving and IsStoreKey.
 */
#include "core/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "core/text.h"

namespace varnel {

// std::optional converts to true whenever it holds a value, so a stored 0 counts as present; State
// and NameColumn are not among the eight required.
bool WindowPlacement::Complete() const {
    return MinX && MinY && MaxX && MaxY && NormalLeft && NormalTop && NormalRight && NormalBottom;
}

// Copies only the four flags that change the analysis; colouring, panel, tool bar and contrast are
// left out.
ViewOptions DisplayOptions::View() const {
    ViewOptions v;
    v.Abridged = Abridged;
    v.ShowIPTC = ShowIPTC;
    v.ShowPIM = ShowPIM;
    v.ShowExtended = ShowExtended;
    return v;
}

// Goes through Options, so the same exact-string rules decide the view.
ViewOptions Settings::View() const { return Options().View(); }

// Anything but the one value that changes an option keeps its default.
DisplayOptions Settings::Options() const {
    DisplayOptions o;
    // Comparisons are exact, so AutoHide "ON" or "yes" leaves Abridged false; ColorMode is
    // inverted, so an empty or missing value means colouring on.
    o.Abridged = AutoHide == "on";
    o.ShowIPTC = ShowIPTC != "off";
    o.ShowPIM = ShowPIM != "off";
    o.Colouring = ColorMode != "on";
    o.ShowPanel = ShowPanel != "off";
    o.ShowToolbar = ShowToolbar != "off";
    o.ShowExtended = ShowExtended != "off";
    o.HighContrast = HighContrast == "on";
    return o;
}

void Settings::SetOptions(const DisplayOptions& o) {
    auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    // Writes the form Options reads back to the same flags: AutoHide, ColorMode and HighContrast
    // store "on" or empty, the rest "on" or "off", so Options after SetOptions(o) gives o again.
    AutoHide = o.Abridged ? "on" : "";
    ColorMode = o.Colouring ? "" : "on";
    ShowIPTC = onOff(o.ShowIPTC);
    ShowPIM = onOff(o.ShowPIM);
    ShowPanel = onOff(o.ShowPanel);
    ShowToolbar = onOff(o.ShowToolbar);
    ShowExtended = onOff(o.ShowExtended);
    HighContrast = o.HighContrast ? "on" : "";
}

namespace {

// A file past 1 MiB is treated as unreadable by ReadWhole.
constexpr size_t kMaxFileSize = 1 << 20;
constexpr std::string_view kGeneral = "General";
constexpr std::string_view kWindow = "Window";
constexpr std::string_view kRecent = "Recent";

// Zero-based index to stored key: 0 gives "File1", 9 gives "File10".
std::string RecentKey(size_t index) { return "File" + std::to_string(index + 1); }

// ---- The keys, in the order they are written ------------------------------

struct TextKey {
    const char* Name;
    std::string Settings::*Field;
};
// Each entry pairs a General key with the Settings member it fills; loading, saving and IsStoreKey
// all walk this table, and its order is the order the keys are written.
constexpr TextKey kTextKeys[] = {
    {"AutoHide", &Settings::AutoHide},       {"ColorMode", &Settings::ColorMode},
    {"ShowIPTC", &Settings::ShowIPTC},       {"ShowPIM", &Settings::ShowPIM},
    {"ShowPanel", &Settings::ShowPanel},     {"ShowToolbar", &Settings::ShowToolbar},
    {"ShowExtended", &Settings::ShowExtended}, {"HighContrast", &Settings::HighContrast},
    {"MapionHost", &Settings::MapionHost},   {"HomePageURL", &Settings::HomePageURL},
};
constexpr const char* kAboutKeys[4] = {"AboutLine1", "AboutLine2", "AboutLine3", "AboutLine4"};

struct NumberKey {
    const char* Name;
    std::optional<int> WindowPlacement::*Field;
};
// Window keys bound to WindowPlacement members; a member left empty is not written.
constexpr NumberKey kNumberKeys[] = {
    {"State", &WindowPlacement::State},           {"MaxX", &WindowPlacement::MaxX},
    {"MaxY", &WindowPlacement::MaxY},             {"MinX", &WindowPlacement::MinX},
    {"MinY", &WindowPlacement::MinY},             {"NormalLeft", &WindowPlacement::NormalLeft},
    {"NormalTop", &WindowPlacement::NormalTop},   {"NormalRight", &WindowPlacement::NormalRight},
    {"NormalBottom", &WindowPlacement::NormalBottom}, {"NameColumn", &WindowPlacement::NameColumn},
};

// Decides which existing lines SaveSettings drops before adding its own entries; a key not matched
// here, or any key in another section, is kept.
bool IsStoreKey(std::string_view section, std::string_view key) {
    if (section == kGeneral) {
        for (const TextKey& k : kTextKeys)
            if (key == k.Name) return true;
        for (const char* k : kAboutKeys)
            if (key == k) return true;
    } else if (section == kWindow) {
        for (const NumberKey& k : kNumberKeys)
            if (key == k.Name) return true;
    } else if (section == kRecent) {
        for (size_t i = 0; i < Settings::kMaxRecentFiles; ++i)
            if (key == RecentKey(i)) return true;
    }
    return false;
}

// ---- Values in the INI escaping --------------------------------------------

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Value of one hex digit in either case, or -1, which callers use as the not-a-digit test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Lead byte to count of continuation bytes: below 0x80 none, 0xC2 to 0xDF one, 0xE0 to
        // 0xEF two, 0xF0 to 0xF4 three; any other byte gets 4, which rejects the string.
        size_t extra = c < 0x80 ? 0 : c >= 0xC2 && c < 0xE0 ? 1 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xF0 && c < 0xF5 ? 3 : 4;
        // For a multi-byte lead this fails when the sequence would run past the end, e.g. 0xE3 as
        // the last byte; for ASCII the added 1 keeps the test from ever firing.
        if (extra == 4 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// Writes a text value: '@' doubled at the start, control characters, quotes
// and backslashes escaped, the whole quoted when it holds ; , = or has
// spaces at either end.
std::string EscapeValue(std::string_view value) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    // A leading '@' is written twice so UnescapeValue reads it back as text rather than as the
    // no-string marker: "@x" is stored as "@@x".
    if (!value.empty() && value.front() == '@') out += '@';
    bool quote = false;
    bool hexNext = false;  // after \x or \0 a hex digit must be escaped too
    for (char c : value) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == ';' || c == ',' || c == '=') quote = true;
        // After a \x or \0 escape, following hex digits are escaped too, since a reader would take
        // them into the escape; a NUL then "1" becomes \0\x31, and the flag stays set through a
        // run of digits.
        if (hexNext && HexDigit(c) >= 0) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
            continue;
        }
        hexNext = false;
        switch (c) {
            case '\0': out += "\\0"; hexNext = true; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '"':
            case '\\':
                out += '\\';
                out += c;
                break;
            default:
                // Other control bytes take one or two hex digits: 0x01 gives \x1, 0x1B gives \x1b.
                if (u < 0x20) {
                    out += "\\x";
                    if (u >= 16) out += kHex[u >> 4];
                    out += kHex[u & 15];
                    hexNext = true;
                } else {
                    out += c;
                }
        }
    }
    // Spaces at either end are checked on the escaped text; the quotes keep the reader's Trim from
    // removing them.
    if (quote || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
        out.insert(out.begin(), '"');
        out.push_back('"');
    }
    return out;
}

// Reads a text value; nullopt for a value that stands for no string (an
// "@Invalid()" or any other "@" form).  Commas outside quotes are kept as
// they are rather than making a list.
std::optional<std::string> UnescapeValue(std::string_view raw) {
    // Trims first, so unquoted surrounding spaces are lost; double quotes are dropped wherever
    // they stand, so a"b c"d reads as ab cd.
    raw = Trim(raw);
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end is dropped.
        if (++i >= raw.size()) break;
        char e = raw[i];
        switch (e) {
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'v': out += '\v'; break;
            case 'x': {
                uint32_t cp = 0;
                size_t digits = 0;
                // Takes at most six hex digits; a code point past 0x10FFFF or in the surrogate
                // range becomes U+FFFD before it is appended.
                while (i + 1 < raw.size() && HexDigit(raw[i + 1]) >= 0 && digits < 6) {
                    cp = cp * 16 + static_cast<uint32_t>(HexDigit(raw[++i]));
                    ++digits;
                }
                if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
                AppendUtf8(out, cp);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    uint32_t cp = static_cast<uint32_t>(e - '0');
                    // Octal escapes take up to three digits, so \101 gives 65, while \0 followed
                    // by 8 gives a 0 and then the character 8.
                    for (int n = 0; n < 2 && i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7'; ++n)
                        cp = cp * 8 + static_cast<uint32_t>(raw[++i] - '0');
                    AppendUtf8(out, cp);
                } else {
                    out += e;  // \" \' \\ \? and anything unknown
                }
        }
    }
    // A decoded leading "@@" gives text starting with one '@'; any other leading '@' means no
    // string, and the caller keeps its default.
    if (!out.empty() && out.front() == '@') {
        if (out.size() > 1 && out[1] == '@') return out.substr(1);
        return std::nullopt;
    }
    return out;
}

std::optional<int> ParseNumber(std::string_view raw) {
    std::optional<std::string> text = UnescapeValue(raw);
    if (!text) return std::nullopt;
    // Accepts an optional '+' and surrounding spaces, even inside quotes; from_chars must consume
    // everything and fit in int, so "12px" or "99999999999" give nullopt.
    std::string_view s = Trim(*text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// ---- The file as sections of lines -----------------------------------------

struct Section {
    std::string Name;
    std::vector<std::string> Lines;  // the body, header excluded
};

// The key of an entry line, or empty for a comment, blank or broken line.
std::string_view KeyOf(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return {};
    size_t eq = t.find('=');
    return eq == std::string_view::npos ? std::string_view() : Trim(t.substr(0, eq));
}

// Lines before the first header belong to [General], as they do for Qt.
std::vector<Section> ParseIni(std::string_view text) {
    std::vector<Section> sections;
    // General is created first so headerless lines at the top land in it.
    sections.push_back({std::string(kGeneral), {}});
    size_t current = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view t = Trim(line);
        // A header needs '[' first and some ']'; its name is the trimmed text up to the first ']',
        // and anything after that is ignored.
        if (t.size() >= 2 && t.front() == '[' && t.find(']') != std::string_view::npos) {
            std::string name(Trim(t.substr(1, t.find(']') - 1)));
            current = sections.size();
            // A repeated header reopens the earlier section of that name, so its lines merge and
            // it is written once.
            for (size_t i = 0; i < sections.size(); ++i)
                if (sections[i].Name == name) current = i;
            if (current == sections.size()) sections.push_back({name, {}});
            continue;
        }
        // Lines are stored untrimmed, with only a trailing carriage return removed, so kept lines
        // are written back as read.
        sections[current].Lines.emplace_back(line);
    }
    return sections;
}

// The raw value of the last entry `key` of `section`.
std::optional<std::string_view> RawValue(const std::vector<Section>& sections, std::string_view section,
                                         std::string_view key) {
    // Every matching line overwrites found, so the last one wins; the view points into the
    // section's string, so the sections must outlive it.
    std::optional<std::string_view> found;
    for (const Section& s : sections) {
        if (s.Name != section) continue;
        for (const std::string& line : s.Lines)
            if (KeyOf(line) == key) found = std::string_view(line).substr(line.find('=') + 1);
    }
    return found;
}

bool ReadWhole(const std::string& path, std::string& text) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[8192];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
        // Stops once the text passes the limit and reports failure; LoadSettings then keeps the
        // defaults and SaveSettings starts from an empty file.
        if (text.size() > kMaxFileSize) {
            ok = false;
            break;
        }
    }
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    return ok;
}

bool MakeFolders(const std::string& path) {
    // Starting the search at 1 skips a root slash; each prefix before a '/' is created, so
    // "/a/b/c.conf" makes /a and /a/b, and an existing folder is no error.
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        std::string folder = path.substr(0, pos);
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

std::string SettingsPath() {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only when it is absolute; otherwise HOME/.config is used, or
    // ./.config without HOME.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : ".") + "/.config";
    }
    return base + "/Brasko/Varnel.conf";
}

Settings LoadSettings(const std::string& path) {
    Settings settings;
    std::string text;
    // An empty path means the default location; an unreadable or oversized file gives the
    // defaults.
    if (!ReadWhole(path.empty() ? SettingsPath() : path, text)) return settings;
    if (text.find('\0') != std::string::npos) return settings;  // not a text file
    std::vector<Section> sections = ParseIni(text);

    auto readText = [&](std::string_view key, std::string& field) {
        std::optional<std::string_view> raw = RawValue(sections, kGeneral, key);
        if (!raw) return;
        std::optional<std::string> value = UnescapeValue(*raw);
        // A value that is no string or not valid UTF-8 leaves the field's default.
        if (value && IsValidUtf8(*value)) field = *value;
    };
    for (const TextKey& k : kTextKeys) readText(k.Name, settings.*k.Field);
    for (int i = 0; i < 4; ++i) readText(kAboutKeys[i], settings.AboutLines[i]);
    // An empty host is not kept; the default host is restored.
    if (settings.MapionHost.empty()) settings.MapionHost = Settings().MapionHost;

    for (const NumberKey& k : kNumberKeys)
        if (std::optional<std::string_view> raw = RawValue(sections, kWindow, k.Name))
            settings.Window.*k.Field = ParseNumber(*raw);
    // Keys File1 to File10 are read in order; gaps are skipped and empty, invalid or repeated
    // paths dropped, so the list stays compact and without duplicates.
    for (size_t i = 0; i < Settings::kMaxRecentFiles; ++i) {
        std::optional<std::string_view> raw = RawValue(sections, kRecent, RecentKey(i));
        if (!raw) continue;
        std::optional<std::string> value = UnescapeValue(*raw);
        std::vector<std::string>& files = settings.RecentFiles;
        if (value && !value->empty() && IsValidUtf8(*value) && std::find(files.begin(), files.end(), *value) == files.end())
            files.push_back(*value);
    }
    return settings;
}

void AddRecentFile(std::vector<std::string>& files, const std::string& path) {
    // Removes every earlier copy, puts path first and cuts to ten: with A to J held, adding K
    // drops J, while adding C moves it to the front.
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > Settings::kMaxRecentFiles) files.resize(Settings::kMaxRecentFiles);
}

bool SaveSettings(const Settings& settings, const std::string& path) {
    std::string target = path.empty() ? SettingsPath() : path;
    std::string old;
    std::vector<Section> sections;
    // A file that cannot be read, or holds a NUL byte, counts as empty, so nothing from it is
    // kept.
    if (ReadWhole(target, old) && old.find('\0') == std::string::npos) sections = ParseIni(old);
    else sections = ParseIni({});

    // Drop the store's own entries (and blank lines); the rest stays as read.
    bool hasWindow = false, hasRecent = false;
    for (Section& s : sections) {
        std::vector<std::string> kept;
        for (std::string& line : s.Lines)
            if (!Trim(line).empty() && !IsStoreKey(s.Name, KeyOf(line))) kept.push_back(std::move(line));
        s.Lines = std::move(kept);
        hasWindow = hasWindow || s.Name == kWindow;
        hasRecent = hasRecent || s.Name == kRecent;
    }
    // Window is always added, but an empty section is not written, so no header appears without
    // values; Recent is added only when there are files.
    if (!hasWindow) sections.push_back({std::string(kWindow), {}});
    if (!hasRecent && !settings.RecentFiles.empty()) sections.push_back({std::string(kRecent), {}});

    // New entries go after the kept lines of their section; every text and about key is written
    // even when empty, window values only when present.
    for (Section& s : sections) {
        if (s.Name == kGeneral) {
            for (const TextKey& k : kTextKeys)
                s.Lines.push_back(std::string(k.Name) + "=" + EscapeValue(settings.*k.Field));
            for (int i = 0; i < 4; ++i)
                s.Lines.push_back(std::string(kAboutKeys[i]) + "=" + EscapeValue(settings.AboutLines[i]));
        } else if (s.Name == kWindow) {
            for (const NumberKey& k : kNumberKeys)
                if (const std::optional<int>& v = settings.Window.*k.Field)
                    s.Lines.push_back(std::string(k.Name) + "=" + std::to_string(*v));
        } else if (s.Name == kRecent) {
            // At most ten entries, numbered from File1 in list order.
            for (size_t i = 0; i < settings.RecentFiles.size() && i < Settings::kMaxRecentFiles; ++i)
                s.Lines.push_back(RecentKey(i) + "=" + EscapeValue(settings.RecentFiles[i]));
        }
    }

    std::string text;
    for (const Section& s : sections) {
        // Empty sections are skipped, a blank line separates sections, and each line ends with a
        // newline.
        if (s.Lines.empty()) continue;
        if (!text.empty()) text += "\n";
        text += "[" + s.Name + "]\n";
        for (const std::string& line : s.Lines) text += line + "\n";
    }
    // Folders are made only after the text is built; a folder that cannot be made fails the save
    // before anything is written.
    if (!MakeFolders(target)) return false;
    std::string error;
    return WriteFileBytes(target, text, error);
}

}  // namespace varnel
