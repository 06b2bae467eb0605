#include "cli/usage.h"

#ifndef VARNEL_VERSION
#define VARNEL_VERSION "3.50"
#endif

namespace varnel::cli {

std::string VersionText() { return std::string("varnel ") + VARNEL_VERSION + "\n"; }

std::string UsageText() {
    return "Usage: varnel [-csv | -text | -mapion | -mapfan] FILE ...\n"
           "       varnel --help | --version\n"
           "\n"
           "Shows everything a camera file says about itself.\n"
           "\n"
           "  -csv, -CSV        write the rows of the next FILE to NAME.txt beside it\n"
           "                    in the CSV layout, then exit\n"
           "  -text, -TEXT      the same in the text layout\n"
           "  -mapion, -MAPION  open the GPS position of the next FILE in the web map,\n"
           "                    then exit\n"
           "  -mapfan, -MAPFAN  the same as -mapion\n"
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "The last switch before a FILE wins.  Files with no switch before them are\n"
           "shown in the window (the last one), or printed as text without a display.\n"
           "A FILE beginning with http:// or https:// is downloaded first.  Exports are\n"
           "Shift-JIS (code page 932) with CR LF line ends.  See varnel(1).\n";
}

std::optional<std::string> InformationText(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") return UsageText();
        if (argument == "--version") return VersionText();
    }
    return std::nullopt;
}

}  // namespace varnel::cli
