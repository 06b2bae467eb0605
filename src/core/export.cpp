/*
 * Builds the export file and clipboard layouts from the analysis rows, and writes bytes to disk by
 * replacing a file through a temporary sibling. Each layout makes one Lines builder, adds its
 * header line if it has one, then one line per row, and returns the text with Take. Section rows
 * contribute only their Name. WriteFileBytes resolves a symbolic link and checks the target. It
 * then writes into a fresh file created next to the target, copies the old permission bits and
 * renames the new file over the target; if any step fails, it unlinks the temporary file.
 */
#include "core/export.h"

#include "core/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/text.h"

namespace varnel {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// AddPadded counts this width in bytes, so a CP932 double-byte character counts twice; "Make" (4
// bytes) gets 21 spaces in front of it.
constexpr size_t kNameWidth = 25;

// One line built from pieces; a Name or Info is cut at its first NUL.
class Lines {
public:
    Lines& Add(std::string_view piece) {
        out_.append(piece);
        return *this;
    }
    Lines& AddText(std::string_view text) { return Add(BeforeNul(text)); }
    // The text right-aligned in 25 bytes ("%25s"); a longer text stays whole.
    Lines& AddPadded(std::string_view text) {
        std::string_view cut = BeforeNul(text);
        // A name of 25 bytes or more gets no padding, which pushes its " : " to the right of the
        // others.
        if (cut.size() < kNameWidth) out_.append(kNameWidth - cut.size(), ' ');
        return Add(cut);
    }
    // A CSV field: the text between double quotes, nothing escaped.
    Lines& AddQuoted(std::string_view text) { return Add("\"").AddText(text).Add("\""); }
    Lines& End() { return Add(kLineEnd); }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// Section rows carry no Info; every layout writes only their Name.
bool IsSection(const Row& row) { return row.Kind == kSection; }

const std::string& FileNameLabel() { return Sj("ファイル名"); }

// Calls `each` for every valid index of `selected`, in the order given.
template <typename Each>
void ForSelected(const std::vector<Row>& rows, const std::vector<int>& selected, Each each) {
    // Negative or too-large indexes are skipped silently; an index listed twice is written twice.
    for (int index : selected)
        if (index >= 0 && static_cast<size_t>(index) < rows.size()) each(rows[static_cast<size_t>(index)]);
}

}  // namespace

std::string BuildExport(const std::vector<Row>& rows, const std::string& fileName, ExportFormat format) {
    Lines lines;
    if (format == ExportFormat::Csv) {
        // The header pairs the label with the file name; after it, a section row is one quoted
        // field and any other row is two.
        lines.AddQuoted(FileNameLabel()).Add(",").AddQuoted(fileName).End();
        for (const Row& row : rows) {
            lines.AddQuoted(row.Name);
            if (!IsSection(row)) lines.Add(",").AddQuoted(row.Info);
            lines.End();
        }
    } else {
        // The file-name line is padded like the rows, so its " : " lines up with theirs whenever
        // the names fit in 25 bytes.
        lines.AddPadded(FileNameLabel()).Add(" : ").AddText(fileName).End();
        for (const Row& row : rows) {
            if (IsSection(row))
                lines.AddText(row.Name);
            else
                lines.AddPadded(row.Name).Add(" : ").AddText(row.Info);
            lines.End();
        }
    }
    return lines.Take();
}

std::string CopyAllText(const std::vector<Row>& rows, const std::string& fileName) {
    Lines lines;
    lines.Add(FileNameLabel()).Add(" : ").AddText(fileName).End();
    for (const Row& row : rows) {
        lines.AddText(row.Name);
        if (!IsSection(row)) lines.Add(" : ").AddText(row.Info);
        lines.End();
    }
    return lines.Take();
}

std::string CopySelectedText(const std::vector<Row>& rows, const std::vector<int>& selected) {
    Lines lines;
    ForSelected(rows, selected, [&](const Row& row) {
        lines.AddText(row.Name);
        if (!IsSection(row)) lines.Add(" : ").AddText(row.Info);
        lines.End();
    });
    return lines.Take();
}

std::string CopyAllNames(const std::vector<Row>& rows) {
    Lines lines;
    lines.Add(FileNameLabel()).End();
    for (const Row& row : rows) lines.AddText(row.Name).End();
    return lines.Take();
}

std::string CopyAllInfos(const std::vector<Row>& rows, const std::string& fileName) {
    Lines lines;
    // The header here is only the file name, without the label that CopyAllText writes.
    lines.AddText(fileName).End();
    for (const Row& row : rows) {
        // A section still ends a line, leaving it empty, so line k+1 always belongs to row k.
        if (!IsSection(row)) lines.AddText(row.Info);
        lines.End();
    }
    return lines.Take();
}

std::string CopySelectedHtml(const std::vector<Row>& rows, const std::vector<int>& selected) {
    Lines lines;
    lines.Add("<table>").End();
    ForSelected(rows, selected, [&](const Row& row) {
        if (IsSection(row))
            lines.Add("<tr><td colspan=2>").AddText(row.Name).Add("</td></tr>");
        else
            lines.Add("<tr><td>").AddText(row.Name).Add("</td><td>").AddText(row.Info).Add("</td></tr>");
        lines.End();
    });
    lines.Add("</table>").End();
    return lines.Take();
}

std::string ExportPathFor(const std::string& fileText) {
    std::string folder = FolderPart(fileText);
    std::string name = FileNamePart(fileText);
    // The dot is searched in the name part only, so "a.b/c" becomes "a.b/c.txt" and "x/photo.jpg"
    // becomes "x/photo.txt"; a name such as ".hidden" becomes just ".txt".
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return folder + name + ".txt";
}

namespace {

std::string Reason(const std::string& path, int error) { return path + ": " + std::strerror(error); }

bool WriteAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    // write may write fewer bytes than asked, so the loop continues from where it stopped. A
    // signal interruption retries; any other error returns false and leaves errno for the caller.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Creates a fresh temporary file beside `path`; -1 when none can be made.
int CreateSibling(const std::string& path, std::string& tempPath) {
    // The folder runs up to and including the last '/', and is empty when there is none. For
    // example, "/d/out.txt" gives temporary files such as "/d/.out.txt.<pid>-<n>.tmp".
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    std::string name = path.substr(folder.size());
    // Shared by every thread that writes exports.
    static std::atomic<unsigned> counter = 0;
    // O_EXCL makes each file new. A name clash (EEXIST) retries with the next counter value; any
    // other error returns at once with errno set; after 100 clashes EEXIST is reported.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error) {
    error.clear();
    if (path.empty()) {
        error = "empty file name";
        return false;
    }
    // A symbolic link is written through: the file it names is replaced.
    std::string target = path;
    struct stat link {};
    // Only a path that is itself a link is resolved; if realpath fails, as for a dangling link,
    // target stays the path, and the rename below replaces the link itself.
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    // An existing file keeps its permission bits; a read-only one is refused
    // rather than silently replaced.
    struct stat existing {};
    bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        error = Reason(path, EISDIR);
        return false;
    }
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        error = Reason(path, errno);
        return false;
    }
    std::string tempPath;
    // The temporary file sits in the target's own folder, so the final rename stays within one
    // file system.
    int fd = CreateSibling(target, tempPath);
    if (fd < 0) {
        error = Reason(path, errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    // errno is saved at once, before fchmod and close can overwrite it.
    int failure = ok ? 0 : errno;
    // The mask keeps the permission, setuid, setgid and sticky bits; a new file keeps the
    // 0666-minus-umask mode from open.
    if (ok && exists) ::fchmod(fd, existing.st_mode & 07777);
    // A close error counts only when nothing failed earlier, so the first failure's errno is the
    // one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    // rename swaps the complete new file in for the target in one step.
    if (ok && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        error = Reason(path, failure);
    }
    return ok;
}

}  // namespace varnel
