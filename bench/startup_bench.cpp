// Times whole-process runs of "varnel -csv" on one small picture against an
// empty process (a program that only returns), taking turns, and prints
// the medians and their ratios: what one unattended export costs beyond
// starting any program at all, once when the export replaces the one of the
// run before and once when it is written anew.
//
//   varnel-startup [runs] [picture] [varnel]
//
// Defaults: 300 runs, the smallest Exif JPEG of the sample corpus, and the
// varnel built beside this benchmark.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The smallest file of the folder whose first bytes hold "Exif".
std::string SmallestExifJpeg(const std::string& folder) {
    std::string best;
    uintmax_t bestSize = UINTMAX_MAX;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.path().extension() != ".jpg") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string head(64, '\0');
        in.read(head.data(), 64);
        if (head.find("Exif") == std::string::npos) continue;
        if (e.file_size(ec) < bestSize) {
            bestSize = e.file_size(ec);
            best = e.path().string();
        }
    }
    return best;
}

struct Times {
    double WallUs = -1;
    double CpuUs = -1;  // the child's user and system time
};

// One run; -1 when it could not be started.
Times RunOnce(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    auto us = [](const timeval& t) { return t.tv_sec * 1e6 + t.tv_usec; };
    return {std::chrono::duration<double, std::micro>(Clock::now() - start).count(),
            us(usage.ru_utime) + us(usage.ru_stime)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 300;
    if (runs < 1) runs = 300;
    std::string picture = argc > 2 && argv[2][0] ? argv[2] : SmallestExifJpeg(VARNEL_BENCH_FOLDER);
    std::string here = fs::canonical("/proc/self/exe").parent_path().string();
    std::string varnel = argc > 3 ? argv[3] : here + "/../varnel";
    std::string empty = here + "/varnel-empty-process";
    if (picture.empty() || !fs::exists(picture) || !fs::exists(varnel)) {
        std::fprintf(stderr, "varnel-startup: need a picture (%s) and varnel (%s)\n", picture.c_str(), varnel.c_str());
        return 1;
    }
    fs::path work = fs::temp_directory_path() / ("varnel-startup-" + std::to_string(::getpid()));
    fs::create_directories(work / "config");
    fs::copy_file(picture, work / "sample.jpg");
    ::setenv("HOME", work.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");

    std::vector<std::string> ours = {varnel, "-csv", (work / "sample.jpg").string()};
    std::vector<std::string> none = {empty};
    RunOnce(ours);  // warm the page cache
    RunOnce(none);
    std::vector<double> oursWall, noneWall, oursCpu, noneCpu, freshWall, freshCpu;
    for (int i = 0; i < runs; ++i) {
        Times a = RunOnce(ours);
        fs::remove(work / "sample.txt");
        Times c = RunOnce(ours), b = RunOnce(none);
        oursWall.push_back(a.WallUs);
        oursCpu.push_back(a.CpuUs);
        freshWall.push_back(c.WallUs);
        freshCpu.push_back(c.CpuUs);
        noneWall.push_back(b.WallUs);
        noneCpu.push_back(b.CpuUs);
    }
    fs::remove_all(work);
    std::printf("%d runs of %s (medians; processor time counts in whole ticks of the kernel)\n", runs,
                fs::path(picture).filename().c_str());
    std::printf("varnel -csv, export replaced %8.0f us wall %8.0f us processor\n", Median(oursWall), Median(oursCpu));
    std::printf("varnel -csv, new export      %8.0f us wall %8.0f us processor\n", Median(freshWall), Median(freshCpu));
    std::printf("empty process                %8.0f us wall %8.0f us processor\n", Median(noneWall), Median(noneCpu));
    std::printf("ratio varnel -csv / empty process (wall): %.2f replacing the export, %.2f writing it anew\n",
                Median(oursWall) / Median(noneWall), Median(freshWall) / Median(noneWall));
    return 0;
}
