// Downloading a picture from a URL into the temporary file the analysis reads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace varnel {

enum class FetchMode {
    Header,  // for analysis: stops at the JPEG frame header or after 64 KB
    Full,    // for the picture view: the whole resource
};

// Called with the status text ("Connecting..", then "N KB Loaded.") and the
// progress: bytes so far and the progress maximum.  Returning false cancels
// the download before its next read.
using FetchProgress = std::function<bool(const std::string& status, int64_t total, int64_t maximum)>;

struct FetchResult {
    bool Opened = false;     // the URL could be opened
    bool Cancelled = false;  // stopped by the progress callback
    int64_t Bytes = 0;       // bytes written to the file
    std::string Error;       // why the URL could not be read, for messages
};

// Downloads `url` into `path`, replacing the file's content.  Only http and
// https URLs are fetched; anything else leaves the file empty.  The agent
// name is "Varnel"; connecting and receiving time out after 10 seconds.
// A header fetch reads in 1024-byte chunks and stops after the chunk that
// completes the frame header, or once more than 65536 bytes have arrived.
// `cancel`, when given, may be set from another thread: the download then
// ends within a few tens of milliseconds in whatever phase it is (name
// lookup, connecting, waiting for the answer, receiving), keeping the data
// written so far, as a cancel from the progress callback does.
FetchResult FetchToFile(const std::string& url, const std::string& path, FetchMode mode,
                        const FetchProgress& progress = {}, const std::atomic<bool>* cancel = nullptr);

// True when the JPEG data hold a baseline or progressive frame header within
// their first 100 segments.
bool ContainsStartOfFrame(std::span<const uint8_t> data) noexcept;

// "N KB Loaded." with N the kilobytes rounded half to even.
std::string LoadedText(int64_t bytes);

// Creates a new, empty, uniquely named file in the user's temporary folder
// (TMPDIR, else /tmp) and returns its path; empty on failure.
std::string MakeTempFileName(const std::string& prefix);

// True for a file-name text that names a URL to fetch ("http://" or
// "https://", case as typed).
bool IsFetchableUrl(const std::string& text);

}  // namespace varnel
