// varnel: analyses the files named on the command line.  "-csv" or "-text"
// before a file writes its rows next to it and ends; "-mapion" or "-mapfan"
// opens its map position in the browser and ends.  Otherwise the desktop
// front end takes over with the same arguments, or, without a display, the
// rows of the last file are printed.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/export_target.h"
#include "cli/launch.h"
#include "analysis/analysis.h"
#include "cli/usage.h"
#include "core/download.h"
#include "core/escaped_text.h"
#include "core/export.h"
#include "core/settings.h"
#include "core/text.h"

namespace {

using varnel::cli::Mode;

// A row text as the terminal may see it: cut at its first NUL as the
// layouts cut it, and, when it holds a control character (C0, DEL or C1,
// raw or written as an "&#xH;" escape), those made U+FFFD (kept as its
// escape, which the printing expands).  Other texts stay as they are, so
// the layout's widths do not change.
std::string Printable(const std::string& cp932) {
    const std::string_view cut = varnel::BeforeNul(cp932);
    const std::string utf8 = varnel::RowTextToUtf8(cut);
    std::string clean;
    bool changed = false;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const bool c1 = c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1) {
            clean += "\xEF\xBF\xBD";
            changed = true;
            if (c1) ++i;
        } else {
            clean += static_cast<char>(c);
        }
    }
    return changed ? varnel::Utf8ToCp932Escaped(clean) : std::string(cut);
}

// The rows as the text layout, in UTF-8 with plain line ends.  Texts from
// the file never reach the terminal as control characters (an Exif text
// with escape sequences could retitle or clear it): they are printed as
// U+FFFD, as the window shows them.
void PrintRows(const varnel::AnalysisResult& result) {
    std::vector<varnel::Row> rows = result.Rows;
    for (varnel::Row& row : rows) {
        row.Name = Printable(row.Name);
        row.Info = Printable(row.Info);
    }
    std::string text = varnel::RowTextToUtf8(
        varnel::BuildExport(rows, Printable(result.FileName), varnel::ExportFormat::Text));
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;  // the layout's own line ends become plain
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// The temporary file a URL is downloaded into; removed when the program ends.
class Download {
public:
    ~Download() { Remove(); }
    void Remove() {
        if (!path_.empty()) std::remove(path_.c_str());
        path_.clear();
    }
    // Fetches the start of the picture at `url`; the path of the copy, or
    // empty when no temporary file could be made.
    const std::string& Fetch(const std::string& url) {
        if (path_.empty()) path_ = varnel::MakeTempFileName("ExF");
        if (!path_.empty()) {
            varnel::FetchResult r = varnel::FetchToFile(url, path_, varnel::FetchMode::Header);
            if (!r.Error.empty()) std::fprintf(stderr, "varnel: %s: %s\n", url.c_str(), r.Error.c_str());
        }
        return path_;
    }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::optional<std::string> information = varnel::cli::InformationText(arguments)) {
        std::fputs(information->c_str(), stdout);
        return 0;
    }
    varnel::Settings settings = varnel::LoadSettings();
    if (varnel::cli::IsBatchRun(arguments)) {
        std::string error;
        std::optional<varnel::cli::BatchOptions> batch = varnel::cli::ParseBatchArguments(arguments, error);
        if (!batch) {
            std::fprintf(stderr, "varnel: %s\nTry 'varnel --help'.\n", error.c_str());
            return varnel::cli::kBadUsage;
        }
        return varnel::cli::RunBatch(*batch, settings.View());
    }
    Download download;
    auto analyse = [&](const std::string& file) {
        varnel::AnalysisRequest request;
        request.FileText = file;
        if (varnel::IsFetchableUrl(file)) {
            // A URL is downloaded and its copy analysed, as the window does.
            request.InternetMode = true;
            request.OpenPath = download.Fetch(file);
            if (request.OpenPath.empty()) request.OpenPath = "/nonexistent";
        }
        request.Pictures = false;
        request.Options = settings.View();
        request.MapionHost = settings.MapionHost;
        return varnel::Analyse(request);
    };

    // Files with no mode are left to the window, which analyses them itself.
    std::optional<std::string> lastFile;
    std::optional<varnel::AnalysisResult> lastResult;
    bool exportFailed = false;
    for (const varnel::cli::Step& step : varnel::cli::PlanArguments(arguments)) {
        lastFile = step.File;
        lastResult.reset();
        if (step.Pending == Mode::None) continue;
        varnel::AnalysisResult result = analyse(step.File);
        if (step.Pending == Mode::Map) {
            varnel::cli::OpenInBrowser(result.MapURL);
            return 0;
        }
        varnel::ExportFormat format = varnel::cli::LayoutOf(step.Pending);
        if (varnel::cli::IsFolder(step.File)) {
            // A folder: one export beside each file in it.
            varnel::cli::BatchOptions batch;
            batch.Output = varnel::cli::BatchOutput::ExportBeside;
            batch.Layout = format;
            batch.Recursive = step.Recursive;
            batch.Paths = {step.File};
            return varnel::cli::RunBatch(batch, settings.View());
        }
        // The file name goes into the export in the same code page as the rows.
        std::string bytes = varnel::BuildExport(result.Rows, result.FileName, format);
        std::string error;
        std::string target = varnel::cli::ExportPathForArgument(step.File);
        if (varnel::WriteFileBytes(target, bytes, error)) return 0;
        std::fprintf(stderr, "varnel: cannot write %s\n", error.c_str());
        exportFailed = true;
        lastResult = std::move(result);
    }

    if (varnel::cli::HasDisplay()) {
        download.Remove();  // the window fetches again; starting it replaces this process
        varnel::cli::StartFrontEnd(argv);
    }
    if (exportFailed) return 1;
    if (lastFile) PrintRows(lastResult ? *lastResult : analyse(*lastFile));
    return 0;
}
