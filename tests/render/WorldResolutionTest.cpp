#include "render/WorldResolution.h"

#include <gtest/gtest.h>

#include <cmath>

namespace render {
namespace {

TEST(WorldResolutionTest, AWindowPastTheCapIsDrawnAtTheCapInItsOwnShape) {
    const struct {
        int width, height;
        glm::ivec2 drawn;
    } cases[] = {
        {540, 960, {540, 960}},      // within: drawn as it is
        {1080, 1920, {1080, 1920}},  // on the cap exactly
        {1296, 2304, {1080, 1920}},  // 9:16, larger
        {1440, 2560, {1080, 1920}},  // 9:16, larger
        {1944, 3456, {1080, 1920}},  // a 4K display's window
        {1200, 1920, {1080, 1728}},  // wider than 9:16: the width sets the scale
        {1000, 3000, {640, 1920}},   // narrower: the height does
        {3840, 2160, {1080, 608}},   // landscape
        {1081, 1921, {1080, 1919}},  // a pixel over
        {1100, 1800, {1080, 1767}},  // only the width over
    };
    const WorldResolution cap;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const glm::ivec2 drawn = cap.For(c.width, c.height);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_LE(drawn.x, cap.maxWidth());
        EXPECT_LE(drawn.y, cap.maxHeight());
        // The same shape within half a pixel on the side that did not set the scale.
        const double scale = std::min(static_cast<double>(drawn.x) / c.width,
                                      static_cast<double>(drawn.y) / c.height);
        EXPECT_LE(std::abs(c.width * scale - drawn.x), 0.5 + 1e-9);
        EXPECT_LE(std::abs(c.height * scale - drawn.y), 0.5 + 1e-9);
    }
}

TEST(WorldResolutionTest, ADesignersCapBoundsBothSidesAndNothingShrinksToNothing) {
    const WorldResolution cap(720, 1280);
    EXPECT_EQ(cap.For(1440, 2560), glm::ivec2(720, 1280));
    EXPECT_EQ(cap.For(720, 1280), glm::ivec2(720, 1280));
    EXPECT_EQ(cap.For(100000, 10), glm::ivec2(720, 1));
    EXPECT_EQ(cap.For(0, -5), glm::ivec2(1, 1));
    EXPECT_EQ(WorldResolution(0, 0).For(50, 50), glm::ivec2(1, 1));
}

}  // namespace
}  // namespace render
