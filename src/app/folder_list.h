// The list of sibling pictures that the previous and next commands step
// through.  Plain C++ over std::filesystem; no window code.
#pragma once

#include <string>
#include <vector>

namespace varnel::app {

struct FolderNavigation {
    std::string FolderPath;          // with its trailing separator, or empty
    std::vector<std::string> List;   // entry 0 is "", then the sorted names
    int Index = -1;                  // position of the current file; -1 = not listed
};

// True for the extensions the folder list takes (".jpg", ".nef", ...), in
// any case; with `extended`, also those of the extended information
// (".png", ".rw2", ".xmp", ...).
bool IsListedExtension(const std::string& name, bool extended = false);
// Case-insensitive ordering of two names as the desktop lists them: ASCII
// letters folded; punctuation before digits before letters before other
// bytes.
int CompareNames(const std::string& a, const std::string& b);
// The names of the listed files in `folderPath` (hidden files and folders
// left out), with the empty entry first, sorted.  A folder that cannot be
// read gives only the empty entry.
std::vector<std::string> ListFolder(const std::string& folderPath, bool extended = false);
// Rebuilds the navigation for the file named by `fileText`.
FolderNavigation BuildNavigation(const std::string& fileText, bool extended = false);
// "3/12", or "--/--" when the file is not listed.
std::string PositionLabel(const FolderNavigation& nav);
// The index the previous and next commands move to; -1 when the command
// does nothing (file not listed, or nothing to step to).
int PreviousIndex(const FolderNavigation& nav);
int NextIndex(const FolderNavigation& nav);

}  // namespace varnel::app
