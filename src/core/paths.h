// Parts of a path or URL.
#pragma once

#include <string>

namespace varnel {

// The file-name part of a path or URL ("a/b/c.jpg" -> "c.jpg").
std::string FileNamePart(const std::string& text);
// The folder part, with its trailing separator ("a/b/c.jpg" -> "a/b/").
std::string FolderPart(const std::string& text);
// The lower-cased extension with its dot (".jpg"), or empty.
std::string LowerExtension(const std::string& text);

}  // namespace varnel
