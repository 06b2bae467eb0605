/*
 * Tests loading and saving the program's settings file. Each case writes an INI-style text with
 * WriteConf or SaveSettings, reads it with LoadSettings or ReadBack, and compares the result
 * either with exact text or with a freshly built Settings. The option keys are kept as their
 * stored strings, and Options, View and SetOptions convert between those strings and
 * DisplayOptions flags, so several tests check both sides. ScopedEnv puts environment variables
 * back after the SettingsPath test, so the cases do not depend on the order they run in.
 */
#include "core/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/bytes.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;

// Each name gets its own folder from test::FreshFolder. Cases that reuse a name, such as the
// "read" loop, overwrite the same file, because std::ofstream truncates by default.
std::string WriteConf(const std::string& name, const std::string& text) {
    fs::path path = test::FreshFolder("settings-" + name) / "Varnel.conf";
    // Binary mode keeps "\r\n" and embedded NUL bytes unchanged. The temporary stream is destroyed
    // at the end of this statement, so the file is flushed and closed before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// Reads the whole file in binary so that expected texts are compared byte for byte, line endings
// included.
std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Defaults that are not spelled out here are compared with a default-constructed Settings, so
// these checks follow whatever its initialisers hold.
void ExpectDefaults(const Settings& s) {
    Settings fresh;
    DisplayOptions o = s.Options();
    EXPECT_FALSE(o.Abridged);
    // Every display flag except Abridged starts true, so a file with none of these keys shows
    // everything.
    EXPECT_TRUE(o.ShowIPTC && o.ShowPIM && o.Colouring && o.ShowPanel && o.ShowToolbar);
    EXPECT_TRUE(o.ShowExtended && s.View().ShowExtended);  // on unless turned off
    EXPECT_FALSE(s.Window.State.has_value());
    EXPECT_FALSE(s.Window.Complete());
    EXPECT_EQ(s.MapionHost, "www.mapion.co.jp");
    EXPECT_EQ(s.HomePageURL, fresh.HomePageURL);
    EXPECT_TRUE(s.HomePageURL.empty());  // the installation's README
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.AboutLines[i], fresh.AboutLines[i]);
}

TEST(Settings, FirstStartHasDefaults) {
    // A missing file and a path that names a folder both have to fall back to every default
    // instead of failing.
    ExpectDefaults(LoadSettings((test::FreshFolder("settings-first") / "none.conf").string()));
    ExpectDefaults(LoadSettings(test::FreshFolder("settings-folder").string()));  // a folder, not a file
}

// Each key reacts only to one exact, case-sensitive value. AutoHide and HighContrast turn on only
// with "on". The Show keys turn off only with "off". ColorMode is inverted: "on" turns colouring
// off, while "", "ON" or anything else leaves it on.
TEST(Settings, OptionValuesAreReadExactlyAndCaseSensitively) {
    struct Case {
        const char* line;
        // A pointer to a member picks the flag each case checks, so one loop covers every key.
        bool DisplayOptions::*flag;
        bool expected;
    } cases[] = {
        {"AutoHide=on", &DisplayOptions::Abridged, true},     {"AutoHide=On", &DisplayOptions::Abridged, false},
        {"AutoHide=off", &DisplayOptions::Abridged, false},   {"ColorMode=on", &DisplayOptions::Colouring, false},
        {"ColorMode=", &DisplayOptions::Colouring, true},     {"ColorMode=ON", &DisplayOptions::Colouring, true},
        {"ShowIPTC=off", &DisplayOptions::ShowIPTC, false},   {"ShowIPTC=OFF", &DisplayOptions::ShowIPTC, true},
        {"ShowPIM=off", &DisplayOptions::ShowPIM, false},     {"ShowPanel=off", &DisplayOptions::ShowPanel, false},
        {"ShowToolbar=off", &DisplayOptions::ShowToolbar, false},
        {"ShowToolbar=no", &DisplayOptions::ShowToolbar, true},
        {"ShowExtended=off", &DisplayOptions::ShowExtended, false},
        {"ShowExtended=Off", &DisplayOptions::ShowExtended, true},
        {"ShowExtended=", &DisplayOptions::ShowExtended, true},
        {"HighContrast=on", &DisplayOptions::HighContrast, true},
        {"HighContrast=ON", &DisplayOptions::HighContrast, false},
    };
    for (const Case& c : cases) {
        Settings s = LoadSettings(WriteConf("read", std::string("[General]\n") + c.line + "\n"));
        EXPECT_EQ(s.Options().*c.flag, c.expected) << c.line;
    }
    // View() is derived from the same stored strings as Options(), so the same four keys have to
    // show up there too.
    Settings s = LoadSettings(WriteConf("view", "[General]\nAutoHide=on\nShowIPTC=off\nShowPIM=off\nShowExtended=off\n"));
    EXPECT_FALSE(s.View().ShowExtended);
    EXPECT_TRUE(s.View().Abridged);
    EXPECT_FALSE(s.View().ShowIPTC);
    EXPECT_FALSE(s.View().ShowPIM);
}

