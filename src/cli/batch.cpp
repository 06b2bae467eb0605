/*
 * Runs a batch over many paths with three kinds of thread: one thread walks the arguments, a pool
 * of workers analyses the entries, and the calling thread writes the results. They share one mutex
 * and one condition variable. The walker numbers the entries into a bounded queue. Workers take
 * entries from the queue only within a window ahead of the output, and file each result under its
 * number. The main thread writes the results strictly in that numbering, so the output follows
 * walk order whatever order the workers finish in. The argument parsing and RunBatch decide what
 * kind of output is written and give the exit status.
 */
#include "cli/batch.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "analysis/analysis.h"
#include "cli/export_target.h"
#include "cli/folder_walk.h"
#include "cli/json_lines.h"
#include "cli/progress.h"
#include "cli/table_csv.h"

namespace varnel::cli {

namespace {

// Walked entries not yet taken by a worker, and how far the workers may run
// ahead of the output: both bound the memory of a run.
constexpr size_t kQueuedPerThread = 16;
// For example, with 4 threads at most 64 entries wait in the queue, and workers may take entries
// up to 32 numbers past the next one to be written.
constexpr uint64_t kAheadPerThread = 8;

// An entry and its position in walk order. The position is the key the writer uses to restore that
// order.
struct Job {
    uint64_t Index = 0;
    WalkEntry Entry;
};

// What a worker made of one entry, written by the main thread in order.
struct Done {
    std::string Path;
    bool Failed = false;
    std::string Text;    // a JSON line, or a message for an export that failed
    TableFields Fields;  // the table's fields
};

// Accepts one to four digits only, so std::stoul cannot throw, and the largest value is 9999. "0"
// and anything that is not a digit are rejected.
bool ParseThreads(const std::string& text, unsigned& threads) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    threads = static_cast<unsigned>(std::stoul(text));
    return threads > 0;
}

// Does all the work for one entry on a worker thread. The result is built ready for writing, so
// the main thread only has to copy it out.
Done Prepare(const BatchOptions& options, const ViewOptions& view, const WalkEntry& entry) {
    Done done;
    done.Path = entry.Path;
    // A walk error, such as a folder that cannot be read, is reported in the chosen output format
    // without any analysis.
    if (!entry.Error.empty()) {
        done.Failed = true;
        if (options.Output == BatchOutput::Json) done.Text = JsonErrorLine(entry.Path, entry.Error);
        if (options.Output == BatchOutput::Table) done.Fields = ErrorFields(entry.Path, entry.Error);
        if (options.Output == BatchOutput::ExportBeside) done.Text = entry.Path + ": " + entry.Error;
        return done;
    }
    AnalysisRequest request;
    request.FileText = entry.Path;
    // Batch output never uses the pictures, so they are not decoded.
    request.Pictures = false;
    request.Options = view;
    AnalysisResult result = Analyse(request);
    done.Failed = !result.OpenError.empty();
    switch (options.Output) {
        case BatchOutput::Json:
            done.Text = JsonLine(entry.Path, result);
            break;
        case BatchOutput::Table:
            done.Fields = FieldsOf(entry.Path, result);
            break;
        case BatchOutput::ExportBeside: {
            if (done.Failed) {
                done.Text = entry.Path + ": " + result.OpenError;
                break;
            }
            std::string error;
            // The export is written next to the source file. A file that cannot be opened is
            // reported above, before any export is tried.
            if (!WriteFileBytes(ExportPathForArgument(entry.Path), BuildExport(result.Rows, result.FileName, options.Layout),
                                error)) {
                done.Failed = true;
                done.Text = "cannot write " + error;
            }
            break;
        }
    }
    return done;
}

// The walk, the workers and the output, joined by one lock.
class Run {
public:
    // Holds references to the options and the view, so both must outlive the Run.
    Run(const BatchOptions& options, const ViewOptions& view, unsigned threads)
        : options_(options), view_(view), threads_(threads) {}

