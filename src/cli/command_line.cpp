/*
 * Turns the command-line arguments into a plan of paths to open. Each path carries the most recent
 * mode switch and whether -r came before it. Once a path has a mode, the plan ends with that path.
 */
#include "cli/command_line.h"

#include <string_view>

namespace varnel::cli {

namespace {

struct SwitchSpelling {
    std::string_view Text;
    Mode Selects;
};

// Only the all-lower-case and all-upper-case spellings are matched. The two map switches select
// the same mode.
constexpr SwitchSpelling kSwitches[] = {
    {"-csv", Mode::Csv},     {"-CSV", Mode::Csv},       {"-text", Mode::Text},     {"-TEXT", Mode::Text},
    {"-mapion", Mode::Map},  {"-MAPION", Mode::Map},    {"-mapfan", Mode::Map},    {"-MAPFAN", Mode::Map},
};

}  // namespace

std::optional<Mode> SwitchMode(const std::string& argument) {
    for (const SwitchSpelling& s : kSwitches)
        if (argument == s.Text) return s.Selects;
    return std::nullopt;
}

ExportFormat LayoutOf(Mode mode) { return mode == Mode::Text ? ExportFormat::Text : ExportFormat::Csv; }

// For example, the arguments "a", "-csv", "b", "c" give a (no mode) and b (Csv). The plan stops at
// b, so c is ignored.
std::vector<Step> PlanArguments(const std::vector<std::string>& arguments) {
    std::vector<Step> steps;
    Mode pending = Mode::None;
    bool recursive = false;
    for (const std::string& argument : arguments) {
        if (argument == "-r") {
            recursive = true;
            continue;
        }
        if (std::optional<Mode> mode = SwitchMode(argument)) {
            pending = *mode;
            continue;
        }
        if (argument.empty()) continue;  // an empty name stands for no file
        steps.push_back({argument, pending, recursive});
        // A path with a mode is the last one taken. Any arguments after it are dropped.
        if (pending != Mode::None) break;
    }
    return steps;
}

}  // namespace varnel::cli
