#include "render/WindowSize.h"

#include <gtest/gtest.h>

using render::WindowSize;

namespace {

TEST(WindowSize, TheTallestNineBySixteenWindowInNinetyPercentOfTheUsableArea) {
    struct Case {
        int usableWidth, usableHeight;
        WindowSize expected;
    };
    const Case cases[] = {
        // A laptop with a task bar: the height decides (0.9 x 728 = 655.2 -> 40 x 16).
        {1366, 728, {360, 640}},
        {1920, 1040, {522, 928}},
        {2560, 1400, {702, 1248}},
        {3840, 2100, {1062, 1888}},
        // A portrait screen: now the width decides (0.9 x 1080 = 972 -> 108 x 9).
        {1080, 1920, {972, 1728}},
        // A very wide, low screen and a narrow, tall one.
        {5120, 1440, {729, 1296}},
        {700, 4000, {630, 1120}},
        // Far too small for a game, still a window.
        {8, 8, {9, 16}},
        // Unknown: the default.
        {0, 0, {540, 960}},
        {-5, 900, {540, 960}},
    };
    for (const Case& c : cases) {
        const WindowSize size = WindowSize::Fit(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size, c.expected) << c.usableWidth << " x " << c.usableHeight << " gave "
                                    << size.width << " x " << size.height;
        // Exactly portrait, so the canvas is never stretched.
        EXPECT_EQ(size.width * 16, size.height * 9);
    }
}

}  // namespace
