// One analysed file as one line of JSON (UTF-8), for programs that read
// many files at once.
#pragma once

#include <string>
#include <string_view>

#include "analysis/analysis.h"

namespace varnel::cli {

// Appends `text` as a JSON string: quoted, with quotes, backslashes and
// control characters escaped; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

// {"path":…,"format":…,"size":…,"sections":[{"section":…,"rows":[{"name":…,
// "text":…,"kind":…,"key":…},…]},…]} and a line end.  Rows before the first
// section row sit in a section named "".  A file that could not be opened
// gives {"path":…,"error":…} instead.  Texts are converted from CP932 and
// cut at their first NUL, as the exports cut them.
std::string JsonLine(const std::string& path, const AnalysisResult& result);

// {"path":…,"error":…} and a line end: an entry a folder walk could not read.
std::string JsonErrorLine(const std::string& path, const std::string& error);

}  // namespace varnel::cli
