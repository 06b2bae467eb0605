// The command line: switches that pick what happens after a file's analysis.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/export.h"

namespace varnel::cli {

enum class Mode { None, Csv, Text, Map };

// The export layout of the export modes (Csv and Text).
ExportFormat LayoutOf(Mode mode);

// The mode a switch selects, or nothing when the argument is a file name.
// Switches are compared case-sensitively: only all-lower or all-upper forms.
std::optional<Mode> SwitchMode(const std::string& argument);

struct Step {
    std::string File;  // a path (or a URL, which the analysis reports)
    Mode Pending = Mode::None;
    bool Recursive = false;  // "-r" came before it: a folder's sub-folders count too
};

// The file arguments with the mode pending at each, in order; "-r" is a
// switch that holds for every later file.  The list ends
// at the first file whose mode ends the program; a switch with no file after
// it has no effect, and an empty argument is no file.
std::vector<Step> PlanArguments(const std::vector<std::string>& arguments);

}  // namespace varnel::cli
