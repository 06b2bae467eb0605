// Batch runs of the command line (--json, --table, a folder after -csv or
// -text), run as their own process over folder trees built in a temp folder,
// with no display and a private settings folder.  The output is read back
// with a strict JSON parser and a strict CSV reader written here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

#include "core/escaped_text.h"
#include "core/text.h"
#include "support/bytes.h"
#include "support/child_process.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Outcome;
using test::ReadBack;

// ---- A strict JSON parser (RFC 8259): one value, nothing after it. ----

struct Json;
using JsonObject = std::vector<std::pair<std::string, Json>>;
using JsonArray = std::vector<Json>;
// A parsed JSON value. Arrays and objects are held through shared_ptr so the type can contain
// itself, and copying a Json shares the same container. Each accessor throws
// std::bad_variant_access when the value is of another kind. Objects keep their members in text
// order as a vector of pairs, so lookups are linear scans.
struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>> V;
    const std::string& Str() const { return std::get<std::string>(V); }
    double Num() const { return std::get<double>(V); }
    const JsonArray& Arr() const { return *std::get<std::shared_ptr<JsonArray>>(V); }
    const JsonObject& Obj() const { return *std::get<std::shared_ptr<JsonObject>>(V); }
    // Scans the members in order. Calling it on a non-object throws rather than returning false.
    bool Has(const std::string& key) const {
        for (const auto& [k, v] : Obj())
            if (k == key) return true;
        return false;
    }
    // Returns the first member with the key. The parser rejects repeated keys, so there is only
    // ever one. A missing key throws runtime_error naming it, so a test that reads an absent
    // member fails with that name.
    const Json& operator[](const std::string& key) const {
        for (const auto& [k, v] : Obj())
            if (k == key) return v;
        throw std::runtime_error("no member " + key);
    }
};

// Recursive-descent parser over a string_view, with i_ as the only cursor. The viewed text must
// outlive the parser. Every error goes through Fail, so a test sees the reason and the byte offset
// where parsing stopped.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : s_(text) {}
    // The whole text must be a single value plus trailing whitespace. For "1 2", Value reads 1,
    // Space stops at '2', and i_ is not at the end, so it fails with "text after the value at 2".
    Json Document() {
        Json v = Value();
        Space();
        if (i_ != s_.size()) Fail("text after the value");
        return v;
    }

