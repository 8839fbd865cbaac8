/*
 * Runs the scaler on small pictures and compares whole outputs, so a pixel that is off by one bit
 * shows. Most cases make a reference with one scale over the full output, then scale again in
 * pieces or from an edited source and compare the two. The remaining ones check flat colours,
 * equal sizes and a black-to-white edge against values known beforehand. A scaler is built for one
 * pair of sizes, and each source picture has to match the first of them.
 */
#include "render/PixelScaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace render {
namespace {

// Rows lie one after another without padding, so the pitch is four bytes per pixel and two
// pictures of one size can be compared as plain memory.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(w * h, fill) {}
    const std::uint8_t* bytes() const {
        return reinterpret_cast<const std::uint8_t*>(pixels.data());
    }
    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
    int pitch() const { return width * 4; }
    std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
};

Picture Noise(int w, int h, unsigned seed) {
    Picture p(w, h);
    // The standard fixes this generator's sequence, so a seed gives the same noise on every
    // platform.
    std::mt19937 random(seed);
    for (std::uint32_t& v : p.pixels) v = static_cast<std::uint32_t>(random());
    return p;
}

Picture ScaleWhole(PixelScaler& scaler, const Picture& from) {
    Picture to(scaler.to().x, scaler.to().y);
    scaler.Scale(from.bytes(), from.pitch(), to.bytes(), to.pitch(), {0, 0, to.width, to.height});
    return to;
}

TEST(PixelScalerTest, AreasScaledApartGiveThePixelsOfOneWholeScale) {
    const Picture from = Noise(90, 160, 3);
    PixelScaler scaler({90, 160}, {120, 213});
    const Picture whole = ScaleWhole(scaler, from);
    // A pixel that no area writes keeps this filler and so shows up as a difference from the whole
    // scale.
    Picture pieces(120, 213, 0xDEADBEEF);
    // Overlapping, touching the edges, and sticking out of the picture.
    const SDL_Rect areas[] = {
        {0, 0, 64, 64}, {64, 0, 56, 64}, {0, 64, 120, 100}, {37, 50, 30, 40}, {-5, 150, 200, 90}};
    // Together the areas cover all 213 rows: the first two rows 0 to 63, the third 64 to 163, the
    // last 150 onwards. The last also runs from x -5 to 194 and past the bottom, so it has to be
    // clipped to the picture.
    for (const SDL_Rect& area : areas) {
        scaler.Scale(from.bytes(), from.pitch(), pieces.bytes(), pieces.pitch(), area);
    }
    EXPECT_EQ(std::memcmp(whole.pixels.data(), pieces.pixels.data(), whole.pixels.size() * 4), 0);
}

TEST(PixelScalerTest, KeepsFlatColoursAndTheSizeItIsGiven) {
    const struct {
        glm::ivec2 from, to;
    } cases[] = {
        {{3, 5}, {7, 11}}, {{1, 1}, {9, 4}}, {{90, 160}, {120, 213}}, {{64, 64}, {64, 64}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + " x " + std::to_string(c.from.y));
        PixelScaler scaler(c.from, c.to);
        // The four bytes all differ, so swapped channels would show as well as rounding that loses
        // a step.
        const Picture flat = ScaleWhole(scaler, Picture(c.from.x, c.from.y, 0x80C0FF20u));
        for (std::uint32_t v : flat.pixels) ASSERT_EQ(v, 0x80C0FF20u);
    }
    // At the same size every pixel is its own.
    const Picture from = Noise(64, 64, 5);
    PixelScaler same({64, 64}, {64, 64});
    EXPECT_EQ(ScaleWhole(same, from).pixels, from.pixels);
}

TEST(PixelScalerTest, ABlendLiesBetweenTheTwoPixelsItMixesChannelByChannel) {
    // Black and white halves: every output byte between 0 and 255, each channel alike, and a
    // ramp that never turns back across the seam.
    Picture from(4, 1);
    from.pixels = {0x00000000u, 0x00000000u, 0xFFFFFFFFu, 0xFFFFFFFFu};
    PixelScaler scaler({4, 1}, {12, 1});
    const Picture to = ScaleWhole(scaler, from);
    std::uint32_t last = 0;
    for (int x = 0; x < 12; ++x) {
        const std::uint32_t v = to.At(x, 0);
        const std::uint32_t channel = v & 0xFF;
        // The product copies the low byte into all four: 0x55 becomes 0x55555555.
        EXPECT_EQ(v, channel * 0x01010101u) << x;
        EXPECT_GE(channel, last) << x;
        last = channel;
    }
    EXPECT_EQ(to.At(0, 0), 0u);
    EXPECT_EQ(to.At(11, 0), 0xFFFFFFFFu);
}

TEST(PixelScalerTest, AChangeReachesNoOutputPixelOutsideItsReach) {
    PixelScaler scaler({90, 160}, {120, 213});
    Picture from = Noise(90, 160, 7);
    const Picture before = ScaleWhole(scaler, from);
    const SDL_Rect changed[] = {{0, 0, 1, 1}, {40, 70, 9, 3}, {89, 159, 1, 1}, {10, 0, 80, 2}};
    for (const SDL_Rect& c : changed) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Picture edited = from;
        for (int y = c.y; y < c.y + c.h; ++y) {
            // Flipping every bit of the three low bytes makes each edited pixel differ from its
            // old value.
            for (int x = c.x; x < c.x + c.w; ++x) edited.pixels[y * 90 + x] ^= 0x00FFFFFFu;
        }
        const Picture after = ScaleWhole(scaler, edited);
        const SDL_Rect reach = scaler.Reach(c);
        ASSERT_GT(reach.w, 0);
        int differing = 0;
        for (int y = 0; y < 213; ++y) {
            for (int x = 0; x < 120; ++x) {
                if (before.At(x, y) == after.At(x, y)) continue;
                ++differing;
                EXPECT_TRUE(x >= reach.x && x < reach.x + reach.w && y >= reach.y &&
                            y < reach.y + reach.h)
                    << x << "," << y;
            }
        }
        // Without a visible change the loop above would pass having checked nothing.
        EXPECT_GT(differing, 0);
    }
    // Column 200 is beyond the 90-wide source, so nothing is reached.
    EXPECT_EQ(scaler.Reach({200, 0, 5, 5}).w, 0);
}

}  // namespace
}  // namespace render
