/*
 * Runs FetchToFile on a worker thread and keeps the calling thread in a nested event loop until it
 * ends. The worker's callback stores the latest status in a shared Report under its mutex and
 * returns false once the cancel flag is set. A timer on the calling thread polls the Report every
 * 20 ms, passes the status on to `progress` and sets the flag when `progress` refuses.
 */
#include "app/background_fetch.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace varnel::app {

namespace {

// How often the window thread looks at the download between its reports.
constexpr int kLookMs = 20;

// What the worker reports and the window thread reads.
struct Report {
    std::mutex Lock;
    std::string Status;
    int64_t Total = 0;
    int64_t Maximum = 0;
    bool Seen = true;  // nothing reported yet that the window has not shown
    bool Done = false;
};

}  // namespace

FetchResult FetchInBackground(const std::string& url, const std::string& path, FetchMode mode,
                              const FetchProgress& progress) {
    // Shared so that the worker and its callback own them; `result` is captured by reference and
    // is written only before the join below.
    auto report = std::make_shared<Report>();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    FetchResult result;
    std::thread worker([&result, report, cancel, url, path, mode] {
        FetchResult r = FetchToFile(
            url, path, mode,
            [report, cancel](const std::string& status, int64_t total, int64_t maximum) {
                std::lock_guard<std::mutex> lock(report->Lock);
                report->Status = status;
                report->Total = total;
                report->Maximum = maximum;
                report->Seen = false;
                return !cancel->load();
            },
            cancel.get());
        std::lock_guard<std::mutex> lock(report->Lock);
        // Written under the same lock as Done, so once the poll sees Done the result is complete.
        result = std::move(r);
        report->Done = true;
    });

    QEventLoop loop;
    QTimer look;
    look.setInterval(kLookMs);
    std::string status;
    int64_t total = 0, maximum = 0;
    bool started = false;  // the first status has been shown
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        bool done = false, fresh = false;
        {
            std::lock_guard<std::mutex> lock(report->Lock);
            done = report->Done;
            fresh = !report->Seen;
            if (fresh) {
                status = report->Status;
                total = report->Total;
                maximum = report->Maximum;
                report->Seen = true;
                started = true;
            }
        }
        // No call comes before the first status. After it, each fresh status is passed on, and the
        // latest one is repeated while the worker still runs. Once cancelled, progress is not
        // called again.
        if (started && (fresh || !done) && progress && !cancel->load() && !progress(status, total, maximum))
            *cancel = true;
        if (done) loop.quit();
    });
    look.start();
    loop.exec();
    look.stop();
    worker.join();
    if (cancel->load()) result.Cancelled = true;
    return result;
}

}  // namespace varnel::app