    // Walks, reads and hands every entry to `deliver` in walk order; calls
    // `tick` after each with the count so far.
    template <typename Deliver, typename Tick>
    void Go(Deliver deliver, Tick tick) {
        std::thread walker([this] { WalkAll(); });
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < threads_; ++i) workers.emplace_back([this] { Work(); });
        std::unique_lock lock(mutex_);
        for (;;) {
            // Wakes up when the next result in walk order has arrived, or when nothing is left to
            // write.
            changed_.wait(lock, [this] { return finished_.count(written_) > 0 || AllWritten(); });
            if (AllWritten()) break;
            auto node = finished_.extract(written_);
            // The lock is released while writing, so workers and the walker keep going during slow
            // output.
            lock.unlock();
            deliver(node.mapped());
            lock.lock();
            // Advancing the written count moves the workers' window forward, so waiting workers
            // are notified.
            ++written_;
            changed_.notify_all();
            // A copy taken under the lock, so the progress display can be updated after unlocking.
            uint64_t done = written_, total = walked_;
            bool known = walkDone_;
            lock.unlock();
            tick(done, total, known);
            lock.lock();
        }
        // Joins the threads only after the last write. By then the walk has finished and the queue
        // is empty, so every worker returns.
        lock.unlock();
        walker.join();
        for (std::thread& t : workers) t.join();
    }

private:
    // Only true after the walker has stopped numbering entries and every number it gave out has
    // been written.
    bool AllWritten() const { return walkDone_ && written_ == walked_; }

    void WalkAll() {
        WalkArguments(options_.Paths, options_.Recursive, view_.ShowExtended, [this](WalkEntry entry) {
            std::unique_lock lock(mutex_);
            // The walker blocks while the queue is full. This bounds the memory used by a large
            // tree of folders.
            changed_.wait(lock, [this] { return queue_.size() < kQueuedPerThread * threads_; });
            // Numbers are given out in walk order, starting from 0.
            queue_.push_back({walked_++, std::move(entry)});
            changed_.notify_all();
        });
        std::lock_guard lock(mutex_);
        walkDone_ = true;
        changed_.notify_all();
    }

    void Work() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] {
                    // The front entry may be taken only while it lies within the window past the
                    // next one to write. For example, with 4 threads and 10 written, only indexes
                    // below 42 may be taken.
                    return (!queue_.empty() && queue_.front().Index < written_ + kAheadPerThread * threads_) ||
                           (walkDone_ && queue_.empty());
                });
                // The wait ends with an empty queue only once the walk is done, so this means no
                // more work.
                if (queue_.empty()) return;
                job = std::move(queue_.front());
                queue_.pop_front();
                // Taking a job frees queue room, which wakes a walker that is waiting.
                changed_.notify_all();
            }
            Done done = Prepare(options_, view_, job.Entry);
            std::lock_guard lock(mutex_);
            finished_.emplace(job.Index, std::move(done));
            changed_.notify_all();
        }
    }

    const BatchOptions& options_;
    const ViewOptions& view_;
    unsigned threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    // Results that finished out of order wait here, ordered by their walk number, until the writer
    // reaches them.
    std::map<uint64_t, Done> finished_;
    uint64_t walked_ = 0, written_ = 0;
    bool walkDone_ = false;
};

}  // namespace

bool IsFolder(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsBatchRun(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // Anything after "--" is a path, even if it is spelled like a switch.
        if (argument == "--") break;
        if (argument == "--json" || argument == "--table") return true;
    }
    return false;
}

