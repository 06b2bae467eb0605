/*
 * Lists the picture files of a folder so they can be stepped through. ListFolder keeps names whose
 * extension is in the listed table, or also in the extended table, and skips names starting with a
 * dot and anything that is not a regular file. It sorts them with CompareNames and puts an empty
 * entry first. BuildNavigation then finds the current file's index in that list, which
 * PositionLabel, PreviousIndex and NextIndex read.
 */
#include "app/folder_list.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "analysis/analysis.h"

namespace varnel::app {

namespace {

constexpr std::array<const char*, 15> kListedExtensions = {
    ".jpg", ".jpeg", ".tif", ".crw", ".mrw", ".raf", ".mov", ".pef",
    ".psd", ".avi", ".srf", ".cr2", ".erf", ".dng", ".nef"};
// Listed too when the extended information is shown: the pictures and raw
// files its routes read, and XMP sidecars.
constexpr std::array<const char*, 27> kExtendedExtensions = {
    ".png", ".webp", ".jxl", ".arw", ".sr2", ".srw", ".nrw", ".rw2", ".rwl",
    ".3fr", ".iiq",  ".mos", ".mef", ".kdc", ".fff", ".raw", ".orf", ".xmp",
    ".heic", ".heif", ".hif", ".avif", ".cr3", ".mp4", ".m4v", ".3gp", ".3g2"};

// A folder holding more entries than this is listed only this far.
constexpr size_t kMaxEntries = 100000;

unsigned char Fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The order of a byte as the desktop sorts names: spaces, punctuation and
// symbols first, then digits, then letters (case folded), then everything
// beyond ASCII; within a class by value.
int SortKey(unsigned char c) {
    const unsigned char f = Fold(c);
    int group = 0;
    if (f >= 0x80)
        group = 3;
    else if (f >= 'a' && f <= 'z')
        group = 2;
    else if (f >= '0' && f <= '9')
        group = 1;
    // Groups are 256 apart, so the class decides first: "_" gives 95, "9" gives 313, and both "B"
    // and "b" give 610.
    return group * 256 + f;
}

}  // namespace

bool IsListedExtension(const std::string& name, bool extended) {
    const std::string ext = LowerExtension(name);
    if (extended && std::find(kExtendedExtensions.begin(), kExtendedExtensions.end(), ext) != kExtendedExtensions.end())
        return true;
    return std::find(kListedExtensions.begin(), kListedExtensions.end(), ext) != kListedExtensions.end();
}

int CompareNames(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = SortKey(static_cast<unsigned char>(a[i]));
        const int cb = SortKey(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // When the common part is equal, the shorter name comes first, so "a.jpg" precedes
    // "a.jpg.xmp".
    return a.size() < b.size() ? -1 : 1;
}

std::vector<std::string> ListFolder(const std::string& folderPath, bool extended) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path folder = folderPath.empty() ? fs::path(".") : fs::path(folderPath);
    fs::directory_iterator it(folder, ec), end;
    // An iteration error ends the listing and keeps the names already gathered.
    for (; !ec && it != end && names.size() < kMaxEntries; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;  // hidden
        if (!IsListedExtension(name, extended)) continue;
        std::error_code typeError;
        // Symbolic links to regular files pass this test.
        if (!it->is_regular_file(typeError) || typeError) continue;
        names.push_back(name);
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareNames(a, b);
        // Names equal but for case are ordered by raw bytes, so "A.jpg" precedes "a.jpg" and the
        // order does not depend on the folder's.
        return c != 0 ? c < 0 : a < b;
    });
    // With the empty entry at index 0, files are numbered from 1 and the last index equals the
    // file count.
    names.insert(names.begin(), std::string());
    return names;
}

FolderNavigation BuildNavigation(const std::string& fileText, bool extended) {
    FolderNavigation nav;
    nav.FolderPath = FolderPart(fileText);
    nav.List = ListFolder(nav.FolderPath, extended);
    const std::string name = FileNamePart(fileText);
    for (size_t i = 0; i < nav.List.size(); ++i) {
        // Takes the first match without regard to case; an empty name matches entry 0 and gives
        // index 0.
        if (CompareNames(nav.List[i], name) == 0) {
            nav.Index = static_cast<int>(i);
            break;
        }
    }
    return nav;
}

std::string PositionLabel(const FolderNavigation& nav) {
    if (nav.Index < 0) return "--/--";
    return std::to_string(nav.Index) + "/" + std::to_string(static_cast<int>(nav.List.size()) - 1);
}

int PreviousIndex(const FolderNavigation& nav) {
    // With only the empty entry there is nothing to step to.
    if (nav.Index < 0 || nav.List.size() < 2) return -1;
    // From index 0 or 1 this gives 1, so the empty entry is never stepped to.
    return std::max(nav.Index - 1, 1);
}

int NextIndex(const FolderNavigation& nav) {
    if (nav.Index < 0 || nav.List.size() < 2) return -1;
    // At the last file it stays there.
    return std::min(nav.Index + 1, static_cast<int>(nav.List.size()) - 1);
}

}  // namespace varnel::app
