// The whole analysis, as the command line runs it: the input is written to a
// file, analysed, and its rows laid out for both exports and converted for
// display.
//
// Input: one byte choosing the file extension (kExtensions, modulo its
// size), one byte of view options (bit 0 abridged, bit 1 IPTC, bit 2 PIM,
// bit 3 as a download), then the file's content.  scripts/fuzz-corpus.sh
// writes the same two bytes before each sample; keep the list in step.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/analysis.h"
#include "core/export.h"
#include "core/text.h"

namespace {

// Every extension the routing tells apart, and one it does not know.
constexpr const char* kExtensions[] = {
    ".jpg", ".jpeg", ".tif", ".tiff", ".cr2", ".dcr", ".orf", ".nsk", ".nef", ".pef", ".erf", ".srf",
    ".dng", ".raf",  ".mrw", ".psd",  ".dcm", ".mov", ".jp2", ".x3f", ".avi", ".crw", ".png", ".webp",
    ".jxl", ".arw",  ".sr2", ".srw",  ".nrw", ".rw2", ".rwl", ".3fr", ".iiq", ".mos", ".mef", ".kdc",
    ".fff", ".raw",  ".xmp", ".heic", ".avif", ".cr3", ".mp4", ".3gp", ".bin",
};
constexpr size_t kExtensionCount = sizeof kExtensions / sizeof kExtensions[0];

// A private folder for the input files, removed when the run ends.
std::string folder;

void RemoveFolder() {
    for (const char* ext : kExtensions) std::remove((folder + "/input" + ext).c_str());
    rmdir(folder.c_str());
}

const std::string& Folder() {
    if (folder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/varnel-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        std::atexit(RemoveFolder);
    }
    return folder;
}

}  // namespace

// Keeps the layouts from being optimised away.
size_t laidOut = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::string path = Folder() + "/input" + kExtensions[data[0] % kExtensionCount];
    // An earlier input.xmp would be read as this input's sidecar.
    std::remove((Folder() + "/input.xmp").c_str());
    const uint8_t options = data[1];
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (size > 2 && std::fwrite(data + 2, 1, size - 2, out) != size - 2) std::abort();
    std::fclose(out);

    varnel::AnalysisRequest request;
    request.FileText = path;
    request.Options.Abridged = options & 1;
    request.Options.ShowIPTC = options & 2;
    request.Options.ShowPIM = options & 4;
    request.Options.ShowExtended = options & 16;
    request.InternetMode = options & 8;
    const varnel::AnalysisResult result = varnel::Analyse(request);

    size_t sink = varnel::BuildExport(result.Rows, result.FileName, varnel::ExportFormat::Csv).size();
    sink += varnel::BuildExport(result.Rows, result.FileName, varnel::ExportFormat::Text).size();
    sink += varnel::Cp932ToUtf8(result.Caption).size();
    for (const varnel::Row& row : result.Rows)
        sink += varnel::Cp932ToUtf8(row.Name).size() + varnel::Cp932ToUtf8(row.Info).size();
    // A thumbnail is a copy of bytes of the file.
    if (result.ThumbJpeg.size() > size) std::abort();
    laidOut += sink;
    return 0;
}
