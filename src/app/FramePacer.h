// When the window draws its next frame, by the frame-rate settings of Time: a vertical-sync
// count above 0 draws once every that many display refreshes; at 0 the target frame rate
// decides, and a target of 0 or less draws as fast as the machine can. Between two frames the
// window sleeps, so an idle screen costs what its drawing costs and no more.
#pragma once

namespace game {

class FramePacer {
  public:
    // The refresh rate assumed when the display does not tell its own.
    static constexpr int kDefaultRefreshRate = 60;

    // Seconds from one drawn frame to the next; 0 for no wait.
    static double Interval(int vSyncCount, int targetFrameRate, int refreshRate);

    // `start`: the time of the first frame, in seconds on any steady clock.
    explicit FramePacer(double start) : next_(start) {}
    // Called after a frame is drawn, at `now`: how long to sleep before the next one. Frames
    // keep to a fixed grid, so sleeps that end a little early or late even out; a loop that
    // fell more than a frame behind starts the grid again instead of racing to catch up.
    double WaitAfterFrame(double now, double interval);

  private:
    double next_;
};

}  // namespace game
