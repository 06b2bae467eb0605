/*
 * Picks the export file for a command-line argument: for a URL it drops any query or fragment,
 * takes a name from what follows the scheme and hands that bare name to ExportPathFor; any other
 * argument goes to ExportPathFor unchanged.
 */
#include "cli/export_target.h"

#include "core/paths.h"
#include "core/download.h"
#include "core/export.h"

namespace varnel::cli {

namespace {

std::string ExportPathForUrl(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::string name = FileNamePart(path.substr(path.find("://") + 3));
    if (path.find('/', path.find("://") + 3) == std::string::npos || name.empty() || name == "." || name == "..")
        name = "download";
    return ExportPathFor(name);
}

}  // namespace

std::string ExportPathForArgument(const std::string& argument) {
    return IsFetchableUrl(argument) ? ExportPathForUrl(argument) : ExportPathFor(argument);
}

}  // namespace varnel::cli
