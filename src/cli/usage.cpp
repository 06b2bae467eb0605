/*
 * Holds the help and version texts and picks one when an argument asks for it. InformationText
 * scans every argument before anything else runs, so "--help" or "--version" anywhere on the line
 * wins over all other switches and files, and the first of the two met decides which text is
 * shown.
 */
#include "cli/usage.h"

#ifndef VARNEL_VERSION
// Used only when the build does not define VARNEL_VERSION.
#define VARNEL_VERSION "3.50"
#endif

namespace varnel::cli {

// Ends with a line end so it can be printed as it is.
std::string VersionText() { return std::string("varnel ") + VARNEL_VERSION + "\n"; }

// Adjacent literals are joined into one string; the lines are aligned by hand, so a new option
// must keep the two-column layout and the line width.
std::string UsageText() {
    return "Usage: varnel [-csv | -text | -mapion | -mapfan] FILE ...\n"
           "       varnel [-r] -csv | -text FOLDER\n"
           "       varnel --json [-r] [-j N] PATH ...\n"
           "       varnel --table OUT.csv [--encoding utf-8|shift-jis] [-r] [-j N] PATH ...\n"
           "       varnel --help | --version\n"
           "\n"
           "Shows everything a camera file says about itself.\n"
           "\n"
           "  -csv, -CSV        write the rows of the next FILE to NAME.txt beside it\n"
           "                    in the CSV layout, then exit; given a FOLDER, do so for\n"
           "                    every file in it\n"
           "  -text, -TEXT      the same in the text layout\n"
           "  -mapion, -MAPION  open the GPS position of the next FILE in the web map,\n"
           "                    then exit\n"
           "  -mapfan, -MAPFAN  the same as -mapion\n"
           "  --json            write one line of JSON (UTF-8) per file to standard\n"
           "                    output: path, format, size and the sections with their\n"
           "                    rows, or an error for a file that could not be read\n"
           "  --table OUT.csv   write one CSV table: a line per file, a column per item\n"
           "                    name (OUT.csv \"-\" is standard output)\n"
           "  --encoding ENC    the table's encoding: utf-8 (with a byte-order mark,\n"
           "                    the default) or shift-jis\n"
           "  -r                read the sub-folders of a folder too\n"
           "  -j N              read on N threads (default: one per core); the output\n"
           "                    keeps the order of the input\n"
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "The last switch before a FILE wins.  Files with no switch before them are\n"
           "shown in the window (the last one), or printed as text without a display.\n"
           "A FILE beginning with http:// or https:// is downloaded first.  Exports are\n"
           "Shift-JIS (code page 932) with CR LF line ends.\n"
           "\n"
           "In a folder, the files of the kinds varnel reads are taken, by name; links\n"
           "that lead out of the folder are not followed.  A run over many files draws\n"
           "a progress bar when standard error is a terminal and ends with a summary\n"
           "line there; its exit status is 0 when every file was read, 1 when some were\n"
           "not, 2 for a bad command line.  See varnel(1).\n";
}

// Only exact matches count: "-h" or "--HELP" are not recognised. With neither present the result
// is empty and the run goes on; "varnel -csv x --version" prints the version and exports nothing.
std::optional<std::string> InformationText(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") return UsageText();
        if (argument == "--version") return VersionText();
    }
    return std::nullopt;
}

}  // namespace varnel::cli
