// The settings store shared by the command line and the desktop front end.
//
// An INI file in the layout Qt's QSettings uses on Linux:
//   $XDG_CONFIG_HOME/Brasko/Varnel.conf (~/.config/... when unset)
// Option values live under [General], the window placement under [Window].
// A damaged or unreadable file leaves the defaults; keys and sections that
// the store does not know are kept when it is saved.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/view_options.h"

namespace varnel {

struct WindowPlacement {
    std::optional<int> State;  // 0 normal, 1 minimised, 2 maximised
    std::optional<int> MinX, MinY, MaxX, MaxY;
    std::optional<int> NormalLeft, NormalTop, NormalRight, NormalBottom;
    std::optional<int> NameColumn;  // width of the list's name column, in pixels
    // True when all eight position values are present.
    bool Complete() const;
};

// The display options as flags (the menu check marks).
struct DisplayOptions {
    bool Abridged = false;    // "省略表示"
    bool ShowIPTC = true;     // "IPTC情報表示"
    bool ShowPIM = true;      // "PIM情報表示"
    bool Colouring = true;    // "情報を色分け"
    bool ShowPanel = true;    // "サムネイルパネルを表示"
    bool ShowToolbar = true;  // "ツールバーを表示"
    bool ShowExtended = true; // "拡張情報を表示"
    bool HighContrast = false; // "ハイコントラスト" (the window's row colours)

    // The options that change the analysis.
    ViewOptions View() const;
    bool operator==(const DisplayOptions&) const = default;
};

struct Settings {
    // Option values exactly as stored ("on", "off" or empty); a missing value
    // reads as the empty string.  Values are compared case-sensitively.
    std::string AutoHide;     // "on" = abridged view
    std::string ColorMode;    // "on" = colouring OFF
    std::string ShowIPTC;     // "off" = IPTC off
    std::string ShowPIM;      // "off" = PIM off
    std::string ShowPanel;    // "off" = panel hidden
    std::string ShowToolbar;  // "off" = tool bar hidden
    std::string ShowExtended; // "off" = only the classic rows
    std::string HighContrast; // "on" = the high-contrast row colours
    WindowPlacement Window;
    // The files opened last, newest first, at most kMaxRecentFiles (the
    // [Recent] section, File1 to File10).
    static constexpr size_t kMaxRecentFiles = 10;
    std::vector<std::string> RecentFiles;
    // Configuration values with defaults (UTF-8, as in the file).
    std::string MapionHost = "www.mapion.co.jp";
    // An empty home page is this installation's README; an empty last
    // about line shows where that README is.
    std::string HomePageURL;
    std::string AboutLines[4] = {"Varnel Version 3.50", "Copyright (C) Brasko", "Manual: man varnel", ""};

    // The view options these values select.
    ViewOptions View() const;
    // All options as flags (the Read rules), and back (the Written rules).
    DisplayOptions Options() const;
    void SetOptions(const DisplayOptions& options);
};

// `path` put first in a list of recent files, once, the list cut to
// Settings::kMaxRecentFiles.
void AddRecentFile(std::vector<std::string>& files, const std::string& path);

// Path of the settings file.
std::string SettingsPath();
// Reads the store at `path` (SettingsPath() when empty).
Settings LoadSettings(const std::string& path = {});
// Writes the store, creating its folder; false when it cannot be written.
bool SaveSettings(const Settings& settings, const std::string& path = {});

}  // namespace varnel