private:
    // The offset is i_ at the moment of failure, which points at or just past the offending byte.
    [[noreturn]] void Fail(const std::string& what) {
        throw std::runtime_error(what + " at " + std::to_string(i_));
    }
    // Only the four whitespace bytes JSON allows are skipped. A form feed or non-breaking space
    // stays and fails later.
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    void Expect(char c) {
        Space();
        if (i_ >= s_.size() || s_[i_] != c) Fail(std::string("expected ") + c);
        ++i_;
    }
    // Skips whitespace but consumes nothing else, so callers decide whether to step past the
    // character.
    bool Peek(char c) {
        Space();
        return i_ < s_.size() && s_[i_] == c;
    }
    // Chooses the kind from the first non-space byte: object, array, string, literal word, then
    // number.
    Json Value() {
        Space();
        if (i_ >= s_.size()) Fail("end of text");
        char c = s_[i_];
        if (c == '{') {
            ++i_;
            auto object = std::make_shared<JsonObject>();
            // Peek on '}' lets "{}" skip the member loop and go straight to Expect('}').
            if (!Peek('}')) {
                // The loop condition consumes the comma. ++i_ is at least 1 here, so the && always
                // continues once a comma was seen. A trailing comma, as in {"a":1,}, makes String
                // fail with "expected a string".
                do {
                    Space();
                    std::string key = String();
                    // Each new key is compared with every earlier one, so a repeated key fails
                    // even when the values agree.
                    for (const auto& [k, v] : *object)
                        if (k == key) Fail("repeated key " + key);
                    Expect(':');
                    object->emplace_back(key, Value());
                } while (Peek(',') && ++i_);
            }
            Expect('}');
            return Json{object};
        }
        if (c == '[') {
            ++i_;
            auto array = std::make_shared<JsonArray>();
            if (!Peek(']')) {
                // For [1,], the comma leads Value to ']'. That is no literal and no digit, so it
                // fails with "bad value".
                do array->push_back(Value());
                while (Peek(',') && ++i_);
            }
            Expect(']');
            return Json{array};
        }
        if (c == '"') return Json{String()};
        // Literal words match as prefixes only. In "truex" the word is taken, and the leftover 'x'
        // fails later in Expect or Document.
        for (const auto& [word, value] : {std::pair{"true", Json{true}}, {"false", Json{false}}, {"null", Json{nullptr}}})
            if (s_.substr(i_, std::strlen(word)) == word) {
                i_ += std::strlen(word);
                return value;
            }
        // A number is an optional minus, then a required digit. A '0' may not be followed by
        // another digit, so "01" and "-01" fail and "0" or "-0.5" pass. The scan then takes the
        // run of digit, dot, exponent and sign characters and hands it to std::stod.
        size_t start = i_;
        if (s_[i_] == '-') ++i_;
        if (i_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[i_]))) Fail("bad value");
        if (s_[i_] == '0' && i_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_ + 1])))
            Fail("leading zero");
        while (i_ < s_.size() && std::strchr("0123456789.eE+-", s_[i_])) ++i_;
        return Json{std::stod(std::string(s_.substr(start, i_ - start)))};
    }
    // Precondition: i_ sits on the opening quote. The result is the decoded UTF-8 content, and i_
    // ends just past the closing quote.
    std::string String() {
        if (i_ >= s_.size() || s_[i_] != '"') Fail("expected a string");
        ++i_;
        std::string out;
        for (;;) {
            if (i_ >= s_.size()) Fail("unterminated string");
            auto c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                ++i_;
                return out;
            }
            // JSON requires bytes below 0x20 to be escaped, so a raw tab or newline inside a
            // string fails here.
            if (c < 0x20) Fail("raw control character");
            if (c == '\\') {
                if (++i_ >= s_.size()) Fail("bad escape");
                char e = s_[i_++];
                // std::strchr also finds the terminating NUL, so e == '\0' has to be excluded.
                // Otherwise the position is used as an index into the decoded characters. For
                // example, 'n' is at index 5 and maps to '\n'.
                const char* simple = std::strchr("\"\\/bfnrt", e);
                if (simple && e != '\0') {
                    out += "\"\\/\b\f\n\r\t"[simple - "\"\\/bfnrt"];
                } else if (e == 'u') {
                    if (i_ + 4 > s_.size()) Fail("bad \\u");
                    std::string hex(s_.substr(i_, 4));
                    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) Fail("bad \\u");
                    i_ += 4;
                    uint32_t cp = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
                    if (cp >= 0xD800 && cp < 0xE000) Fail("surrogate escape");
                    AppendUtf8(out, cp);
                } else {
                    Fail("bad escape");
                }
                continue;
            }
            // UTF-8, checked: no stray, overlong or surrogate sequences.
            size_t n = c < 0x80 ? 1 : c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
            // The whole sequence must fit in the text before its continuation bytes are checked
            // for the 10xxxxxx pattern.
            if (n == 0 || i_ + n > s_.size()) Fail("bad UTF-8");
            for (size_t k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(s_[i_ + k]) & 0xC0) != 0x80) Fail("bad UTF-8");
            auto second = static_cast<unsigned char>(n > 1 ? s_[i_ + 1] : 0);
            // Second-byte limits: after E0 it must be at least A0 (otherwise overlong), after ED
            // below A0 (otherwise a surrogate), after F0 at least 90 (overlong), and after F4
            // below 90 (beyond the Unicode range).
            if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) || (c == 0xF0 && second < 0x90) ||
                (c == 0xF4 && second >= 0x90))
                Fail("bad UTF-8");
            // Checked UTF-8 is copied unchanged, so multi-byte text arrives byte for byte as
            // written.
            out.append(s_.substr(i_, n));
            i_ += n;
        }
    }

    // A view only; JsonLines passes a line that lives for the whole Document call.
    std::string_view s_;
    size_t i_ = 0;
};

// Every line of JSON Lines output, parsed; a failure names the line.
std::vector<Json> JsonLines(const std::string& text) {
    // Output must end with a newline unless it is empty. Each line parses on its own. A failing
    // line records a test failure and a null placeholder, so line numbers and indices stay
    // aligned; reading a member of that placeholder then throws.
    std::vector<Json> lines;
    EXPECT_TRUE(text.empty() || text.back() == '\n');
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        try {
            lines.push_back(JsonParser(line).Document());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "line " << lines.size() + 1 << ": " << e.what() << "\n" << line;
            lines.push_back(Json{nullptr});
        }
    }
    return lines;
}

