// The maker-note rows that the analysis lists for a sample file of the
// corpus, as (name, text) pairs in UTF-8.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/analysis.h"
#include "core/text.h"
#include "support/bytes.h"

namespace varnel::test {

using NamedText = std::pair<std::string, std::string>;

// The rows after the maker-note section row, up to the next section; empty
// when the corpus or the file is absent.
inline std::vector<NamedText> SampleNoteRows(const std::string& file) {
    std::vector<NamedText> rows;
    if (CorpusDir().empty()) return rows;
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/" + file;
    AnalysisResult result = Analyse(request);
    bool inNote = false;
    for (const Row& row : result.Rows) {
        if (row.Kind == 3) {
            inNote = Cp932ToUtf8(row.Name) == "▼メーカー独自情報";
            continue;
        }
        if (inNote) rows.emplace_back(Cp932ToUtf8(row.Name), Cp932ToUtf8(row.Info));
    }
    return rows;
}

}  // namespace varnel::test
