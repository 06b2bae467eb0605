// Analyses every file of a folder repeatedly and prints files per second.
//
//   varnel-bench [folder] [seconds] [threads]
//
// The folder defaults to the sample corpus beside the project; each phase
// runs for about `seconds` (default 2).  Figures: whole analyses, analyses
// followed by the CSV export layout, the same on `threads` threads (default
// 2) with its ratio to one thread, and, when the benchmark was built with
// libexiv2, that library reading and printing every Exif, IPTC and XMP datum
// of the same files, with the ratio of the two rates.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/analysis.h"
#include "bench/exiv2_reader.h"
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
    request.Pictures = false;  // rows only, as the command line asks
    varnel::AnalysisResult result = varnel::Analyse(request);
    if (withExport) {
        std::string csv = varnel::BuildExport(result.Rows, varnel::FileNamePart(sample.Path), varnel::ExportFormat::Csv);
        return csv.size();
    }
    return result.Rows.size();
}

int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Reads the samples over and over on `threads` threads (each taking the
// next file in turn, the threads living for the whole phase, as in a batch
// run) until `seconds` have passed; prints the rate and returns files per
// second (of processor time with `useCpu`).
template <typename Read>
double Phase(const char* label, const std::vector<Sample>& samples, double seconds, unsigned threads, Read read,
             bool useCpu = false) {
    std::atomic<size_t> next = 0, sink = 0;
    std::atomic<uintmax_t> bytes = 0;
    std::atomic<bool> stop = false;
    std::atomic<int64_t> cpuNs = 0;  // the threads' own processor time
    auto work = [&] {
        size_t local = 0;
        uintmax_t localBytes = 0;
        int64_t cpuStart = ThreadCpuNs();
        while (!stop.load(std::memory_order_relaxed)) {
            const Sample& s = samples[next++ % samples.size()];
            local += read(s);
            localBytes += s.Size;
        }
        cpuNs += ThreadCpuNs() - cpuStart;
        sink += local;
        bytes += localBytes;
    };
    Clock::time_point start = Clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (std::thread& t : pool) t.join();
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    static volatile size_t keep;  // keeps the work from being optimised away
    keep = keep + sink;
    size_t files = next;
    double cpu = static_cast<double>(cpuNs) / 1e9;
    std::printf("%-28s %7zu files %6.2f s %8.0f files/s %6.1f MB/s | %8.0f files/cpu-s %7.1f cpu-us/file\n", label,
                files, elapsed, files / elapsed, bytes / elapsed / 1e6, files / cpu, cpu * 1e6 / files);
    return useCpu ? files / cpu : files / elapsed;
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string first;
    in >> first;
    return first.empty() ? "?" : first;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 && argv[1][0] ? argv[1] : VARNEL_BENCH_FOLDER;
    double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
    if (seconds <= 0) seconds = 2.0;
    // As a batch run of the command line sets it (src/cli/batch.cpp).
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
    ::mallopt(M_MMAP_THRESHOLD, 16 << 20);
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
    unsigned threads = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 2;
    if (threads < 1) threads = 2;
    auto analyse = [](const Sample& s) { return AnalyseOne(s, false); };
    auto withCsv = [](const Sample& s) { return AnalyseOne(s, true); };
    // Processor time per file compares two readers fairly on a busy machine;
    // the gain from threads shows only in wall time on idle cores.
    Phase("analyse", samples, seconds, 1, analyse);
    double one = Phase("analyse + csv layout", samples, seconds, 1, withCsv);
    std::string label = "analyse + csv, " + std::to_string(threads) + " threads";
    double many = Phase(label.c_str(), samples, seconds, threads, withCsv);
    std::printf("ratio %u threads / 1 thread (wall): %.2f  [%u cores; load average %s]\n", threads, many / one,
                std::thread::hardware_concurrency(), LoadAverage().c_str());
    if (varnel::bench::HaveExiv2()) {
        double ours = Phase("analyse + csv layout", samples, seconds, 1, withCsv, true);
        double theirs = Phase("exiv2: read + print all", samples, seconds, 1,
                              [](const Sample& s) { return varnel::bench::Exiv2ReadAll(s.Path); }, true);
        std::printf("ratio varnel / exiv2, one thread (files per cpu-second): %.1f\n", ours / theirs);
    } else {
        std::printf("exiv2: not built with libexiv2 (install libexiv2-dev and configure again)\n");
    }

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
