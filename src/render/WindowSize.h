// The size of the game's window on a display: the tallest 9:16 window that fits in 90 % of the
// display's usable area (the screen less task bars and docks), so the whole portrait game shows
// on a small laptop screen as on a tall monitor.
#pragma once

namespace render {

struct WindowSize {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr double kScreenShare = 0.9;

    int width = kDefaultWidth;
    int height = kDefaultHeight;

    // For a usable area of this many pixels; the default size when the area is unknown (not
    // positive), and at least 9 x 16 on a display too small for that.
    static WindowSize Fit(int usableWidth, int usableHeight);

    bool operator==(const WindowSize&) const = default;
};

}  // namespace render
