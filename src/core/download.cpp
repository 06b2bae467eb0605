#include "core/download.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <atomic>
#include <memory>
#include <vector>

#include "core/numbers.h"
#include "core/shared_library.h"

namespace varnel {

namespace {

constexpr size_t kHeaderChunk = 1024;
constexpr int64_t kHeaderLimit = 65536;       // a header fetch stops once more has arrived
constexpr int64_t kHeaderProgressMax = 32768;
constexpr int64_t kUnknownLengthMax = 4194304;
constexpr long kTimeoutMs = 10000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libcurl, loaded the first time a URL is fetched.  Linking it would load it
// and its dozens of dependencies at every start of the command line, which
// costs several times what a whole unattended analysis takes.
struct CurlLibrary {
    CURLcode (*GlobalInit)(long) = nullptr;
    CURL* (*EasyInit)() = nullptr;
    CURLcode (*SetOpt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*GetInfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*Cleanup)(CURL*) = nullptr;
    const char* (*StrError)(CURLcode) = nullptr;
    CURLM* (*MultiInit)() = nullptr;
    CURLMcode (*MultiAdd)(CURLM*, CURL*) = nullptr;
    CURLMcode (*MultiRemove)(CURLM*, CURL*) = nullptr;
    CURLMcode (*MultiPerform)(CURLM*, int*) = nullptr;
    CURLMcode (*MultiPoll)(CURLM*, curl_waitfd[], unsigned, int, int*) = nullptr;
    CURLMsg* (*MultiInfo)(CURLM*, int*) = nullptr;
    CURLMcode (*MultiCleanup)(CURLM*) = nullptr;
    bool Loaded = false;
};

const CurlLibrary& Curl() {
    static const CurlLibrary library = [] {
        CurlLibrary l;
        void* h = OpenSharedLibrary("libcurl.so.4");
        if (h == nullptr) return l;
        l.Loaded = BindSymbol(h, "curl_global_init", l.GlobalInit) && BindSymbol(h, "curl_easy_init", l.EasyInit) &&
                   BindSymbol(h, "curl_easy_setopt", l.SetOpt) && BindSymbol(h, "curl_easy_getinfo", l.GetInfo) &&
                   BindSymbol(h, "curl_easy_cleanup", l.Cleanup) && BindSymbol(h, "curl_easy_strerror", l.StrError) &&
                   BindSymbol(h, "curl_multi_init", l.MultiInit) && BindSymbol(h, "curl_multi_add_handle", l.MultiAdd) &&
                   BindSymbol(h, "curl_multi_remove_handle", l.MultiRemove) &&
                   BindSymbol(h, "curl_multi_perform", l.MultiPerform) && BindSymbol(h, "curl_multi_poll", l.MultiPoll) &&
                   BindSymbol(h, "curl_multi_info_read", l.MultiInfo) && BindSymbol(h, "curl_multi_cleanup", l.MultiCleanup);
        if (l.Loaded) l.GlobalInit(CURL_GLOBAL_DEFAULT);
        return l;
    }();
    return library;
}

struct CurlCloser {
    void operator()(CURL* c) const { Curl().Cleanup(c); }
};

// How often a waiting transfer looks at the cancel flag.
constexpr int kCancelPollMs = 40;

// Runs one transfer through the multi interface, so that it can be left
// in any phase (resolving, connecting, waiting for the first byte,
// receiving) within one poll interval of `cancel` being set.  Returns the
// transfer's own result, or CURLE_ABORTED_BY_CALLBACK when cancelled.
CURLcode PerformCancellable(CURL* c, const std::atomic<bool>* cancel) {
    const CurlLibrary& lib = Curl();
    CURLM* multi = lib.MultiInit();
    if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
    lib.MultiAdd(multi, c);
    CURLcode rc = CURLE_OK;
    bool done = false;
    while (!done) {
        if (cancel != nullptr && cancel->load()) {
            rc = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (lib.MultiPerform(multi, &running) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = lib.MultiInfo(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                rc = message->data.result;
                done = true;
            }
        }
        if (done || running == 0) break;
        int ready = 0;
        lib.MultiPoll(multi, nullptr, 0, kCancelPollMs, &ready);
    }
    lib.MultiRemove(multi, c);
    lib.MultiCleanup(multi);
    return rc;
}

// State shared with the transfer callbacks.
struct Transfer {
    FetchMode Mode = FetchMode::Header;
    std::FILE* File = nullptr;
    CURL* Handle = nullptr;
    const FetchProgress* Progress = nullptr;
    std::vector<uint8_t> Pending;  // bytes not yet handed on as a whole chunk
    std::vector<uint8_t> Head;     // what a header fetch has written so far
    int64_t Total = 0;
    int64_t Maximum = 0;
    bool Stop = false;  // a stop condition was met or the user cancelled
    bool Cancelled = false;
    bool WriteFailed = false;

    // One chunk: written, tested and reported.  Returns false to stop.
    bool Chunk(const uint8_t* data, size_t n) {
        if (Stop) return false;
        if (std::fwrite(data, 1, n, File) != n) {
            WriteFailed = true;
            Stop = true;
            return false;
        }
        Total += static_cast<int64_t>(n);
        if (Mode == FetchMode::Header) {
            Head.insert(Head.end(), data, data + n);
            if (ContainsStartOfFrame(Head)) Stop = true;
        }
        if (!Stop && Progress != nullptr && *Progress &&
            !(*Progress)(LoadedText(Total), Total < Maximum ? Total : Maximum, Maximum)) {
            Cancelled = true;
            Stop = true;
        }
        if (Mode == FetchMode::Header && Total > kHeaderLimit) Stop = true;
        return !Stop;
    }

    void LearnLength() {
        if (Mode != FetchMode::Full || Maximum != 0) return;
        curl_off_t length = -1;
        if (::varnel::Curl().GetInfo(Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
            Maximum = length;
        else
            Maximum = kUnknownLengthMax;
    }
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    auto* bytes = reinterpret_cast<const uint8_t*>(data);
    if (t->Mode == FetchMode::Full) {
        t->LearnLength();
        return t->Chunk(bytes, n) ? n : 0;
    }
    // A header fetch reads in chunks of 1024 bytes.
    t->Pending.insert(t->Pending.end(), bytes, bytes + n);
    size_t used = 0;
    while (t->Pending.size() - used >= kHeaderChunk) {
        if (!t->Chunk(t->Pending.data() + used, kHeaderChunk)) return 0;
        used += kHeaderChunk;
    }
    t->Pending.erase(t->Pending.begin(), t->Pending.begin() + static_cast<long>(used));
    return n;
}

}  // namespace

bool IsFetchableUrl(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

bool ContainsStartOfFrame(std::span<const uint8_t> data) noexcept {
    size_t pos = 2;
    for (int i = 0; i < 100; ++i) {
        if (pos + 4 > data.size()) return false;
        unsigned marker = (unsigned{data[pos]} << 8) | data[pos + 1];
        unsigned length = (unsigned{data[pos + 2]} << 8) | data[pos + 3];
        if (marker == 0xFFC0 || marker == 0xFFC2) return true;
        pos += 2 + length;
    }
    return false;
}

std::string LoadedText(int64_t bytes) {
    return std::to_string(RoundHalfEven(static_cast<double>(bytes) / 1024.0)) + " KB Loaded.";
}

std::string MakeTempFileName(const std::string& prefix) {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
    if (folder.back() != '/') folder += '/';
    std::string name = folder + prefix + "-XXXXXX.tmp";
    int fd = mkstemps(name.data(), 4);
    if (fd < 0) return {};
    ::close(fd);
    return name;
}

FetchResult FetchToFile(const std::string& url, const std::string& path, FetchMode mode,
                        const FetchProgress& progress, const std::atomic<bool>* cancel) {
    FetchResult result;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        result.Error = "cannot write the temporary file";
        return result;
    }
    if (progress && !progress("Connecting..", 0, mode == FetchMode::Header ? kHeaderProgressMax : 0)) {
        result.Cancelled = true;
        return result;
    }
    if (!IsFetchableUrl(url)) {
        result.Error = "only http and https addresses are fetched";
        return result;
    }
    const CurlLibrary& lib = Curl();
    if (!lib.Loaded) {
        result.Error = "the download library (libcurl) is not installed";
        return result;
    }
    std::unique_ptr<CURL, CurlCloser> curl(lib.EasyInit());
    if (!curl) {
        result.Error = "the download library could not start";
        return result;
    }
    Transfer t;
    t.Mode = mode;
    t.File = file.get();
    t.Handle = curl.get();
    t.Progress = &progress;
    t.Maximum = mode == FetchMode::Header ? kHeaderProgressMax : 0;

    CURL* c = curl.get();
    lib.SetOpt(c, CURLOPT_URL, url.c_str());
    lib.SetOpt(c, CURLOPT_USERAGENT, "Varnel");
    // Only web addresses: a URL from a dropped link or the clipboard must not
    // reach local files or other protocols.
    lib.SetOpt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.SetOpt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.SetOpt(c, CURLOPT_FOLLOWLOCATION, 1L);
    lib.SetOpt(c, CURLOPT_MAXREDIRS, 10L);
    lib.SetOpt(c, CURLOPT_NOSIGNAL, 1L);
    lib.SetOpt(c, CURLOPT_CONNECTTIMEOUT_MS, kTimeoutMs);
    // Receiving: give up when nothing arrives for 10 seconds.
    lib.SetOpt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib.SetOpt(c, CURLOPT_LOW_SPEED_TIME, kTimeoutMs / 1000);
    lib.SetOpt(c, CURLOPT_WRITEFUNCTION, OnData);
    lib.SetOpt(c, CURLOPT_WRITEDATA, &t);
    // A cancelled transfer does not wait for a name lookup still running.
    lib.SetOpt(c, CURLOPT_QUICK_EXIT, 1L);

    CURLcode rc = PerformCancellable(c, cancel);
    if (rc == CURLE_ABORTED_BY_CALLBACK) t.Cancelled = true;
    // The last, shorter chunk of a header fetch.
    if (rc == CURLE_OK && !t.Pending.empty() && !t.Stop) t.Chunk(t.Pending.data(), t.Pending.size());

    result.Bytes = t.Total;
    result.Cancelled = t.Cancelled;
    bool stoppedByUs = rc == CURLE_WRITE_ERROR && t.Stop && !t.WriteFailed;
    result.Opened = rc == CURLE_OK || stoppedByUs || t.Total > 0;
    if (t.WriteFailed)
        result.Error = "cannot write the temporary file";
    else if (rc != CURLE_OK && !stoppedByUs && rc != CURLE_ABORTED_BY_CALLBACK)
        result.Error = lib.StrError(rc);
    return result;
}

}  // namespace varnel
