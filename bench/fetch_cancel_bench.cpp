// fetch-cancel-bench [URL]: how long a cancelled download takes to end in
// each phase, against servers on 127.0.0.1 that stall that phase (the
// connection never set up, no answer to the request, the body stopped
// after a few bytes).  With a URL, that one is measured too (for example a
// name whose lookup stalls).  Prints milliseconds from the cancel to the
// return of the download, the median and the slowest of a few runs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/download.h"
#include "support/http_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using Phase = varnel::test::StallingServer::Phase;

constexpr int kRuns = 5;

// Milliseconds from the cancel to the download's return.  `ready` waits
// until the download is stalled where it should be.
double CancelOnce(const std::string& url, const std::function<void()>& ready) {
    const std::string path = (std::filesystem::temp_directory_path() / "fetch-cancel-bench.tmp").string();
    std::atomic<bool> cancel{false};
    Clock::time_point ended;
    std::thread fetch([&] {
        varnel::FetchToFile(url, path, varnel::FetchMode::Header, {}, &cancel);
        ended = Clock::now();
    });
    ready();
    const Clock::time_point pressed = Clock::now();
    cancel = true;
    fetch.join();
    std::filesystem::remove(path);
    return std::chrono::duration<double, std::milli>(ended - pressed).count();
}

void Report(const char* phase, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-28s median %6.1f ms   slowest %6.1f ms   (%d runs)\n", phase, times[times.size() / 2], times.back(),
                int(times.size()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<uint8_t> head(600, 0);
    for (auto [phase, name] : {std::pair{Phase::Connect, "connecting"}, {Phase::FirstByte, "waiting for the answer"},
                               {Phase::Body, "receiving"}}) {
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            varnel::test::StallingServer server(phase, head);
            times.push_back(CancelOnce(server.Url("/stalled.jpg"), [&] {
                server.WaitUntilStalled();
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }));
        }
        Report(name, times);
    }
    if (argc > 1) {
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run)
            times.push_back(CancelOnce(argv[1], [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }));
        Report(argv[1], times);
    }
    return 0;
}
