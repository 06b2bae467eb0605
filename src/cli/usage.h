// The two informational switches every command-line tool answers: --help
// prints the usage and --version the version, both on standard output.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varnel::cli {

// "varnel 3.50\n".
std::string VersionText();
// The usage, as in the manual page varnel(1).
std::string UsageText();

// The text to print when an argument is exactly "--help" or "--version" (the
// first of them decides); nothing otherwise.  A file of either name is given
// as "./--help".
std::optional<std::string> InformationText(const std::vector<std::string>& arguments);

}  // namespace varnel::cli
