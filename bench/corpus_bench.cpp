// Analyses every file of a folder repeatedly and prints files per second.
//
//   varnel-bench [folder] [seconds]
//
// The folder defaults to the sample corpus beside the project; each phase
// runs for about `seconds` (default 2).  Figures: whole analyses, and
// analyses followed by the CSV export layout.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "core/export.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Sample {
    std::string Path;
    uintmax_t Size = 0;
    size_t Rows = 0;
};

std::vector<Sample> Collect(const std::string& folder) {
    std::vector<Sample> samples;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (name.rfind("README", 0) == 0 || name[0] == '.') continue;
        samples.push_back({entry.path().string(), entry.file_size(ec), 0});
    }
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.Path < b.Path; });
    return samples;
}

size_t AnalyseOne(const Sample& sample, bool withExport) {
    varnel::AnalysisRequest request;
    request.FileText = sample.Path;
    varnel::AnalysisResult result = varnel::Analyse(request);
    if (withExport) {
        std::string csv = varnel::BuildExport(result.Rows, varnel::FileNamePart(sample.Path), varnel::ExportFormat::Csv);
        return csv.size();
    }
    return result.Rows.size();
}

// Runs whole rounds over the samples until `seconds` have passed.
void Phase(const char* label, std::vector<Sample>& samples, double seconds, bool withExport) {
    uintmax_t bytes = 0;
    size_t files = 0, rounds = 0, sink = 0;
    Clock::time_point start = Clock::now();
    double elapsed = 0;
    do {
        for (const Sample& s : samples) {
            sink += AnalyseOne(s, withExport);
            bytes += s.Size;
        }
        files += samples.size();
        ++rounds;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < seconds);
    static volatile size_t keep;  // keeps the work from being optimised away
    keep = keep + sink;
    std::printf("%-22s %6zu rounds %8zu files %8.3f s %10.0f files/s %8.1f MB/s %8.1f us/file\n", label, rounds,
                files, elapsed, files / elapsed, bytes / elapsed / 1e6, elapsed * 1e6 / files);
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 && argv[1][0] ? argv[1] : VARNEL_BENCH_FOLDER;
    double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
    if (seconds <= 0) seconds = 2.0;
    std::vector<Sample> samples = Collect(folder);
    if (samples.empty()) {
        std::fprintf(stderr, "varnel-bench: no files in %s\n", folder.c_str());
        return 1;
    }
    uintmax_t total = 0;
    size_t rows = 0;
    for (Sample& s : samples) {
        total += s.Size;
        s.Rows = AnalyseOne(s, false);
        rows += s.Rows;
    }
    std::printf("%zu files, %.1f KB, %zu rows in %s\n", samples.size(), total / 1024.0, rows, folder.c_str());
    Phase("analyse", samples, seconds, false);
    Phase("analyse + csv layout", samples, seconds, true);

    // The slowest files, by one timed pass of ten analyses each.
    std::vector<std::pair<double, const Sample*>> each;
    for (const Sample& s : samples) {
        Clock::time_point t = Clock::now();
        for (int i = 0; i < 10; ++i) AnalyseOne(s, false);
        each.push_back({std::chrono::duration<double>(Clock::now() - t).count() / 10, &s});
    }
    std::sort(each.begin(), each.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::printf("slowest:");
    for (size_t i = 0; i < std::min<size_t>(5, each.size()); ++i)
        std::printf(" %s %.0f us;", fs::path(each[i].second->Path).filename().c_str(), each[i].first * 1e6);
    std::printf("\n");
    return 0;
}
