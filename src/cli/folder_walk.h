// The files a batch run reads: the arguments in order, a folder argument
// replaced by the files in it (by name), and with `recursive` by those of its
// sub-folders too.
//
// In a folder only the kinds of file the analysis knows are taken; a file
// named as an argument is taken whatever its kind.  A symbolic link met in a
// folder is followed only when what it names lies inside the argument's tree,
// and every folder is read once, so a link back up the tree ends nothing
// and repeats nothing.  An entry that cannot be read is handed on with its
// reason, and the walk goes on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace varnel::cli {

struct WalkEntry {
    std::string Path;
    std::string Error;  // why the entry could not be read; empty for a file to analyse
};

// Calls `each` for every entry in walk order.  Only one folder's names are
// held at a time.
// `extended`: the view's ShowExtended, which adds kinds of file.
void WalkArguments(const std::vector<std::string>& arguments, bool recursive, bool extended,
                   const std::function<void(WalkEntry)>& each);

}  // namespace varnel::cli
