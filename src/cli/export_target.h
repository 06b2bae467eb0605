// Where a command-line export goes.
#pragma once

#include <string>

namespace varnel::cli {

// The export file for a file argument: beside a local file with its
// extension replaced by ".txt"; for a URL, its last path segment in the
// current folder (a name from the web never chooses another folder).
std::string ExportPathForArgument(const std::string& argument);

}  // namespace varnel::cli