// ---- A strict CSV reader (RFC 4180 with CR LF line ends). ----

std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
    // Starts with one record holding one empty field. Characters always go into
    // records.back().back(), and commas and line ends open the next field or record. For the input
    // a,"b""c" followed by CR LF, the result is one record {"a", "b\"c"}.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    size_t i = 0;
    bool fieldStarted = false;
    while (i < text.size()) {
        char c = text[i];
        // fieldStarted records whether the current field already has content. A quote after
        // unquoted content is rejected, and after a closing quote only a comma, CR or the end may
        // follow.
        std::string& field = records.back().back();
        if (c == '"') {
            if (fieldStarted) throw std::runtime_error("quote inside an unquoted field");
            ++i;
            for (;;) {
                if (i >= text.size()) throw std::runtime_error("unterminated quoted field");
                if (text[i] == '"') {
                    // A doubled quote inside a quoted field stands for one quote. A lone quote
                    // closes the field. CR and LF inside quotes are kept as field text.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            fieldStarted = true;
            if (i < text.size() && text[i] != ',' && text[i] != '\r') throw std::runtime_error("text after a quote");
        } else if (c == ',') {
            records.back().emplace_back();
            fieldStarted = false;
            ++i;
        } else if (c == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n') throw std::runtime_error("CR without LF");
            i += 2;
            // A new record is opened only if text follows. The final CR LF therefore leaves no
            // empty trailing record.
            if (i < text.size()) records.emplace_back(1);
            fieldStarted = false;
        } else if (c == '\n') {
            throw std::runtime_error("LF without CR");
        } else {
            field += c;
            fieldStarted = true;
            ++i;
        }
    }
    // Empty text and text without a closing CR LF both fail. Every record must then have as many
    // fields as the header.
    if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") throw std::runtime_error("no final line end");
    for (const auto& record : records)
        if (record.size() != records.front().size()) throw std::runtime_error("ragged table");
    return records;
}

// ---- Running the program. ----

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // Parent folders are created first, so deep tree paths need no setup. An empty vector leaves
    // an empty file.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test runs in its own folder, named after the test and held under a folder named with the
// process id. Runs of different processes or tests therefore never share files.
class Batch : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("varnel-batch-" + std::to_string(::getpid())) / info->name();
        // Leftovers from an earlier failed run with the same pid and name are removed before the
        // test begins.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "config");
    }
    void TearDown() override {
        // Tests remove permissions from entries, so owner rights are added back recursively before
        // removal. Otherwise remove_all would stop at those entries. Every error is absorbed by
        // ec.
        if (HasFailure()) return;  // kept for a look
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dir_, fs::directory_options::skip_permission_denied, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
        fs::remove_all(dir_, ec);
        // Removing the shared parent only succeeds once it is empty, so it fails quietly while
        // other tests' folders remain.
        fs::remove(dir_.parent_path(), ec);  // once the last test is done
    }

    // An Exif JPEG whose maker and model are given.
    void Picture(const fs::path& path, const std::string& make, const std::string& model) {
        // Directory 0 gets two ASCII entries, 0x010F from make and 0x0110 from model. The TIFF
        // block is wrapped as the body of an 0xFFE1 segment in a JPEG.
        Bytes tiff(true);
        test::AppendTiffHeader(tiff);
        test::AppendDirectory(tiff, 0, {test::Ascii(0x010F, make), test::Ascii(0x0110, model)});
        WriteBytes(path, test::Jpeg({{0xFFE1, test::ExifBody(tiff)}}));
    }

    // Runs the program in the temp folder; with `terminal`, standard error is
    // a pseudo-terminal and what it shows is returned as Err.
    Outcome Varnel(const std::vector<std::string>& arguments, bool terminal = false) {
        // The environment is replaced entirely by the list below. HOME, XDG_CONFIG_HOME and TMPDIR
        // all point into the test folder, so no user settings or shared temp files are reached.
        // The working folder is dir_, so relative output names like t.csv land there.
        std::vector<std::string> args = {VARNEL_CLI_PATH};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env = {"HOME=" + dir_.string(), "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                        "PATH=/usr/bin:/bin", "TMPDIR=" + dir_.string(), "TERM=xterm"};
        return test::RunChild({args, env, dir_, dir_ / "run.out", dir_ / "run.err", terminal});
    }

    fs::path dir_;
};

