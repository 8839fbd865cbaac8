/*
 * Turns the frame-rate settings into an interval and paces frames by deadlines that far apart.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace game {

double FramePacer::Interval(int vSyncCount, int targetFrameRate, int refreshRate) {
    if (vSyncCount > 0) {
        const int refresh = refreshRate > 0 ? refreshRate : kDefaultRefreshRate;
        return static_cast<double>(vSyncCount) / refresh;
    }
    return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
}

double FramePacer::WaitAfterFrame(double now, double interval) {
    if (interval <= 0.0) {
        next_ = now;
        return 0.0;
    }
    next_ += interval;
    // With a 0.1 s interval and a deadline of 1.0, 1.05 keeps it and 1.25 moves it to 1.25.
    if (next_ < now - interval) next_ = now;
    return std::max(0.0, next_ - now);
}

}  // namespace game