// An empty brace list gives the default flags. The keys that are off by default are then written
// as empty text, and the ones that are on by default as "on".
TEST(Settings, OptionFlagsAreWrittenAsStoredValues) {
    Settings s;
    s.SetOptions({});
    EXPECT_EQ(s.AutoHide, "");
    EXPECT_EQ(s.ColorMode, "");
    EXPECT_EQ(s.ShowIPTC, "on");
    EXPECT_EQ(s.ShowPanel, "on");
    // Every listed flag is the opposite of its default, so each key has to take its non-default
    // stored text.
    DisplayOptions inverted{true, false, false, false, false, false, false};
    s.SetOptions(inverted);
    EXPECT_EQ(s.AutoHide, "on");
    EXPECT_EQ(s.ColorMode, "on");  // "on" means colouring off
    EXPECT_EQ(s.ShowIPTC, "off");
    EXPECT_EQ(s.ShowPIM, "off");
    EXPECT_EQ(s.ShowPanel, "off");
    EXPECT_EQ(s.ShowToolbar, "off");
    EXPECT_EQ(s.ShowExtended, "off");
}

// Known keys are written in a fixed order, and unset ones are written too, HighContrast as empty
// and MapionHost with its default. A value starting with "@" gets a second "@". Quotes,
// backslashes and tabs are backslash-escaped. Some values are wrapped in quotes. A blank line
// comes before [Window], which lists only the window values that are set.
TEST(Settings, SavedFileHasTheIniLayout) {
    std::string path = (test::FreshFolder("settings-layout") / "a" / "b" / "Varnel.conf").string();
    Settings s;
    s.SetOptions({true, true, false, true, true, false});
    s.HomePageURL = "http://example.org/?a=1";
    s.AboutLines[0] = "Brasko, Inc.";
    s.AboutLines[1] = " padded ";
    s.AboutLines[2] = "@home \"q\" C:\\x";
    s.AboutLines[3] = "tab\there";
    // The window values are optional, and only these three are given, so [Window] gets exactly
    // three lines.
    s.Window.State = 2;
    s.Window.MinX = -32000;
    s.Window.NormalBottom = 600;
    // Neither folder level a/b exists yet, so SaveSettings has to create both before it writes.
    ASSERT_TRUE(SaveSettings(s, path));  // creates the folders
    EXPECT_EQ(ReadBack(path),
              "[General]\n"
              "AutoHide=on\nColorMode=\nShowIPTC=on\nShowPIM=off\nShowPanel=on\nShowToolbar=off\nShowExtended=on\nHighContrast=\n"
              "MapionHost=www.mapion.co.jp\nHomePageURL=\"http://example.org/?a=1\"\n"
              "AboutLine1=\"Brasko, Inc.\"\nAboutLine2=\" padded \"\n"
              "AboutLine3=@@home \\\"q\\\" C:\\\\x\nAboutLine4=tab\\there\n"
              "\n[Window]\nState=2\nMinX=-32000\nNormalBottom=600\n");
}

// The values include characters the file syntax gives a meaning to: quotes, commas, ";", "=", a
// control byte, an empty line and backslashes. Reading the file back has to restore each one
// unchanged.
TEST(Settings, RoundTripKeepsEveryValue) {
    std::string path = (test::FreshFolder("settings-round") / "Varnel.conf").string();
    Settings s;
    s.SetOptions({true, false, true, false, true, false});
    s.MapionHost = "maps.example.jp";
    s.AboutLines[0] = "デジカメ, \"解析\"";
    s.AboutLines[1] = "";
    // The literal is split so that the hex escape stops after 01; without the split, the "2" would
    // become part of the escape.
    s.AboutLines[2] = "ctl\x01" "2 nul-free; semi=colon";
    s.AboutLines[3] = "\\\\server\\share\\";
    // All nine window values are given: State 0, then 1 through 420. After the round trip,
    // Complete() holds and the first and last values match.
    s.Window = {0, 1, 2, 3, 4, 10, 20, 630, 420};
    ASSERT_TRUE(SaveSettings(s, path));
    Settings back = LoadSettings(path);
    EXPECT_EQ(back.AutoHide, s.AutoHide);
    EXPECT_EQ(back.ColorMode, s.ColorMode);
    EXPECT_EQ(back.ShowIPTC, s.ShowIPTC);
    EXPECT_EQ(back.ShowPIM, s.ShowPIM);
    EXPECT_EQ(back.ShowPanel, s.ShowPanel);
    EXPECT_EQ(back.ShowToolbar, s.ShowToolbar);
    EXPECT_EQ(back.MapionHost, s.MapionHost);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back.AboutLines[i], s.AboutLines[i]) << i;
    EXPECT_TRUE(back.Window.Complete());
    EXPECT_EQ(back.Window.State, 0);
    EXPECT_EQ(back.Window.MinX, 1);
    EXPECT_EQ(back.Window.NormalBottom, 420);
}

