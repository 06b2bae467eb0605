// The analysis on several threads at once gives every file exactly the rows,
// keys and window state it gives on one thread: nothing an analysis keeps
// between calls is shared unguarded.  (Run once under ThreadSanitizer by hand
// after a change to a cache or a table built on first use.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "analysis/analysis.h"
#include "core/export.h"
#include "support/bytes.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;

// Everything of a result that a batch run or the window reads, as one text.
std::string Fingerprint(const AnalysisResult& r) {
    std::string s = BuildExport(r.Rows, r.FileName, ExportFormat::Csv);
    for (const Row& row : r.Rows) s += std::to_string(row.Kind) + (row.Keyed ? std::to_string(row.Key) : "-") + ",";
    s += r.Caption + "|" + r.MapURL + "|" + r.Format + "|" + std::to_string(r.FileSize) + "|" +
         std::to_string(r.ThumbOffset) + "|" + std::to_string(r.ThumbLength) + "|" + r.Memo;
    return s;
}

struct Case {
    std::string Path;
    ViewOptions Options;
};

TEST(Threads, ManyThreadsGiveTheRowsOfOne) {
    std::string dir = test::CorpusDir();
    if (dir.empty()) GTEST_SKIP() << "sample corpus absent";
    std::vector<Case> cases;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        for (int view = 0; view < 4; ++view) {
            ViewOptions options;
            options.Abridged = (view & 1) != 0;
            options.ShowExtended = (view & 2) != 0;
            cases.push_back({path.string(), options});
        }
    }
    auto analyse = [](const Case& c) {
        AnalysisRequest request;
        request.FileText = c.Path;
        request.Options = c.Options;
        return Fingerprint(Analyse(request));
    };
    std::vector<std::string> alone;
    for (const Case& c : cases) alone.push_back(analyse(c));

    // Each thread starts at another place in the list, so that different
    // files (and the first use of every table) meet at the same time.
    constexpr int kThreads = 4, kRounds = 3;
    std::vector<std::vector<size_t>> differing(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
                for (size_t i = 0; i < cases.size(); ++i) {
                    size_t k = (i + static_cast<size_t>(t) * cases.size() / kThreads) % cases.size();
                    if (analyse(cases[k]) != alone[k]) differing[static_cast<size_t>(t)].push_back(k);
                }
        });
    }
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t)
        for (size_t k : differing[static_cast<size_t>(t)])
            ADD_FAILURE() << cases[k].Path << " differs on thread " << t;
}

}  // namespace
}  // namespace varnel
