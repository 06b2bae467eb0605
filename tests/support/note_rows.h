// The maker-note rows of an analysed file, for maker tests that check whole
// files rather than single notes.  Names and texts are UTF-8.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/analysis_fixtures.h"

namespace varnel::test {

using NamedText = std::pair<std::string, std::string>;

// (name, text) of every maker-note section row and of the rows under it;
// with `withSections` false only the rows under them.
inline std::vector<NamedText> NoteRows(const AnalysisResult& result, bool withSections = true) {
    const std::string kNote = "▼メーカー独自情報";
    std::vector<NamedText> rows;
    bool inNote = false;
    for (const auto& [kind, name, info] : Listing(result)) {
        if (kind == kSection) {
            inNote = name == kNote;
            if (inNote && withSections) rows.emplace_back(name, info);
            continue;
        }
        if (inNote) rows.emplace_back(name, info);
    }
    return rows;
}

// The maker-note rows of a sample of the corpus, with or without their
// section rows; empty when the corpus is absent.
inline std::vector<NamedText> SampleNoteRows(const std::string& name, bool withSections = false) {
    if (CorpusDir().empty()) return {};
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/" + name;
    return NoteRows(Analyse(request), withSections);
}

inline std::vector<NamedText> SampleNoteSections(const std::string& name) { return SampleNoteRows(name, true); }

}  // namespace varnel::test
