// The progress bar of a batch run on standard error: files done and total,
// files per second and the time left, redrawn at most ten times a second on
// one line.  Drawn only when standard error is a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace varnel::cli {

// The bar's line (without the carriage return): `total` 0 while the walk is
// still counting.
std::string ProgressLine(uint64_t done, uint64_t total, bool totalKnown, double seconds);

class Progress {
public:
    Progress(std::FILE* stream, bool enabled);
    void Update(uint64_t done, uint64_t total, bool totalKnown);
    // Erases the bar, so that a message can take its line.
    void Clear();
    // Draws the final state and ends the bar's line.
    void Finish(uint64_t done, uint64_t total);
    double Seconds() const;

private:
    void Draw(uint64_t done, uint64_t total, bool totalKnown);
    using Clock = std::chrono::steady_clock;
    std::FILE* stream_;
    bool enabled_;
    bool drawn_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDraw_{};
};

}  // namespace varnel::cli
