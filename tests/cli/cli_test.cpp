// The command line, run as its own process on fixture files in a temp folder,
// with no display and a private settings folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "support/bytes.h"
#include "support/child_process.h"
#include "support/http_server.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Outcome;
using test::ReadBack;

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("varnel-cli-" + std::to_string(::getpid())) / info->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "config");
    }

    void TearDown() override {
        // Folders of failing tests are kept, so SetUp of the next run with the same pid and name
        // clears them before use.
        if (HasFailure()) return;  // kept for a look
        // The error_code overloads keep cleanup from throwing; a removal that fails is ignored.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        // The captured stdout and stderr files lie beside the test folder, not in it (see Varnel),
        // so they are removed on their own.
        fs::remove(dir_.string() + ".out", ec);
        fs::remove(dir_.string() + ".err", ec);
        // fs::remove deletes only an empty directory, so the pid folder goes away only when no
        // other test's folder or output file is left in it.
        fs::remove(dir_.parent_path(), ec);  // once the last test is done
    }

    // An Exif JPEG whose rows hold a section, a basic item and a NUL.
    fs::path Picture(const std::string& name, const std::string& make = "Canon") {
        // The TIFF body is built with the support helpers, then wrapped as the Exif segment of a
        // JPEG and written into the test folder.
        Bytes tiff(true);
        test::AppendTiffHeader(tiff);
        // `make` fills the first text entry, which the tests read back as the メーカー名 row;
        // PrintedRowsCarryNoControlCharacters passes hostile texts through it.
        test::AppendDirectory(tiff, 0, {test::Ascii(0x010F, make), test::Ascii(0x0110, "Canon PowerShot")});
        // The std::string with an explicit length of 13 keeps the embedded NUL bytes that a plain
        // literal would end at; the CSV test expects this segment's row text to stop at the first
        // NUL.
        auto bytes = test::Jpeg({{0xFFE1, test::ExifBody(tiff)}, {0xFFEE, std::string("Adobe\0d\0\0\0\0\1\1", 13)}});
        fs::path path = dir_ / name;
        // The temporary ofstream is flushed and closed at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A GPS position, listed after the Exif directory.
    fs::path GpsPicture(const std::string& name) {
        Bytes tiff(true);
        test::AppendTiffHeader(tiff);
        // AppendDirectory returns each directory's offset. Appending GPS and Exif first lets the
        // main directory point at both through its pointer entries.
        uint32_t gps = test::AppendDirectory(
            tiff, 0,
            {test::Ascii(0x0001, "N"), test::Rationals(0x0002, {{35, 1}, {39, 1}, {2910, 100}}, true),
             test::Ascii(0x0003, "E"), test::Rationals(0x0004, {{139, 1}, {44, 1}, {3000, 100}}, true)});
        uint32_t exif = test::AppendDirectory(tiff, 0, {test::Undefined(0x9000, "0220")});
        uint32_t main = test::AppendDirectory(
            tiff, 0, {test::Ascii(0x010F, "Canon"), test::Pointer(0x8769, exif), test::Pointer(0x8825, gps)});
        // Sets the header's first-directory offset, at byte 4, to the main directory, which was
        // appended last.
        tiff.PutU32(4, main);
        auto bytes = test::Jpeg({{0xFFE1, test::ExifBody(tiff)}});
        fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A shell script standing in for another program; it records its
    // arguments, one a line, in `record` and exits with `status`.
    void FakeProgram(const fs::path& path, const fs::path& record, int status) {
        fs::create_directories(path.parent_path());
        // The arguments are written to a .part file and then renamed, so a poller that sees
        // `record` exist never reads it half written. `record` is pasted into the script unquoted,
        // so it must hold no spaces or shell characters.
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << record.string() << ".part\nmv "
                            << record.string() << ".part " << record.string() << "\nexit " << status << "\n";
        // owner_all replaces the existing bits with read, write and execute for the owner, which
        // is enough for the child to run the script.
        fs::permissions(path, fs::perms::owner_all);
    }

    // Writes the settings file under the fixture's config folder, which Varnel() passes as
    // XDG_CONFIG_HOME, replacing any earlier text.
    void Settings(const std::string& text) {
        fs::create_directories(dir_ / "config" / "Brasko");
        std::ofstream(dir_ / "config" / "Brasko" / "Varnel.conf") << text;
    }

    // Runs the program with `arguments` in the temp folder; names that are
    // neither switches nor URLs are taken inside it.
    Outcome Varnel(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnv = {},
                   const std::string& program = VARNEL_CLI_PATH) {
        // args[0] is the program path itself, since RunChild receives the whole argument vector.
        std::vector<std::string> args = {program};
        for (const std::string& a : arguments)
            args.push_back(a.empty() || a[0] == '-' || a.rfind("http", 0) == 0 ? a : (dir_ / a).string());
        // HOME and TMPDIR point into the test folder and DISPLAY is absent, so by default the
        // program runs without a display and its temporary files land where the tests can count
        // them.
        std::vector<std::string> env = {"HOME=" + dir_.string(), "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                        "PATH=/usr/bin:/bin", "TMPDIR=" + dir_.string()};
        for (const std::string& extra : extraEnv) {  // replaces a variable of the same name
            // The prefix keeps its '=', so "PATH=..." removes PATH but not a variable such as
            // PATHEXT.
            std::string name = extra.substr(0, extra.find('=') + 1);
            std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
            env.push_back(extra);
        }
        // The output files sit in the parent folder so that Written() and the directory counts of
        // dir_ never see them.
        fs::path out = dir_.parent_path() / (dir_.filename().string() + ".out");
        fs::path err = dir_.parent_path() / (dir_.filename().string() + ".err");
        // The working folder is dir_, so files named relative to it, such as "-Csv" or a URL's
        // export, resolve inside the test folder.
        return test::RunChild({args, env, dir_, out, err});
    }

    // The files of the temp folder other than the pictures and settings.
    std::vector<std::string> Written() {
        // Only .txt and .csv files count as exports. Sorting makes comparisons with expected lists
        // independent of directory order.
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().extension() == ".txt" || e.path().extension() == ".csv")
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Absolute path of this test's folder, set in SetUp; every helper resolves file names against
    // it.
    fs::path dir_;
};

// Expected first line of a CSV export: the file-name label in Shift-JIS and the bare file name,
// each quoted, ending in CRLF. The name is appended unconverted.
std::string CsvFirstLine(const std::string& file) { return "\"" + Sj("ファイル名") + "\",\"" + file + "\"\r\n"; }
// Expected first line of a text export: 15 spaces, the label, " : " and the name, ending in CRLF.
// Callers pass Sj(...) for a non-ASCII name.
std::string TextFirstLine(const std::string& file) { return std::string(15, ' ') + Sj("ファイル名") + " : " + file + "\r\n"; }

TEST_F(Cli, CsvWritesTxtBesideThePicture) {
    Picture("IMG_0001.JPG");
    // Even in CSV mode the export takes the picture's stem with .txt, and nothing is printed.
    Outcome run = Varnel({"-csv", "IMG_0001.JPG"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    ASSERT_EQ(Written(), std::vector<std::string>{"IMG_0001.txt"});
    std::string csv = ReadBack(dir_ / "IMG_0001.txt");
    // rfind(x, 0) == 0 is the test for "starts with x", used throughout.
    EXPECT_EQ(csv.rfind(CsvFirstLine("IMG_0001.JPG"), 0), 0u) << csv;
    // Rows from the analysis: a section alone, a name and its text, a segment text cut at its NUL.
    EXPECT_NE(csv.find("\r\n\"" + Sj("▼メイン情報") + "\"\r\n"), std::string::npos) << Cp932ToUtf8(csv);
    EXPECT_NE(csv.find("\r\n\"" + Sj("メーカー名") + "\",\"Canon\"\r\n"), std::string::npos) << Cp932ToUtf8(csv);
    EXPECT_NE(csv.find("\",\"Adobe\"\r\n"), std::string::npos) << Cp932ToUtf8(csv);
}

TEST_F(Cli, FileNameLineUsesTheCodePageOfTheRows) {
    // A UTF-8 file name goes into the export as Shift-JIS, like every row,
    // and comes back unchanged when the rows are printed.
    Picture("写真.jpg");
    Outcome run = Varnel({"-text", "写真.jpg"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    ASSERT_EQ(Written(), std::vector<std::string>{"写真.txt"});
    EXPECT_EQ(ReadBack(dir_ / "写真.txt").rfind(TextFirstLine(Sj("写真.jpg")), 0), 0u);
    run = Varnel({"写真.jpg"});
    // Printed rows are UTF-8 with LF endings, so the same name appears here unconverted, while the
    // export held its Shift-JIS form.
    EXPECT_EQ(run.Out.rfind(std::string(15, ' ') + "ファイル名 : 写真.jpg\n", 0), 0u) << run.Out;
}

TEST_F(Cli, LastSwitchBeforeAFileWinsAndTheModeEndsTheRun) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> written;
        bool csv;
    } cases[] = {
        {{"-text", "a.jpg", "b.jpg"}, {"a.txt"}, false},
        {{"a.jpg", "-text", "b.jpg"}, {"b.txt"}, false},
        {{"-csv", "-text", "a.jpg"}, {"a.txt"}, false},
        {{"-text", "-CSV", "b.jpg", "-text", "a.jpg"}, {"b.txt"}, true},
        {{"-TEXT", "a.jpg"}, {"a.txt"}, false},
        {{"-csv", "", "b.jpg"}, {"b.txt"}, true},
        {{"a.jpg", "-csv"}, {}, false},
        {{"-mapion", "a.jpg", "-csv", "b.jpg"}, {}, false},
        {{"-MAPFAN", "b.jpg"}, {}, false},
    };
    // Reading the table: only the first file after the last switch is exported, and upper-case
    // switches count. For example, {"-text", "-CSV", "b.jpg", ...} writes b.txt as CSV and never
    // reaches a.jpg. A trailing switch, or a map switch, writes nothing.
    for (const Case& c : cases) {
        std::string label = ::testing::PrintToString(c.args);
        // Exports from the previous case are removed so that Written() shows only this case's run.
        for (const std::string& name : Written()) fs::remove(dir_ / name);
        Picture("a.jpg");
        Picture("b.jpg");
        Outcome run = Varnel(c.args);
        EXPECT_EQ(run.Status, 0) << label << run.Err;
        ASSERT_EQ(Written(), c.written) << label;
        if (c.written.empty()) continue;
        // Rebuilds the picture name from the export's first letter, which works because both
        // fixture names are one letter long.
        std::string file = c.written[0].substr(0, 1) + ".jpg";
        std::string first = c.csv ? CsvFirstLine(file) : TextFirstLine(file);
        EXPECT_EQ(ReadBack(dir_ / c.written[0]).rfind(first, 0), 0u) << label;
    }
}

TEST_F(Cli, WithoutADisplayTheLastFileIsPrinted) {
    Picture("a.jpg");
    // A picture whose name looks like a switch. Varnel() passes "-Csv" unprefixed, and the program
    // finds it through its working folder.
    Picture("-Csv");
    // "-Csv" is no switch: both are files and the last one is shown.
    Outcome run = Varnel({"-Csv", "a.jpg"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(run.Out.rfind(std::string(15, ' ') + "ファイル名 : a.jpg\n", 0), 0u) << run.Out;
    EXPECT_NE(run.Out.find("メーカー名 : Canon\n"), std::string::npos) << run.Out;
    // Printed rows end in LF only, unlike the CRLF of exports.
    EXPECT_EQ(run.Out.find('\r'), std::string::npos);

    // With no arguments the run succeeds and prints nothing.
    run = Varnel({});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
}

TEST_F(Cli, PrintedRowsCarryNoControlCharacters) {
    // Texts that would retitle, clear or otherwise drive a terminal are
    // printed with U+FFFD in place of each control character; the export
    // keeps every byte.
    struct Case {
        std::string Make;
        std::string Printed;
    };
    // The UTF-8 encoding of U+FFFD.
    const std::string r = "\xEF\xBF\xBD";
    // Each case pairs a Make text with its printed form. In the first, ESC and BEL each become
    // U+FFFD, leaving "]0;owned" visible. In the last, the text is cut at its NUL before any
    // replacement.
    for (const Case& c : {Case{"A\x1B]0;owned\x07" "B", "A" + r + "]0;owned" + r + "B"},
                          Case{"\x1B[2J\x1B" "c", r + "[2J" + r + "c"},
                          Case{"line\r\nforged : row", "line" + r + r + "forged : row"},
                          Case{"del\x7F" "tab\tend", "del" + r + "tab" + r + "end"},
                          Case{"c1\x80" "end", "c1" + r + "end"},
                          // Written as the escapes that keep UTF-8 texts in the rows.
                          Case{"x&#x1B;[2J&#x9B;y", "x" + r + "[2J" + r + "y"},
                          Case{"cut\x1B" "x" + std::string(1, '\0') + "\x1B", "cut" + r + "x"}}) {
        Picture("evil.jpg", c.Make);
        Outcome run = Varnel({"evil.jpg"});
        EXPECT_EQ(run.Status, 0);
        EXPECT_NE(run.Out.find("メーカー名 : " + c.Printed + "\n"), std::string::npos) << run.Out;
        for (char byte : run.Out) {
            const auto u = static_cast<unsigned char>(byte);
            // Every printed byte must be printable ASCII, part of a multibyte character, or a
            // newline: no C0 control survives.
            EXPECT_TRUE(u >= 0x20 || u == '\n') << c.Make << " printed " << int(u);
            EXPECT_NE(u, 0x7F) << c.Make;
        }
        // "\xC2\x80" is the UTF-8 of U+0080, the first C1 control, so none may be printed.
        EXPECT_EQ(run.Out.find("\xC2\x80"), std::string::npos) << c.Make;
    }
    Picture("evil.jpg", "A\x1B[2J");
    EXPECT_EQ(Varnel({"-text", "evil.jpg"}).Status, 0);
    // The export, unlike the printed rows, keeps the ESC byte as it is.
    EXPECT_NE(ReadBack(dir_ / "evil.txt").find(" : A\x1B[2J\r\n"), std::string::npos);
}

TEST_F(Cli, MissingFileGivesTheErrorRow) {
    Outcome run = Varnel({"-text", "gone.jpg"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // A missing file still yields an export, with the first line and a single error row, and the
    // run succeeds.
    EXPECT_EQ(ReadBack(dir_ / "gone.txt"), TextFirstLine("gone.jpg") + Sj("エラー") + "\r\n");
    run = Varnel({"-csv", "gone.jpg"});
    EXPECT_EQ(ReadBack(dir_ / "gone.txt"), CsvFirstLine("gone.jpg") + "\"" + Sj("エラー") + "\"\r\n");
}

TEST_F(Cli, UnwritableExportFailsWithoutADisplay) {
    Picture("a.jpg");
    fs::create_directory(dir_ / "a.txt");  // the export name is taken by a folder
    Outcome run = Varnel({"-csv", "a.jpg", "-text", "b.jpg"});
    // The failed export ends the run with status 1 and names the file on stderr; the later "-text
    // b.jpg" is never reached.
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("a.txt"), std::string::npos) << run.Err;
    EXPECT_TRUE(fs::is_directory(dir_ / "a.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "b.txt"));
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir_)) ++entries;
    // Exactly these three entries remain, so the program left no temporary file in TMPDIR, which
    // is dir_.
    EXPECT_EQ(entries, 3u);  // config, a.jpg, a.txt: no stray temporary file
}

TEST_F(Cli, StoredViewOptionsShapeTheExport) {
    std::string dir = test::CorpusDir();
    // The corpus picture is optional, so the test is skipped rather than failed without it.
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    fs::copy_file(fs::path(dir) / "Canon.jpg", dir_ / "c.jpg");
    ASSERT_EQ(Varnel({"-text", "c.jpg"}).Status, 0);
    std::string full = ReadBack(dir_ / "c.txt");
    Settings("[General]\nAutoHide=on\n");
    ASSERT_EQ(Varnel({"-text", "c.jpg"}).Status, 0);
    // With AutoHide=on the export is shorter but still opens with the file-name line.
    std::string abridged = ReadBack(dir_ / "c.txt");
    EXPECT_EQ(abridged.rfind(TextFirstLine("c.jpg"), 0), 0u);
    EXPECT_LT(abridged.size(), full.size());
    // "On" is not the stored spelling: the full view stays.
    Settings("[General]\nAutoHide=On\n");
    ASSERT_EQ(Varnel({"-text", "c.jpg"}).Status, 0);
    EXPECT_EQ(ReadBack(dir_ / "c.txt"), full);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    // Splits on '\n'; getline drops the empty piece after a trailing newline.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(Cli, MapSwitchOpensTheUrlInTheBrowser) {
    GpsPicture("gps.jpg");
    Picture("plain.jpg");
    FakeProgram(dir_ / "bin" / "xdg-open", dir_ / "opened", 0);
    Settings("[General]\nMapionHost=maps.test\n");
    // PATH finds the recording xdg-open first. DISPLAY is set so the program acts as it would with
    // a display. Both entries replace the defaults of the same name.
    std::vector<std::string> env = {"PATH=" + (dir_ / "bin").string() + ":/usr/bin:/bin", "DISPLAY=:99"};

    // No position: nothing is opened.
    Outcome run = Varnel({"-mapion", "plain.jpg"}, env);
    EXPECT_EQ(run.Status, 0) << run.Err;
    run = Varnel({"-MAPFAN", "gps.jpg"}, env);
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The browser is not waited for; its record appears once it has run.
    for (int i = 0; i < 500 && !fs::exists(dir_ / "opened"); ++i) ::usleep(20000);
    std::vector<std::string> opened = Lines(ReadBack(dir_ / "opened"));
    // One line means that only the GPS picture opened anything, and that the URL came as a single
    // argument.
    ASSERT_EQ(opened.size(), 1u) << "one argument, the URL";
    // The host comes from the MapionHost setting, even though the switch was "-MAPFAN".
    EXPECT_EQ(opened[0].rfind("http://maps.test/c/f?nl=", 0), 0u) << opened[0];
    EXPECT_TRUE(Written().empty());
}

TEST_F(Cli, WindowModeHandsTheArgumentsToTheFrontEnd) {
    // A copy of the program with a stand-in front end beside it.
    fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    // The copy sits in bin so that a varnel-gui beside it is found. The script exits with 7, so
    // the status shows it ran and that its exit status became the program's.
    fs::copy_file(VARNEL_CLI_PATH, bin / "varnel");
    FakeProgram(bin / "varnel-gui", dir_ / "gui-args", 7);
    Picture("a.jpg");
    std::vector<std::string> display = {"DISPLAY=:99"};

    Outcome run = Varnel({"a.jpg", "-Csv", "-mapion"}, display, (bin / "varnel").string());
    EXPECT_EQ(run.Status, 7);
    // With DISPLAY set, the arguments go to the front end unchanged, in their order, apart from
    // the absolute path that Varnel() gave the file.
    EXPECT_EQ(Lines(ReadBack(dir_ / "gui-args")),
              (std::vector<std::string>{(dir_ / "a.jpg").string(), "-Csv", "-mapion"}));
    fs::remove(dir_ / "gui-args");

    // An export that cannot be written is reported, and the window follows.
    fs::create_directory(dir_ / "a.txt");
    // Here only QT_QPA_PLATFORM is added, without DISPLAY, and the front end is still started. The
    // failed export is reported on stderr first, and the front end then gets the original
    // arguments.
    run = Varnel({"-csv", "a.jpg"}, {"QT_QPA_PLATFORM=offscreen"}, (bin / "varnel").string());
    EXPECT_EQ(run.Status, 7);
    EXPECT_NE(run.Err.find("a.txt"), std::string::npos) << run.Err;
    EXPECT_EQ(Lines(ReadBack(dir_ / "gui-args")), (std::vector<std::string>{"-csv", (dir_ / "a.jpg").string()}));

    // Without the front end the rows are printed instead.
    fs::remove(bin / "varnel-gui");
    // Once varnel-gui is gone, the program prints the rows itself despite DISPLAY and succeeds.
    run = Varnel({"a.jpg"}, display, (bin / "varnel").string());
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.rfind(std::string(15, ' ') + "ファイル名 : a.jpg\n", 0), 0u) << run.Out;
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

TEST_F(Cli, UrlIsDownloadedAnalysedAndExportedToTheCurrentFolder) {
    fs::path picture = Picture("served.jpg");
    std::string bytes = ReadBack(picture);
    test::HttpServer server(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // The URL starts with "http", so Varnel() passes it unprefixed.
    Outcome run = Varnel({"-csv", server.Url("/pics/photo.jpg?size=large")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Written(), (std::vector<std::string>{"photo.txt"}));
    std::string csv = ReadBack(dir_ / "photo.txt");
    // The export takes its name from the last path segment without the query, while the first line
    // keeps the query. The next row is expected to be "Exif","Exif".
    EXPECT_EQ(csv.rfind(CsvFirstLine("photo.jpg?size=large") + "\"Exif\",\"Exif\"\r\n", 0), 0u) << csv;
    EXPECT_NE(csv.find("Canon PowerShot"), std::string::npos);
    EXPECT_NE(server.LastRequest().find("GET /pics/photo.jpg?size=large "), std::string::npos);
    // The downloaded copy does not outlive the run.
    for (auto& e : fs::directory_iterator(dir_)) EXPECT_EQ(e.path().extension() == ".tmp", false) << e.path();
}

TEST_F(Cli, UrlWithoutANameExportsAsDownload) {
    fs::path picture = Picture("served.jpg");
    std::string bytes = ReadBack(picture);
    test::HttpServer server(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // "/../" ends in no file name, so the export falls back to download.txt.
    Outcome run = Varnel({"-text", server.Url("/../")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Written(), (std::vector<std::string>{"download.txt"}));
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

TEST_F(Cli, HelpAndVersionArePrintedOnStandardOutput) {
    Picture("a.jpg");
    struct Case {
        std::vector<std::string> args;
        std::string starts;
    } cases[] = {
        {{"--help"}, "Usage: varnel [-csv | -text | -mapion | -mapfan] FILE ...\n"},
        {{"--version"}, "varnel 3.50\n"},
        {{"-csv", "a.jpg", "--help"}, "Usage: varnel "},
        {{"--version", "--help"}, "varnel 3.50\n"},
    };
    for (const Case& c : cases) {
        // Even with DISPLAY set, help and version go to stdout with an empty stderr.
        Outcome run = Varnel(c.args, {"DISPLAY=:99"});
        EXPECT_EQ(run.Status, 0) << c.args[0];
        EXPECT_EQ(run.Out.rfind(c.starts, 0), 0u) << run.Out;
        EXPECT_EQ(run.Err, "");
        EXPECT_TRUE(Written().empty()) << "no file is analysed";
    }
    // A file of that name is given with its folder.
    Picture("--help");
    // "./--help" does not start with '-', so Varnel() makes it a path in the test folder, and the
    // program analyses the file instead of printing help.
    Outcome run = Varnel({"-text", "./--help"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Written(), std::vector<std::string>{"--help.txt"});
}

TEST_F(Cli, TheManualPageDocumentsEverySwitchOfTheUsage) {
    const std::string usage = Varnel({"--help"}).Out;
    const std::string manual = ReadBack(fs::path(VARNEL_SOURCE_DIR) / "data" / "varnel.1");
    ASSERT_FALSE(manual.empty());
    for (const char* option : {"-csv", "-CSV", "-text", "-TEXT", "-mapion", "-MAPION", "-mapfan", "-MAPFAN",
                               "--json", "--table", "--encoding", "-r", "-j", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
        std::string roff;  // the manual writes each '-' as "\-"
        // For example, "--help" becomes "\-\-help" before it is searched for in the roff source.
        for (const char* p = option; *p; ++p) roff += *p == '-' ? "\\-" : std::string(1, *p);
        EXPECT_NE(manual.find(roff), std::string::npos) << option;
    }
    EXPECT_NE(manual.find(".SH EXIT STATUS"), std::string::npos);
    EXPECT_NE(manual.find("Brasko/Varnel.conf"), std::string::npos);
}

TEST_F(Cli, TheRepositorySamplesShowTheirMetadata) {
    // The pictures the README's first command opens.
    for (const char* name : {"exif-gps.jpg", "rgb.tif"})
        fs::copy_file(fs::path(VARNEL_SOURCE_DIR) / "samples" / name, dir_ / name);
    Outcome run = Varnel({"exif-gps.jpg"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    for (const char* row : {"▼GPS情報\n", "緯度(N/S) : N\n", "▼メーカー独自情報\n", "所有者名 : Varnel\n",
                            "▼サムネイル情報\n", "メーカー名 : Canon\n"})
        EXPECT_NE(run.Out.find(row), std::string::npos) << row << run.Out;
    run = Varnel({"-csv", "rgb.tif"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The export is Shift-JIS, so it is converted to UTF-8 before the Japanese rows are searched
    // for.
    const std::string csv = Cp932ToUtf8(ReadBack(dir_ / "rgb.txt"));
    EXPECT_NE(csv.find("\"画素構成\",\"RGB\"\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\"▼サブ情報\"\r\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace varnel
