// The maker-note rows of an analysed file, for maker tests that check whole
// files rather than single notes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/analysis_fixtures.h"

namespace varnel::test {

// (label, text) of every maker-note section row and of the rows under it.
inline std::vector<std::pair<std::string, std::string>> NoteRows(const AnalysisResult& result) {
    const std::string kNote = "▼メーカー独自情報";
    std::vector<std::pair<std::string, std::string>> rows;
    bool inNote = false;
    for (const auto& [kind, name, info] : Listing(result)) {
        if (kind == kSection) {
            inNote = name == kNote;
            if (inNote) rows.emplace_back(name, info);
            continue;
        }
        if (inNote) rows.emplace_back(name, info);
    }
    return rows;
}

// The maker-note rows of a sample of the corpus; empty when it is absent.
inline std::vector<std::pair<std::string, std::string>> SampleNoteRows(const std::string& name) {
    if (CorpusDir().empty()) return {};
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/" + name;
    return NoteRows(Analyse(request));
}

}  // namespace varnel::test
