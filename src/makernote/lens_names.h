// Choosing among the lenses one lens code stands for.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// `candidates` lists the lenses of one code separated by " / " (UTF-8).
// Keeps those whose focal range in the name ("17-70mm", "85mm") holds the
// range shortFocal..longFocal (in millimetres; 0 when unknown).  When none or
// all of them fit, or the range is unknown, every candidate is kept, the
// first (the maker's own lens) alone followed by the number of the others
// when there are more than four.  Returns UTF-8.
std::string ChooseLens(std::string_view candidates, double shortFocal, double longFocal);

}  // namespace varnel