TEST(Settings, RecentFilesAndTheNameColumnAreKept) {
    std::string path = (test::FreshFolder("settings-recent") / "Varnel.conf").string();
    Settings s;
    // AddRecentFile puts the newest path first, drops an earlier copy of it and keeps ten entries.
    // After 0..11 the list is 11..2. Opening 5 again gives 5,11,10,9,8,7,6,4,3,2. The new path
    // then pushes out 2, so index 9 is 3.
    for (int i = 0; i < 12; ++i) AddRecentFile(s.RecentFiles, "/pics/" + std::to_string(i) + ".jpg");
    AddRecentFile(s.RecentFiles, "/pics/5.jpg");  // opened again: first, once
    AddRecentFile(s.RecentFiles, "/写真/a; b=c.jpg");
    ASSERT_EQ(s.RecentFiles.size(), 10u);
    EXPECT_EQ(s.RecentFiles[0], "/写真/a; b=c.jpg");
    EXPECT_EQ(s.RecentFiles[1], "/pics/5.jpg");
    EXPECT_EQ(s.RecentFiles[9], "/pics/3.jpg");
    s.Window.NameColumn = 212;
    ASSERT_TRUE(SaveSettings(s, path));
    // The list is saved as numbered File keys under [Recent]. The path containing ";" and "=" is
    // written in quotes, while the plain one is not.
    EXPECT_NE(ReadBack(path).find("[Recent]\nFile1=\"/写真/a; b=c.jpg\"\nFile2=/pics/5.jpg\n"), std::string::npos)
        << ReadBack(path);
    Settings back = LoadSettings(path);
    EXPECT_EQ(back.RecentFiles, s.RecentFiles);
    EXPECT_EQ(back.Window.NameColumn, 212);
    // NameColumn is stored with the window values, but it does not count towards a complete
    // placement.
    EXPECT_FALSE(back.Window.Complete());  // a width alone is no placement

    // Gaps, empty values and repeats in a hand-edited list are skipped.
    Settings edited = LoadSettings(WriteConf("recent-edited", "[Recent]\nFile2=/b.jpg\nFile1=\nFile3=/b.jpg\n"
                                                                "File11=/c.jpg\nFile4=/d.jpg\n"));
    // File1 is empty, File3 repeats /b.jpg and File11 does not appear in the result. The remaining
    // entries keep the order of their numbers, so only /b.jpg then /d.jpg remain.
    EXPECT_EQ(edited.RecentFiles, (std::vector<std::string>{"/b.jpg", "/d.jpg"}));
    // No list, no section.
    ASSERT_TRUE(SaveSettings(Settings{}, path));
    EXPECT_EQ(ReadBack(path).find("[Recent]"), std::string::npos);
}

// The file has CRLF line endings, a ";" comment line and quoted values. It also has \x escapes
// that come out as UTF-8 characters, a doubled "@", spaces around a key and an unquoted value, and
// an "@" value that is not plain text, which leaves the default.
TEST(Settings, ReadsValuesInTheQtEscaping) {
    Settings s = LoadSettings(WriteConf("qt",
                                        "; written elsewhere\r\n"
                                        "[General]\r\n"
                                        "AboutLine1=\"Copyright (C) 2004, Brasko\"\r\n"
                                        "AboutLine2=caf\\xe9 \\x3042\r\n"
                                        "AboutLine3=@@at\r\n"
                                        "AboutLine4 = spaced , unquoted \r\n"
                                        "HomePageURL=@Invalid()\r\n"
                                        "[Window]\r\nState=1\r\n"));
    EXPECT_EQ(s.AboutLines[0], "Copyright (C) 2004, Brasko");
    EXPECT_EQ(s.AboutLines[1], "caf\xc3\xa9 \xe3\x81\x82");
    EXPECT_EQ(s.AboutLines[2], "@at");
    EXPECT_EQ(s.AboutLines[3], "spaced , unquoted");
    EXPECT_EQ(s.HomePageURL, Settings().HomePageURL);
    EXPECT_EQ(s.Window.State, 1);
}

