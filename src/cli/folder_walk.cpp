/*
 * Expands batch arguments into the entries to analyse. A Walk handles each argument in turn: a
 * folder's names are read, sorted and passed to Entry, which recurses into sub-folders when
 * recursive and hands on regular files of known kinds. Failures go to the same callback as files,
 * carrying a reason text. The resolved root and the set of visited device and inode pairs are
 * reset for each argument, so links are judged against that argument's own tree and each of its
 * folders is read at most once.
 */
#include "cli/folder_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <system_error>
#include <utility>

#include "analysis/analysis.h"

namespace varnel::cli {

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

std::string Join(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The resolved path, or empty.
std::string RealPath(const std::string& path) {
    std::string resolved;
    // With a null buffer realpath allocates the result, so it must be freed here.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        resolved = real;
        std::free(real);
    }
    return resolved;
}

class Walk {
public:
    Walk(bool recursive, bool extended, const std::function<void(WalkEntry)>& each)
        : recursive_(recursive), extended_(extended), each_(each) {}

    void Argument(const std::string& argument) {
        struct stat st {};
        // A missing argument or one that is not a folder goes on with no error text, even when
        // stat failed.
        if (::stat(argument.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            each_({argument, {}});  // the analysis reports what is wrong with it
            return;
        }
        // root_ stays empty when the argument cannot be resolved, and InsideRoot then rejects
        // every link met in it.
        root_ = RealPath(argument);
        visited_.clear();
        // The argument itself counts as visited, so a link inside it back to the top is not walked
        // a second time.
        visited_.insert({st.st_dev, st.st_ino});
        Folder(argument);
    }

private:
    bool InsideRoot(const std::string& path) const {
        std::string real = RealPath(path);
        if (real.empty() || root_.empty()) return false;
        // A plain prefix test is not enough: the next character must be a separator, so root
        // "/a/b" does not contain "/a/bc".
        return real == root_ || (real.size() > root_.size() && real.compare(0, root_.size(), root_) == 0 &&
                                 (root_.back() == '/' || real[root_.size()] == '/'));
    }

    void Folder(const std::string& folder) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) {
            each_({folder, Reason(errno)});
            return;
        }
        std::vector<std::string> names;
        // readdir returns null both at the end and on an error; only errno, cleared first, tells
        // the two apart.
        errno = 0;
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(std::move(name));
        }
        int readError = errno;
        ::closedir(dir);
        if (readError != 0) each_({folder, Reason(readError)});
        // Byte-wise sorting makes the order the same whatever order readdir gives.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) Entry(Join(folder, name));
    }

    void Entry(const std::string& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            each_({path, Reason(errno)});  // gone since the folder was read, for one
            return;
        }
        if (S_ISLNK(st.st_mode)) {
            // After this stat, st describes the link's target; dangling links and links leading
            // out of the tree are dropped without a message.
            if (::stat(path.c_str(), &st) != 0 || !InsideRoot(path)) return;  // dangling, or leads out
        }
        if (S_ISDIR(st.st_mode)) {
            // Without recursive a sub-folder is skipped; with it, a folder already visited fails
            // the insert, which stops loops through links.
            if (recursive_ && visited_.insert({st.st_dev, st.st_ino}).second) Folder(path);
            return;
        }
        if (S_ISREG(st.st_mode) && IsKnownFileKind(path, extended_)) each_({path, {}});
    }

    bool recursive_;
    bool extended_;
    // Only a reference is held, so a Walk must not outlive the callback; WalkArguments keeps it on
    // its own stack.
    const std::function<void(WalkEntry)>& each_;
    std::string root_;
    std::set<std::pair<dev_t, ino_t>> visited_;
};

}  // namespace

void WalkArguments(const std::vector<std::string>& arguments, bool recursive, bool extended,
                   const std::function<void(WalkEntry)>& each) {
    Walk walk(recursive, extended, each);
    for (const std::string& argument : arguments) walk.Argument(argument);
}

}  // namespace varnel::cli
