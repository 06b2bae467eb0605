// Running the analysis on byte fixtures and reading its rows back as UTF-8.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "analysis/analysis.h"
#include "core/text.h"
#include "support/bytes.h"

namespace varnel::test {

// One row as (kind, name, info), name and info converted to UTF-8.
using Row3 = std::tuple<int, std::string, std::string>;
using Rows = std::vector<Row3>;

inline Rows Listing(const AnalysisResult& r) {
    Rows rows;
    for (const Row& row : r.Rows) rows.emplace_back(row.Kind, Cp932ToUtf8(row.Name), Cp932ToUtf8(row.Info));
    return rows;
}

// The view options with the extended information on (or off).
inline ViewOptions ExtendedView(bool on = true) {
    ViewOptions options;
    options.ShowExtended = on;
    return options;
}

// Writes the bytes to a temporary file named `name` and analyses it.
inline AnalysisResult AnalyseBytes(const std::string& name, const std::vector<uint8_t>& bytes,
                                   ViewOptions options = {}) {
    AnalysisRequest request;
    request.FileText = WriteTempFile(name, bytes);
    request.Options = options;
    return Analyse(request);
}

}  // namespace varnel::test