std::optional<BatchOptions> ParseBatchArguments(const std::vector<std::string>& arguments, std::string& error) {
    BatchOptions options;
    bool json = false, table = false, paths = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](const char* what) -> const std::string* {
            // Takes the next argument as the switch's value and steps past it. When there is no
            // next argument, it sets `error` and returns null.
            if (i + 1 < arguments.size()) return &arguments[++i];
            error = std::string(a) + " needs " + what;
            return nullptr;
        };
        // After "--", or for an argument without a leading dash, the argument is a path. "-" alone
        // is also a path. Empty arguments are skipped.
        if (paths || a.empty() || a[0] != '-' || a == "-") {
            if (!a.empty()) options.Paths.push_back(a);
        } else if (a == "--") {
            paths = true;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--table") {
            const std::string* out = value("an output file");
            if (!out) return std::nullopt;
            table = true;
            options.TablePath = *out;
        } else if (a == "--encoding") {
            const std::string* name = value("utf-8 or shift-jis");
            if (!name) return std::nullopt;
            if (*name == "utf-8" || *name == "UTF-8") {
                options.ShiftJis = false;
            } else if (*name == "shift-jis" || *name == "Shift-JIS" || *name == "cp932" || *name == "CP932") {
                options.ShiftJis = true;
            } else {
                error = "unknown encoding " + *name + " (utf-8 or shift-jis)";
                return std::nullopt;
            }
        } else if (a == "-r") {
            options.Recursive = true;
        } else if (a == "-j" || a.rfind("-j", 0) == 0) {
            const std::string* count = a == "-j" ? value("a number of threads") : &a;
            if (!count) return std::nullopt;
            if (!ParseThreads(a == "-j" ? *count : a.substr(2), options.Threads)) {
                error = "-j needs a number of threads from 1";
                return std::nullopt;
            }
        } else {
            error = "unknown switch " + a;
            return std::nullopt;
        }
    }
    // Exactly one of --json and --table must be given. If both or neither is given, the arguments
    // are rejected.
    if (json == table) {
        error = json ? "--json and --table exclude each other" : "--json or --table is needed";
        return std::nullopt;
    }
    if (options.Paths.empty()) {
        error = "no file or folder given";
        return std::nullopt;
    }
    // The parser never chooses ExportBeside.
    options.Output = json ? BatchOutput::Json : BatchOutput::Table;
    return options;
}

int RunBatch(const BatchOptions& options, const ViewOptions& view) {
    // Zero means one thread per core. At least one thread is used even if the core count is
    // unknown.
    unsigned threads = options.Threads != 0 ? options.Threads : std::max(1u, std::thread::hardware_concurrency());
    std::FILE* tableOut = nullptr;
    std::optional<TableWriter> table;
    if (options.Output == BatchOutput::Table) {
        table.emplace(options.ShiftJis ? TableEncoding::ShiftJis : TableEncoding::Utf8);
        std::string error;
        // The table writer is started before the output file is opened, so a failure here leaves
        // no output file.
        if (!table->Start(error)) {
            std::fprintf(stderr, "varnel: no temporary file: %s\n", error.c_str());
            return kSomeNotRead;
        }
    }
    if (table) {
        // "-" sends the table to standard output, which is never closed below.
        tableOut = options.TablePath == "-" ? stdout : std::fopen(options.TablePath.c_str(), "wb");
        if (!tableOut) {
            std::fprintf(stderr, "varnel: cannot write %s: %s\n", options.TablePath.c_str(),
                         std::generic_category().message(errno).c_str());
            return kSomeNotRead;
        }
    }
    // Every analysis allocates and frees its records and its read window; a
    // freed block at the top of a thread's heap is kept for the next file
    // rather than handed back to the system and faulted in again.
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
    ::mallopt(M_MMAP_THRESHOLD, 16 << 20);
    // Full buffering in a static 64 KiB buffer, so each JSON line is not flushed on its own.
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    // Progress is shown only when standard error is a terminal.
    Progress progress(stderr, ::isatty(STDERR_FILENO) == 1);
    uint64_t files = 0, errors = 0;
    Run run(options, view, threads);
    run.Go(
        [&](Done& done) {
            ++files;
            if (done.Failed) ++errors;
            if (options.Output == BatchOutput::Table) {
                table->Add(done.Fields);
            } else if (options.Output == BatchOutput::Json) {
                std::fwrite(done.Text.data(), 1, done.Text.size(), stdout);
            } else if (done.Failed) {
                progress.Clear();
                std::fprintf(stderr, "varnel: %s\n", done.Text.c_str());
            }
        },
        [&](uint64_t done, uint64_t total, bool known) { progress.Update(done, total, known); });
    std::fflush(stdout);
    progress.Finish(files, files);

    bool written = true;
    if (table) {
        written = table->Finish(tableOut);
        // Closing can report a write that failed late. Such a failure counts as an unwritten
        // table.
        if (tableOut != stdout && std::fclose(tableOut) != 0) written = false;
        if (!written) std::fprintf(stderr, "varnel: cannot write %s\n", options.TablePath.c_str());
    }
    std::fprintf(stderr, "varnel: %llu files, %llu errors, %.2f s\n", static_cast<unsigned long long>(files),
                 static_cast<unsigned long long>(errors), progress.Seconds());
    // Any failed entry or table write gives kSomeNotRead.
    return errors == 0 && written ? kAllRead : kSomeNotRead;
}

}  // namespace varnel::cli
