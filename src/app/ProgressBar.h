// A progress line on standard error for long runs: how much is done, how fast, how long is
// left. On a terminal it redraws one line in place a few times a second; into a file or a
// pipe it writes a plain line at every tenth of the way, so a log stays readable.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace game {

class ProgressBar {
  public:
    ProgressBar(std::string unit, long long total, std::FILE* out = stderr);
    // `done` of the total so far; draws when it is time to.
    void Update(long long done);
    // The last line, and a line break on a terminal.
    void Finish(long long done);
    // A line of its own between the progress lines (on a terminal the bar is cleared first
    // and drawn again below it at the next update).
    void Note(const std::string& line);

  private:
    void Draw(long long done);

    std::string unit_;
    long long total_;
    std::FILE* out_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
    int lastTenth_ = -1;
    bool noteSinceDraw_ = false;
};

}  // namespace game
