#include "core/export.h"

namespace varnel {

std::string BuildExport(const std::vector<Row>&, const std::string&, ExportFormat) { return {}; }
std::string CopyAllText(const std::vector<Row>&, const std::string&) { return {}; }
std::string CopySelectedText(const std::vector<Row>&, const std::vector<int>&) { return {}; }
std::string CopyAllNames(const std::vector<Row>&) { return {}; }
std::string CopyAllInfos(const std::vector<Row>&, const std::string&) { return {}; }
std::string CopySelectedHtml(const std::vector<Row>&, const std::vector<int>&) { return {}; }
std::string ExportPathFor(const std::string& fileText) { return fileText + ".txt"; }
bool WriteFileBytes(const std::string&, const std::string&, std::string& error) {
    error = "not implemented";
    return false;
}

}  // namespace varnel
