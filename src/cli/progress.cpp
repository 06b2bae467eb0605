/*
 * Draws a one-line progress bar. ProgressLine builds the text from the counts and the elapsed
 * time, and Progress redraws it over itself with a carriage return and an erase-to-end-of-line
 * escape, at most once per 100 ms. Clear blanks the line before other output; Finish draws the
 * final state without throttling and ends the line. A disabled Progress writes nothing.
 */
#include "cli/progress.h"

#include <algorithm>

#include "core/text.h"

namespace varnel::cli {

namespace {

constexpr int kBarCells = 24;

std::string Clock(double seconds) {
    // Rounds to the nearest second: 59.6 becomes 60 and prints as "1:00".
    auto s = static_cast<long long>(seconds + 0.5);
    // For example, 3725 seconds prints as "1:02:05".
    if (s >= 3600) return Fmt("%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return Fmt("%lld:%02lld", s / 60, s % 60);
}

}  // namespace

std::string ProgressLine(uint64_t done, uint64_t total, bool totalKnown, double seconds) {
    double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    // The fraction is clamped to 1 so done above total cannot overfill the bar; an unknown or zero
    // total gives an empty bar.
    double part = totalKnown && total > 0 ? std::min(1.0, static_cast<double>(done) / static_cast<double>(total)) : 0;
    // For example, 10 of 40 files gives 0.25 × 24 = 6 cells of '#' and 18 of '.'.
    int filled = static_cast<int>(part * kBarCells);
    std::string line(1, '[');
    line.append(static_cast<size_t>(filled), '#');
    line.append(static_cast<size_t>(kBarCells - filled), '.');
    line.append("] ");
    line += totalKnown ? Fmt("%llu/%llu files", static_cast<unsigned long long>(done),
                             static_cast<unsigned long long>(total))
                       : Fmt("%llu/? files", static_cast<unsigned long long>(done));
    line += Fmt("  %.0f files/s", rate);
    // The remaining files divided by the rate: 30 left at 5 files/s gives "0:06 left"; min keeps
    // done above total from wrapping the unsigned subtraction.
    if (totalKnown && rate > 0) line += "  " + Clock(static_cast<double>(total - std::min(done, total)) / rate) + " left";
    return line;
}

Progress::Progress(std::FILE* stream, bool enabled) : stream_(stream), enabled_(enabled) {}

double Progress::Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

void Progress::Update(uint64_t done, uint64_t total, bool totalKnown) {
    if (!enabled_) return;
    Clock::time_point now = Clock::now();
    // The first draw always happens; later ones wait until 100 ms have passed since the last one.
    if (drawn_ && now - lastDraw_ < std::chrono::milliseconds(100)) return;
    lastDraw_ = now;
    Draw(done, total, totalKnown);
}

void Progress::Draw(uint64_t done, uint64_t total, bool totalKnown) {
    drawn_ = true;
    std::string line(1, '\r');
    line.append(ProgressLine(done, total, totalKnown, Seconds()));
    line.append("\x1b[K");
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);
}

void Progress::Clear() {
    if (!enabled_ || !drawn_) return;
    std::fputs("\r\x1b[K", stream_);
    drawn_ = false;
}

void Progress::Finish(uint64_t done, uint64_t total) {
    if (!enabled_) return;
    // The final state is drawn even when the last update was throttled, and the total is treated
    // as known.
    Draw(done, total, true);
    std::fputs("\n", stream_);
    std::fflush(stream_);
}

}  // namespace varnel::cli
