#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(FramePacerTest, TheSettingsGiveTheIntervalBetweenFrames) {
    struct Case {
        int vSyncCount, targetFrameRate, refreshRate;
        double interval;
    };
    for (const Case& c : {
             Case{0, 60, 144, 1.0 / 60},  // the game's own setting: the target decides
             Case{0, 30, 60, 1.0 / 30},
             Case{1, 30, 75, 1.0 / 75},  // a sync count overrules the target
             Case{2, -1, 120, 2.0 / 120},
             Case{1, 60, 0, 1.0 / 60},  // a display that does not tell counts as 60 Hz
             Case{0, -1, 60, 0.0},      // no target: as fast as it can
             Case{0, 0, 60, 0.0},
             Case{-1, 50, 60, 1.0 / 50},
         }) {
        EXPECT_DOUBLE_EQ(FramePacer::Interval(c.vSyncCount, c.targetFrameRate, c.refreshRate),
                         c.interval)
            << c.vSyncCount << " " << c.targetFrameRate << " " << c.refreshRate;
    }
}

TEST(FramePacerTest, FramesKeepToTheirGridAndABigStallStartsItAgain) {
    const double step = 0.02;
    FramePacer pacer(10.0);
    // Drawing took 5 ms: sleep for the rest of the frame.
    EXPECT_NEAR(pacer.WaitAfterFrame(10.005, step), 0.015, 1e-9);
    // Woke 2 ms late and drew for 5 ms: the next frame is still due on the grid, at 10.04.
    EXPECT_NEAR(pacer.WaitAfterFrame(10.027, step), 0.013, 1e-9);
    // Half a frame behind: no sleep, and the grid holds.
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(10.07, step), 0.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(10.075, step), 0.005, 1e-9);
    // A stall of a second: the grid starts again from now rather than drawing fifty frames
    // back to back.
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(11.2, step), 0.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(11.205, step), 0.015, 1e-9);
    // No interval: never a wait.
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(11.21, 0.0), 0.0);
}

}  // namespace
}  // namespace game
