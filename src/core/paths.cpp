/*
 * Splits path or URL text at its last '/' or '\\', whichever comes later. FileNamePart and
 * FolderPart use the same split, so joining their results gives the original text back.
 * LowerExtension takes the extension from the name part only and lower-cases it byte by byte.
 */
#include <algorithm>
#include <cctype>

#include "core/paths.h"

namespace varnel {

namespace {
size_t LastSeparator(const std::string& text) {
    size_t slash = text.find_last_of('/');
    size_t backslash = text.find_last_of('\\');
    if (slash == std::string::npos) return backslash;
    if (backslash == std::string::npos) return slash;
    // "a\\b/c" splits after the '/', and "a/b\\c" after the '\\'.
    return std::max(slash, backslash);
}
}  // namespace

std::string FileNamePart(const std::string& text) {
    size_t sep = LastSeparator(text);
    return sep == std::string::npos ? text : text.substr(sep + 1);
}

std::string FolderPart(const std::string& text) {
    size_t sep = LastSeparator(text);
    return sep == std::string::npos ? std::string() : text.substr(0, sep + 1);
}

std::string LowerExtension(const std::string& text) {
    std::string name = FileNamePart(text);
    size_t dot = name.find_last_of('.');
    // Returns "" for "dir.d/file"; "c.tar.GZ" gives ".gz".
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace varnel