// The rows of one JSON object in the CSV export layout (UTF-8): what the
// per-file export of the same file holds.
std::string ExportLayoutOf(const Json& file) {
    // Builds the expected layout: a first line with the file name after the last '/', then a
    // heading line per named section, then one line per row. Fields are quoted as they stand, with
    // no doubling of inner quotes. A section with an empty name gives no heading line.
    std::string path = file["path"].Str();
    std::string out = "\"ファイル名\",\"" + path.substr(path.find_last_of('/') + 1) + "\"\r\n";
    for (const Json& section : file["sections"].Arr()) {
        if (!section["section"].Str().empty()) out += "\"" + section["section"].Str() + "\"\r\n";
        for (const Json& row : section["rows"].Arr())
            out += "\"" + row["name"].Str() + "\",\"" + row["text"].Str() + "\"\r\n";
    }
    return out;
}

// Throws if any line is not an object or has no string path, including JsonLines' null
// placeholders.
std::vector<std::string> PathsOf(const std::vector<Json>& lines) {
    std::vector<std::string> paths;
    for (const Json& line : lines) paths.push_back(line["path"].Str());
    return paths;
}

// The tree mixes readable pictures, broken and empty files, an unknown kind, a name that is not
// UTF-8, symlinks that loop, leave the tree or dangle, and unreadable entries.
TEST_F(Batch, AFolderTreeGivesOneObjectPerFileInWalkOrder) {
    fs::path root = dir_ / "tree";
    Picture(root / "b.jpg", "Canon", "Canon \"Power\\Shot\"\x01!");  // quote, backslash, control character
    Picture(root / "a" / "one.jpg", "NIKON", "D70");
    Picture(root / "a" / "deeper" / "two.JPG", "FUJIFILM", "X");
    Picture(dir_ / "outside" / "away.jpg", "Ricoh", "GR");
    // The segment length claims 0x4000 bytes, but only the four bytes "Exif" follow.
    WriteBytes(root / "a" / "cut.jpg", {0xFF, 0xD8, 0xFF, 0xE1, 0x40, 0x00, 'E', 'x', 'i', 'f'});  // hostile
    WriteBytes(root / "a" / "empty.tif", {});
    WriteBytes(root / "notes.txt", {'h', 'i'});              // not a kind the analysis knows
    Picture(root / "\xFF\xFEodd.jpg", "Casio", "QV");      // a name that is not UTF-8
    // The link points from a back to the root, so following it would walk the tree again without
    // end.
    fs::create_directory_symlink("..", root / "a" / "loop");  // back up the tree
    fs::create_directory_symlink(dir_ / "outside", root / "out");  // out of the tree
    fs::create_symlink("gone.jpg", root / "dangling.jpg");
    fs::create_directories(root / "closed");
    Picture(root / "closed" / "hidden.jpg", "Sony", "A");
    Picture(root / "locked.jpg", "Pentax", "K");
    // With no permissions, an unprivileged run can neither list closed nor read locked.jpg. Root
    // ignores this, hence the privileged branches below.
    fs::permissions(root / "closed", fs::perms::none);
    fs::permissions(root / "locked.jpg", fs::perms::none);
    bool privileged = ::geteuid() == 0;  // reads what the permissions forbid

    std::string r = root.string();
    // -r walks folders, the missing file comes after the folder, and -j 3 asks for three workers.
    Outcome run = Varnel({"--json", "-r", r, (dir_ / "missing.jpg").string(), "-j", "3"});
    std::vector<Json> lines = JsonLines(run.Out);
    // By name at every level (bytes compared): the loop and the link out
    // are not followed, the dangling link and the text file not taken.
    std::vector<std::string> expected = {r + "/a/cut.jpg",  r + "/a/deeper/two.JPG",
                                         r + "/a/empty.tif", r + "/a/one.jpg",
                                         r + "/b.jpg",       privileged ? r + "/closed/hidden.jpg" : r + "/closed",
                                         r + "/locked.jpg",  r + "/\xEF\xBF\xBD\xEF\xBF\xBD" "odd.jpg",
                                         (dir_ / "missing.jpg").string()};
    // Order is by name bytes at each level, and a folder's files sit at the folder name's
    // position. For example, deeper/two.JPG falls between cut.jpg and empty.tif, and the 0xFF-led
    // name sorts last in the root. The two invalid bytes of the odd name each become the same
    // three-byte sequence in the path.
    EXPECT_EQ(PathsOf(lines), expected) << "a name that is not UTF-8 has its bytes replaced";
    EXPECT_EQ(run.Status, 1) << "the missing file (and the closed entries) were not read";
    EXPECT_NE(run.Err.find("errors"), std::string::npos) << run.Err;

    // Errors are objects with a reason; the rest carry their rows.
    for (const Json& line : lines) {
        const std::string& path = line["path"].Str();
        // Unprivileged, the closed folder itself is reported as one entry with an error, and
        // locked.jpg also has an error.
        bool unreadable = path.ends_with("missing.jpg") || (!privileged && (path.ends_with("/closed") || path.ends_with("locked.jpg")));
        EXPECT_EQ(line.Has("error"), unreadable) << path;
        if (unreadable) {
            EXPECT_FALSE(line["error"].Str().empty());
            continue;
        }
        EXPECT_TRUE(line.Has("sections")) << path;
        // The reported path of the odd file no longer names the bytes on disk, so file_size on it
        // would fail.
        if (path.find("odd") == std::string::npos) {
            EXPECT_EQ(line["size"].Num(), static_cast<double>(fs::file_size(path))) << path;
        }
    }
    // Asserted before indexing, since lines[4] is b.jpg only in the full expected order.
    ASSERT_EQ(lines.size(), expected.size());
    const Json& b = lines[4];
    ASSERT_EQ(b["path"].Str(), r + "/b.jpg");
    EXPECT_EQ(b["format"].Str(), "jpeg");
    bool modelSeen = false;
    for (const Json& section : b["sections"].Arr())
        for (const Json& row : section["rows"].Arr())
            if (row.Has("key") && row["key"].Num() == 0x0110) {
                EXPECT_EQ(row["text"].Str(), "Canon \"Power\\Shot\"\x01!");
                EXPECT_EQ(row["kind"].Num(), 0);
                modelSeen = true;
            }
    EXPECT_TRUE(modelSeen) << run.Out;

    // The same bytes whatever the number of threads; without -r only the
    // folder's own files.
    EXPECT_EQ(Varnel({"--json", "-r", "-j1", r, (dir_ / "missing.jpg").string()}).Out, run.Out);
    // Without -r no folder is entered, not even to report the closed one, so only the root's
    // readable-kind files remain. expected[7] is the odd file's replaced path.
    std::vector<Json> flat = JsonLines(Varnel({"--json", r}).Out);
    std::vector<std::string> flatPaths = PathsOf(flat);
    EXPECT_EQ(flatPaths, (std::vector<std::string>{r + "/b.jpg", r + "/locked.jpg", expected[7]}));

    // Every object's rows are those of the file's own export (-csv given the
    // folder writes one export beside each file).
    Outcome exports = Varnel({"-r", "-csv", r});
    EXPECT_EQ(exports.Status, privileged ? 0 : 1) << exports.Err;
    for (const Json& line : lines) {
        if (line.Has("error") || line["path"].Str().find("odd") != std::string::npos) continue;
        fs::path path = line["path"].Str();
        std::string exported = ReadBack(path.replace_extension(".txt"));
        // RowTextToUtf8 turns the export's bytes into UTF-8 before they are compared with the
        // layout built from the JSON object.
        EXPECT_EQ(RowTextToUtf8(exported), ExportLayoutOf(line)) << path;
    }
}

