// Every sample file, whole and damaged, goes through the analysis without a
// crash, a hang or a runaway allocation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/analysis.h"
#include "core/text.h"
#include "support/bytes.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;

// Lists the regular files of the corpus directory except its README.md, sorted so every run visits
// them in the same order; an unset directory gives an empty list.
std::vector<fs::path> SampleFiles() {
    std::vector<fs::path> files;
    std::string dir = test::CorpusDir();
    if (dir.empty()) return files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads the whole file in binary mode; a file that cannot be read yields an empty vector, which
// the damage test skips.
std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs each file in the full and the abridged view; each result must have a row, a thumbnail no
// longer than the file and kinds only from 0 to 4.
TEST(Corpus, EverySampleIsAnalysed) {
    auto files = SampleFiles();
    if (files.empty()) GTEST_SKIP() << "sample corpus absent";
    for (const auto& path : files) {
        for (bool abridged : {false, true}) {
            AnalysisRequest request;
            request.FileText = path.string();
            request.Options.Abridged = abridged;
            AnalysisResult r = Analyse(request);
            EXPECT_FALSE(r.Rows.empty()) << path;
            EXPECT_LE(r.ThumbJpeg.size(), fs::file_size(path)) << path;
            for (const Row& row : r.Rows) EXPECT_TRUE(row.Kind >= 0 && row.Kind <= 4) << path;
        }
    }
}

// A small deterministic generator, so every run damages the files the same way.
struct Lcg {
    uint64_t state;
    // Advances the 64-bit state and returns its top 31 bits, so values lie below 2^31.
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
};

TEST(Corpus, DamagedSamplesAreAnalysedSafely) {
    auto files = SampleFiles();
    if (files.empty()) GTEST_SKIP() << "sample corpus absent";
    // One generator with a fixed seed serves all files in sorted order, so adding a sample changes
    // the damage done to every file after it.
    Lcg rng{20261212};
    for (const auto& path : files) {
        std::vector<uint8_t> original = ReadAll(path);
        if (original.empty()) continue;
        // Rounds 0, 4 and 8 truncate; the others overwrite 1 to 16 bytes, with 0xFF in odd rounds
        // and a random byte in even ones.
        for (int round = 0; round < 12; ++round) {
            std::vector<uint8_t> bytes = original;
            if (round % 4 == 0) {
                // The new size lies from 0 to one less than the original; the modulus is never
                // zero since empty files were skipped.
                bytes.resize(rng.Next() % bytes.size());  // truncated
            } else {
                int flips = 1 + static_cast<int>(rng.Next() % 16);
                for (int i = 0; i < flips; ++i) {
                    size_t at = rng.Next() % bytes.size();
                    // Offsets and counts hurt most when they become huge or zero.
                    bytes[at] = static_cast<uint8_t>(round % 2 ? 0xFF : rng.Next());
                }
            }
            std::string name = "damaged-" + path.filename().string();
            AnalysisRequest request;
            // The temporary name keeps the original file name and extension, so extension-based
            // routing still applies to the damaged copy.
            request.FileText = test::WriteTempFile(name, bytes);
            AnalysisResult r = Analyse(request);
            EXPECT_FALSE(r.Rows.empty()) << path << " round " << round;
            EXPECT_LE(r.ThumbJpeg.size(), bytes.size());
        }
    }
}

}  // namespace
}  // namespace varnel
