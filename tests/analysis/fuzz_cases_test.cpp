// Every input that once crashed, hung or exhausted memory under the fuzzers
// (tests/fuzz-cases) is analysed in every view, laid out for both exports
// and converted for display.  The sanitizer build of the tests is what
// catches a fault coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "core/export.h"
#include "core/text.h"

namespace varnel {
namespace {

std::vector<std::string> Cases() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(VARNEL_SOURCE_DIR "/tests/fuzz-cases", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.rfind("README", 0) != 0) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzCases, EachAnalysesInEveryView) {
    const std::vector<std::string> cases = Cases();
    if (cases.empty()) GTEST_SKIP() << "no cases in tests/fuzz-cases";
    for (const std::string& path : cases) {
        for (int view = 0; view < 16; ++view) {
            SCOPED_TRACE(path + " view " + std::to_string(view));
            AnalysisRequest request;
            request.FileText = path;
            request.Options.Abridged = view & 1;
            request.Options.ShowIPTC = view & 2;
            request.Options.ShowPIM = view & 4;
            request.InternetMode = view & 8;
            const AnalysisResult result = Analyse(request);
            EXPECT_FALSE(result.Rows.empty());
            EXPECT_FALSE(BuildExport(result.Rows, result.FileName, ExportFormat::Csv).empty());
            EXPECT_FALSE(BuildExport(result.Rows, result.FileName, ExportFormat::Text).empty());
            for (const Row& row : result.Rows) Cp932ToUtf8(row.Name + row.Info);
        }
    }
}

}  // namespace
}  // namespace varnel