// c.dcm is empty but of another kind, so its row adds columns that the JPEG rows leave empty.
TEST_F(Batch, TheTableHasALinePerFileAndAColumnPerName) {
    fs::path root = dir_ / "tree";
    Picture(root / "a.jpg", "Canon", "Canon EOS");
    Picture(root / "sub" / "b.jpg", Sj("ＮＩＫＯＮ"), "D\"70\"");  // full-width letters, quotes
    WriteBytes(root / "sub" / "c.dcm", {});                      // another kind: other columns

    Outcome run = Varnel({"--table", (dir_ / "table.csv").string(), "-r", root.string()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::string text = ReadBack(dir_ / "table.csv");
    // The UTF-8 table starts with the three-byte mark, which is stripped before strict parsing.
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    auto table = ReadCsv(text.substr(3));
    // One header record plus one per file.
    ASSERT_EQ(table.size(), 4u);
    std::map<std::string, size_t> column;
    // Each header name must be unique, or cells could not be found by name.
    for (size_t i = 0; i < table[0].size(); ++i) EXPECT_TRUE(column.emplace(table[0][i], i).second) << table[0][i];
    for (const char* fixed : {"path", "format", "size", "error", "メーカー名", "機種", "エラー"})
        EXPECT_EQ(column.count(fixed), 1u) << fixed;
    EXPECT_EQ(table[1][column["path"]], (root / "a.jpg").string());
    EXPECT_EQ(table[2][column["path"]], (root / "sub" / "b.jpg").string());
    EXPECT_EQ(table[3][column["path"]], (root / "sub" / "c.dcm").string());
    EXPECT_EQ(table[1][column["機種"]], "Canon EOS");
    EXPECT_EQ(table[2][column["メーカー名"]], "ＮＩＫＯＮ");
    // The doubled quotes written in the CSV come back as single quotes after ReadCsv.
    EXPECT_EQ(table[2][column["機種"]], "D\"70\"");
    EXPECT_EQ(table[3][column["機種"]], "");
    EXPECT_EQ(table[3][column["format"]], "dcm");

    // In Shift-JIS: the same table, byte for byte once converted, no BOM.
    Outcome sjis = Varnel({"--table", (dir_ / "sjis.csv").string(), "--encoding", "shift-jis", "-r", root.string()});
    EXPECT_EQ(sjis.Status, 0);
    std::string bytes = ReadBack(dir_ / "sjis.csv");
    EXPECT_NE(bytes.find(Sj("ＮＩＫＯＮ")), std::string::npos);
    EXPECT_EQ(RowTextToUtf8(bytes), text.substr(3));
}

// Thirty files give the progress bar time to redraw.
TEST_F(Batch, TheProgressBarIsDrawnOnATerminalOnly) {
    for (int i = 0; i < 30; ++i) Picture(dir_ / "pics" / ("p" + std::to_string(i) + ".jpg"), "Canon", "EOS");
    // Standard error is a pseudo-terminal here, so carriage-return redraws, the count and a rate
    // must appear, followed by the summary.
    Outcome terminal = Varnel({"--json", (dir_ / "pics").string()}, true);
    EXPECT_EQ(terminal.Status, 0);
    EXPECT_NE(terminal.Err.find("\r["), std::string::npos) << terminal.Err;
    EXPECT_NE(terminal.Err.find("30/30 files"), std::string::npos) << terminal.Err;
    EXPECT_NE(terminal.Err.find("files/s"), std::string::npos) << terminal.Err;
    EXPECT_NE(terminal.Err.find("varnel: 30 files, 0 errors,"), std::string::npos) << terminal.Err;
    EXPECT_EQ(JsonLines(terminal.Out).size(), 30u);

    Outcome piped = Varnel({"--json", (dir_ / "pics").string()});
    // When piped, standard error holds no carriage return at all and starts with the summary line,
    // and standard output is unchanged.
    EXPECT_EQ(piped.Err.find('\r'), std::string::npos) << piped.Err;
    EXPECT_TRUE(piped.Err.starts_with("varnel: 30 files, 0 errors,")) << piped.Err;
    EXPECT_EQ(piped.Out, terminal.Out);
}

TEST_F(Batch, BadUsageEndsWithStatusTwoAndNothingRead) {
    Picture(dir_ / "p.jpg", "Canon", "EOS");
    std::string p = (dir_ / "p.jpg").string();
    // Each case pairs arguments with a phrase its error message must contain. Arguments[0] is
    // printed to tell the cases apart.
    struct Case {
        std::vector<std::string> Arguments;
        const char* Says;
    };
    const Case cases[] = {
        {{"--json"}, "no file"},
        {{"--json", "--table", "t.csv", p}, "exclude"},
        {{"--table"}, "needs an output file"},
        {{"--json", "-j", "0", p}, "-j needs"},
        {{"--json", "-jx", p}, "-j needs"},
        {{"--json", "-j"}, "-j needs"},
        {{"--json", "--bogus", p}, "unknown switch --bogus"},
        {{"--table", "t.csv", "--encoding", "latin1", p}, "unknown encoding"},
    };
    // Usage errors give status 2, write nothing to standard output, and read no input.
    for (const Case& c : cases) {
        Outcome run = Varnel(c.Arguments);
        EXPECT_EQ(run.Status, 2) << c.Arguments[0] << " " << c.Says;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    // t.csv is relative, so it would have appeared in dir_ had a rejected run created it.
    EXPECT_FALSE(fs::exists(dir_ / "t.csv"));
    // A table path whose folder does not exist is a run failure, status 1, rather than a usage
    // error.
    Outcome unwritable = Varnel({"--table", (dir_ / "no" / "such" / "t.csv").string(), p});
    EXPECT_EQ(unwritable.Status, 1);
    EXPECT_NE(unwritable.Err.find("cannot write"), std::string::npos);
    // "--" ends the switches, so the following path is read as a file.
    Outcome fine = Varnel({"--json", "--", p});
    EXPECT_EQ(fine.Status, 0);
    EXPECT_EQ(JsonLines(fine.Out).size(), 1u);
}

// The sample corpus, copied into a tree: every file read, the table and the
// JSON agree with each other and with each file's own export.
TEST_F(Batch, TheSampleCorpusAgreesWithThePerFileExports) {
    // An empty corpus path means no corpus is present, and the test is skipped rather than failed.
    std::string corpus = test::CorpusDir();
    if (corpus.empty()) GTEST_SKIP() << "sample corpus absent";
    fs::path root = dir_ / "corpus";
    // Every regular file is copied twice, to the root and to Again, so the JSON line count is
    // even.
    fs::create_directories(root / "Again");
    for (const auto& e : fs::directory_iterator(corpus)) {
        if (!e.is_regular_file()) continue;
        fs::copy_file(e.path(), root / e.path().filename());
        fs::copy_file(e.path(), root / "Again" / e.path().filename());
    }
    Outcome json = Varnel({"--json", "-r", root.string()});
    EXPECT_EQ(json.Status, 0) << json.Err;
    std::vector<Json> lines = JsonLines(json.Out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.size() % 2, 0u);
    // The first object must come from the Again folder's copies.
    EXPECT_TRUE(lines.front()["path"].Str().starts_with((root / "Again").string()));

    // "-" sends the table to standard output. Its first three bytes, the mark, are skipped before
    // parsing.
    Outcome table = Varnel({"--table", "-", "-r", root.string()});
    EXPECT_EQ(table.Status, 0);
    auto records = ReadCsv(table.Out.substr(3));
    ASSERT_EQ(records.size(), lines.size() + 1);

    // -text and -csv both write the .txt beside each file, so the later -csv run leaves the CSV
    // layout.
    Outcome exports = Varnel({"-text", "-r", root.string()});  // beside each file
    EXPECT_EQ(exports.Status, 0);
    exports = Varnel({"-csv", "-r", root.string()});  // the CSV layout replaces it
    EXPECT_EQ(exports.Status, 0);
    std::map<std::string, size_t> column;
    for (size_t i = 0; i < records[0].size(); ++i) column.emplace(records[0][i], i);
    // Counts files per folder and stem. Files that differ only by extension write the same .txt,
    // so only stems counted once are compared.
    std::map<fs::path, int> stems;
    for (const Json& line : lines) ++stems[fs::path(line["path"].Str()).parent_path() / fs::path(line["path"].Str()).stem()];
    for (size_t i = 0; i < lines.size(); ++i) {
        fs::path path = lines[i]["path"].Str();
        EXPECT_EQ(records[i + 1][column["path"]], path.string());
        // Files that share a name but for the extension share their export.
        if (stems[path.parent_path() / path.stem()] == 1) {
            std::string exported = ReadBack(fs::path(path).replace_extension(".txt"));
            EXPECT_EQ(RowTextToUtf8(exported), ExportLayoutOf(lines[i])) << path;
        }
        // Each item's text is in its column (a repeated name numbered).
        std::map<std::string, int> seen;
        for (const Json& section : lines[i]["sections"].Arr()) {
            // A section carrying its own text has that text in the column named after the section.
            if (section.Has("text")) {
                std::string name = section["section"].Str();
                int n = ++seen[name];
                EXPECT_EQ(records[i + 1][column[n == 1 ? name : name + " (" + std::to_string(n) + ")"]],
                          section["text"].Str());
            }
            for (const Json& row : section["rows"].Arr()) {
                std::string name = row["name"].Str();
                int n = ++seen[name];
                std::string key = n == 1 ? name : name + " (" + std::to_string(n) + ")";
                ASSERT_EQ(column.count(key), 1u) << key;
                EXPECT_EQ(records[i + 1][column[key]], row["text"].Str()) << path << " " << key;
            }
        }
    }
}

}  // namespace
}  // namespace varnel
