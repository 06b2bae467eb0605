// One CSV table for many files: a line per file, a column per item name.
//
// The columns are only known once every file is read, so each file's fields
// go to an unnamed temporary file as they come; Finish() writes the header
// and then the lines read back from it.  Memory holds the column names only,
// whatever the number of files.
#pragma once

#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/analysis.h"

namespace varnel::cli {

enum class TableEncoding { Utf8, ShiftJis };

// The fields of one file: (column name, text), both CP932 except the path,
// which is kept as given.  The first fields are "path", "format", "size"
// and, for a file that could not be read, "error"; then every item row by
// its name and every section row that has a text by its name.  A name seen a
// second time in the same file is numbered: "名前 (2)".
using TableFields = std::vector<std::pair<std::string, std::string>>;
TableFields FieldsOf(const std::string& path, const AnalysisResult& result);
TableFields ErrorFields(const std::string& path, const std::string& error);

class TableWriter {
public:
    explicit TableWriter(TableEncoding encoding);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // False when no temporary file could be made (the reason in `error`).
    bool Start(std::string& error);
    void Add(const TableFields& fields);
    // Writes the table to `out` (an open stream); false on a write error.
    bool Finish(std::FILE* out);

private:
    std::string Encode(const std::string& cp932) const;
    std::string EncodePath(const std::string& path) const;

    TableEncoding encoding_;
    std::FILE* spool_ = nullptr;
    std::vector<std::string> columns_;
    std::unordered_map<std::string, uint32_t> columnIndex_;
};

}  // namespace varnel::cli
