// Choosing among the lenses one lens code stands for, by the focal range
// their names give.
#include "makernote/lens_names.h"

#include <cstdlib>
#include <vector>

#include "core/text.h"

namespace varnel {
namespace {

// Split and Join both use this separator, so joining every part of a split gives back the original
// text.
constexpr std::string_view kSeparator = " / ";
// With up to this many candidates, ChooseLens lists them all. With five or more, it gives the
// first one and a count of the rest.
constexpr size_t kMostListed = 4;

// Always returns at least one part. An empty text gives one empty part, and two separators in a
// row give an empty part between them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t at = text.find(kSeparator); at != std::string_view::npos; at = text.find(kSeparator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(text);
    return parts;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The number that ends just before `end` (digits and one point), or -1.
double NumberBefore(std::string_view name, size_t end) {
    // Steps back over digits and points. For "17-70mm" with end 5, start stops at 3 and the result
    // is 70. strtod reads only as far as it can parse, so "1.2.3" gives 1.2.
    size_t start = end;
    while (start > 0 && (Digit(name[start - 1]) || name[start - 1] == '.')) --start;
    if (start == end) return -1;
    return std::strtod(std::string(name.substr(start, end - start)).c_str(), nullptr);
}

// The focal range a lens name gives before "mm": "17-70mm" or "85mm".
bool FocalRange(std::string_view name, double& low, double& high) {
    // The first "mm" with a number just before it decides the range. An "mm" with no digit before
    // it is skipped, and the search goes on 2 bytes further.
    for (size_t at = name.find("mm"); at != std::string_view::npos; at = name.find("mm", at + 2)) {
        high = NumberBefore(name, at);
        if (high < 0) continue;
        // Repeats NumberBefore's backward scan to find where the high number starts, so a '-' just
        // before it can be checked.
        size_t start = at;
        while (start > 0 && (Digit(name[start - 1]) || name[start - 1] == '.')) --start;
        low = high;
        // For "18-55mm", high is 55 and start is 3, and name[2] is '-', so low becomes 18. For
        // "85mm", low stays equal to high.
        if (start > 0 && name[start - 1] == '-') {
            const double first = NumberBefore(name, start - 1);
            if (first >= 0) low = first;
        }
        return true;
    }
    return false;
}

std::string Join(const std::vector<std::string_view>& parts) {
    std::string text;
    for (std::string_view p : parts) {
        if (!text.empty()) text += kSeparator;
        text += p;
    }
    return text;
}

}  // namespace

std::string ChooseLens(std::string_view candidates, double shortFocal, double longFocal) {
    const std::vector<std::string_view> all = Split(candidates);
    // A single candidate comes back unchanged, whatever the focal lengths are.
    if (all.size() == 1) return std::string(candidates);
    std::vector<std::string_view> fitting;
    // Filtering happens only when both ends are known and in order. Each end may miss by 0.5 mm.
    // For example, "17-70mm" fits 18..55 because 17 <= 18.5 and 55 <= 70.5.
    if (shortFocal > 0 && longFocal >= shortFocal) {
        for (std::string_view name : all) {
            double low = 0, high = 0;
            if (FocalRange(name, low, high) && low <= shortFocal + 0.5 && longFocal <= high + 0.5)
                fitting.push_back(name);
        }
    }
    // A filter that keeps every candidate counts the same as one that keeps none.
    if (!fitting.empty() && fitting.size() < all.size()) return Join(fitting);
    if (all.size() <= kMostListed) return Join(all);
    // With six candidates, this gives the first name followed by the number 5.
    return std::string(all.front()) + Fmt(" (ほか %d 本の候補)", static_cast<int>(all.size() - 1));
}

}  // namespace varnel