TEST(Settings, DamagedContentLeavesDefaults) {
    // Whole files that are not settings.
    ExpectDefaults(LoadSettings(WriteConf("binary", std::string("\x89PNG\r\n\x1a\n\0\0AutoHide=on", 20))));
    // A single bad trait rejects the whole file, even though each file contains AutoHide=on. One
    // has NUL and binary bytes; the other has 2 << 20 (2,097,152) filler bytes.
    ExpectDefaults(LoadSettings(WriteConf("huge", "[General]\nAutoHide=on\n" + std::string(2 << 20, '#'))));
    // Broken lines and values beside good ones.
    Settings s = LoadSettings(WriteConf("lines",
                                        "garbage without equals\n[General\nShowPIM=off\n"
                                        "MapionHost=\nAboutLine1=bad \xff\xfe utf8\n"
                                        "[Window]\nState=2x\nMinX=99999999999\nMinY=5\nMaxX=\nMaxY=7\n"
                                        "NormalLeft=1\nNormalTop=2\nNormalRight=3\nNormalBottom=4\n"));
    EXPECT_FALSE(s.Options().ShowPIM);
    EXPECT_EQ(s.MapionHost, "www.mapion.co.jp");
    EXPECT_EQ(s.AboutLines[0], Settings().AboutLines[0]);
    EXPECT_FALSE(s.Window.State.has_value());
    EXPECT_FALSE(s.Window.MinX.has_value());
    EXPECT_EQ(s.Window.MinY, 5);
    EXPECT_FALSE(s.Window.Complete());  // only some of the eight values
}

// Saving rewrites only the keys it knows. The unknown key, the other section with its comment, and
// the unknown Geometry key survive. Both old AutoHide lines are replaced by one empty AutoHide
// line, and State=2 becomes State=0.
TEST(Settings, SavingKeepsUnknownKeysAndSections) {
    std::string path = WriteConf("keep",
                                 "[General]\nAutoHide=on\nRecentFile=/tmp/a.jpg\nAutoHide=on\n\n"
                                 "[Other]\nkey=value\n; note\n\n[Window]\nState=2\nGeometry=@ByteArray(x)\n");
    Settings s = LoadSettings(path);
    s.SetOptions({});
    s.Window.State = 0;
    ASSERT_TRUE(SaveSettings(s, path));
    std::string text = ReadBack(path);
    EXPECT_NE(text.find("RecentFile=/tmp/a.jpg\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Other]\nkey=value\n; note\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Geometry=@ByteArray(x)\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("AutoHide=on"), std::string::npos) << text;
    EXPECT_NE(text.find("AutoHide=\n"), std::string::npos) << text;
    EXPECT_NE(text.find("State=0\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("State=2"), std::string::npos) << text;
    EXPECT_EQ(LoadSettings(path).AutoHide, "");
}

// An ordinary file sits where a folder is needed, so the path can't be created and SaveSettings
// has to report false.
TEST(Settings, SaveFailsWhereNoFileCanBeMade) {
    fs::path dir = test::FreshFolder("settings-blocked");
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(SaveSettings(Settings(), (dir / "file" / "Varnel.conf").string()));
}

// Sets or removes one environment variable for a scope, and restores the earlier value, or its
// absence, on destruction. name_ is kept as a pointer, so the name has to outlive the object;
// string literals do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a std::string before setenv runs, because setenv may change
        // the storage that the getenv pointer refers to.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Destructors run in reverse order, so each inner XDG_CONFIG_HOME is restored before the next
// block starts, and HOME is restored last.
TEST(Settings, PathFollowsTheConfigFolder) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(SettingsPath(), "/tmp/cfg/Brasko/Varnel.conf");
    }
    {
        // A relative XDG_CONFIG_HOME is ignored, so the path falls back to HOME plus .config.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/cfg");  // relative folders are ignored
        EXPECT_EQ(SettingsPath(), "/home/someone/.config/Brasko/Varnel.conf");
    }
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(SettingsPath(), "/home/someone/.config/Brasko/Varnel.conf");
}

}  // namespace
}  // namespace varnel
