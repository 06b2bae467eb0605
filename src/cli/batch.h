// Batch runs: many files, read on several threads, written in input order.
//
//   varnel --json [-r] [-j N] PATH...
//   varnel --table OUT.csv [--encoding utf-8|shift-jis] [-r] [-j N] PATH...
//
// and the written -csv / -text switches given a folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/export.h"
#include "core/view_options.h"

namespace varnel::cli {

enum class BatchOutput { Json, Table, ExportBeside };

struct BatchOptions {
    BatchOutput Output = BatchOutput::Json;
    std::string TablePath;  // "-" is standard output
    bool ShiftJis = false;  // the table's encoding
    ExportFormat Layout = ExportFormat::Csv;  // for ExportBeside
    bool Recursive = false;
    unsigned Threads = 0;  // 0: one per core
    std::vector<std::string> Paths;
};

// Exit statuses of a batch run.
inline constexpr int kAllRead = 0;
inline constexpr int kSomeNotRead = 1;
inline constexpr int kBadUsage = 2;

// True when `path` names a folder (or a link to one).
bool IsFolder(const std::string& path);

// True when the arguments ask for a batch run (--json or --table among them).
bool IsBatchRun(const std::vector<std::string>& arguments);

// The options of a batch run; nothing, with the reason in `error`, when the
// arguments are not a valid batch run.
std::optional<BatchOptions> ParseBatchArguments(const std::vector<std::string>& arguments, std::string& error);

// Reads every file and writes the output; progress on standard error when it
// is a terminal, then a summary line.  Returns the exit status.
int RunBatch(const BatchOptions& options, const ViewOptions& view);

}  // namespace varnel::cli
