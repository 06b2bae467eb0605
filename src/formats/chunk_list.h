// The chunk types of a PNG or WebP file in their order, a run of one type
// written once with its count ("IHDR IDATx12 IEND").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"

namespace varnel {

class ChunkList {
public:
    void Add(std::string_view type) {
        if (!runs_.empty() && runs_.back().first == type)
            ++runs_.back().second;
        else if (runs_.size() < kMaxRuns)
            runs_.emplace_back(std::string(type), 1);
    }
    std::string Text() const {
        std::string list;
        for (const auto& [type, count] : runs_) {
            if (!list.empty()) list += ' ';
            list += type.substr(0, type.find_last_not_of(' ') + 1);
            if (count > 1) list += Fmt("x%d", count);
        }
        return list;
    }

private:
    static constexpr size_t kMaxRuns = 200;
    std::vector<std::pair<std::string, int>> runs_;
};

}  // namespace varnel
