/*
 * Shows how far a long run has come, from counts the caller passes in. Whether the output is a
 * terminal is settled once, at construction, and decides both how often Update draws and how Draw
 * ends its line.
 */
#include "app/ProgressBar.h"

#include <unistd.h>

#include <algorithm>

namespace game {

namespace {
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
constexpr int kBarWidth = 30;
}  // namespace

// A total below 1 becomes 1, because Update, Finish and Draw divide by it.
ProgressBar::ProgressBar(std::string unit, long long total, std::FILE* out)
    : unit_(std::move(unit)),
      total_(std::max(1LL, total)),
      out_(out),
      terminal_(::isatty(::fileno(out)) == 1),
      start_(std::chrono::steady_clock::now()),
      lastDraw_(start_) {}

void ProgressBar::Update(long long done) {
    const auto now = std::chrono::steady_clock::now();
    if (terminal_) {
        // A note has wiped the bar, so the next update draws it again without waiting out the
        // interval.
        if (!noteSinceDraw_ && now - lastDraw_ < kRedrawEvery) return;
    } else {
        // 14 of 50 gives 140 / 50 = 2. lastTenth_ starts at -1, so the first call writes a line
        // even at 0.
        const int tenth = static_cast<int>(std::min(done, total_) * 10 / total_);
        if (tenth == lastTenth_) return;
        lastTenth_ = tenth;
    }
    lastDraw_ = now;
    Draw(done);
}

void ProgressBar::Finish(long long done) {
    // Into a file the last tenth's line may already be the final one.
    if (terminal_ || std::min(done, total_) * 10 / total_ != lastTenth_) Draw(done);
    if (terminal_) std::fputc('\n', out_);
    std::fflush(out_);
}

void ProgressBar::Note(const std::string& line) {
    std::fprintf(out_, "%s%s\n", terminal_ ? "\r\x1b[K" : "", line.c_str());
    std::fflush(out_);
    noteSinceDraw_ = true;
}

void ProgressBar::Draw(long long done) {
    noteSinceDraw_ = false;
    done = std::min(done, total_);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double rate = seconds > 0 ? done / seconds : 0;
    const int filled = static_cast<int>(done * kBarWidth / total_);
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
    char left[32] = "-";
    if (rate > 0) {
        // Rounded to whole seconds: 90 left at 1.5 a second is 60, shown as 1:00.
        const long long s = static_cast<long long>((total_ - done) / rate + 0.5);
        std::snprintf(left, sizeof left, "%lld:%02lld", s / 60, s % 60);
    }
    std::fprintf(out_, "%s[%s] %lld/%lld %s  %.1f %s a second  %s left%s", terminal_ ? "\r" : "",
                 bar.c_str(), done, total_, unit_.c_str(), rate, unit_.c_str(), left,
                 terminal_ ? "  " : "\n");
    std::fflush(out_);
}

}  // namespace game
