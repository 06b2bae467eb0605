// A download on a thread of its own, so that the window keeps repainting
// and answering while it waits for a slow or silent server.
#pragma once

#include <string>

#include "core/download.h"

namespace varnel::app {

// Runs FetchToFile on a worker thread while this thread's events are
// handled.  `progress` is called on this thread: with every new status
// of the download, and between them at least every few tens of
// milliseconds with the latest one.  When it returns false the download
// is cancelled, in whatever phase it is, and this returns soon after
// with the data received so far kept in the file.
FetchResult FetchInBackground(const std::string& url, const std::string& path, FetchMode mode,
                              const FetchProgress& progress);

}  // namespace varnel::app
