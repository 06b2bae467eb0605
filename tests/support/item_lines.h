// A decoder's items as "name = info" lines in UTF-8, for expectations that
// read like the list.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"
#include "core/text.h"

namespace varnel::test {

inline std::vector<std::string> ItemLines(const TMakerResult& r) {
    std::vector<std::string> out;
    for (int i = 0; i < r.Count; ++i) {
        const TIFDItem& item = r.Items[static_cast<size_t>(i)];
        out.push_back(Cp932ToUtf8(item.Name) + " = " + Cp932ToUtf8(item.Info));
    }
    return out;
}

}  // namespace varnel::test
