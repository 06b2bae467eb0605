// The export and clipboard layouts over the rows of an analysis.
//
// Every layout works on the CP932 bytes of the rows and writes them
// unchanged; only the part of a Name or Info before its first NUL byte is
// written.  Every line ends with CR LF, the last one included.
#pragma once

#include <string>
#include <vector>

#include "core/rows.h"

namespace varnel {

enum class ExportFormat { Text, Csv };

// The whole export file: the file-name line, then one line a row.
// `fileName` is the file-name part of the analysed file (CP932).
std::string BuildExport(const std::vector<Row>& rows, const std::string& fileName, ExportFormat format);

// Clipboard layouts.  `selected` holds the indexes of the selected rows in
// list order.
std::string CopyAllText(const std::vector<Row>& rows, const std::string& fileName);
std::string CopySelectedText(const std::vector<Row>& rows, const std::vector<int>& selected);
std::string CopyAllNames(const std::vector<Row>& rows);
std::string CopyAllInfos(const std::vector<Row>& rows, const std::string& fileName);
std::string CopySelectedHtml(const std::vector<Row>& rows, const std::vector<int>& selected);

// The proposed export path: the file-name text with its extension replaced
// by ".txt".
std::string ExportPathFor(const std::string& fileText);

// Writes bytes to a file, replacing its content.  On failure returns false
// and puts a message in `error`; nothing is left behind.
bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace varnel
