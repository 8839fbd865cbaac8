// The window's accelerated renderer (OpenGL through Mesa on a virtual X display) draws the
// same frames as the software renderer that screenshots and the other tests use: alike over
// the whole frame, and closer still where each label stands, so no text moves or goes
// missing on a GPU.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScreenLabels.h"
#include "XvfbDisplay.h"
#include "render/CanvasViewport.h"
#include "render/SceneRenderer.h"

namespace game::testing::screens {
namespace {

using render::SceneRenderer;
using testing_support::XvfbDisplay;

constexpr double kFrameLeast = 30.0;  // dB, the whole frame
constexpr double kLabelLeast = 34.0;  // dB, each label's own ink in its box
constexpr float kPixel = 2.0f;        // canvas units a pixel of a 540 x 960 frame

// Peak signal-to-noise over red, green and blue of the pixels inside [x0, x1) x [y0, y1);
// 100 dB stands for identical pixels.
double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width,
            int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    std::size_t n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                const double d = static_cast<double>(a[i + c]) - b[i + c];
                sum += d * d;
                ++n;
            }
        }
    }
    if (n == 0 || sum == 0.0) return 100.0;
    return 10.0 * std::log10(255.0 * 255.0 / (sum / static_cast<double>(n)));
}

// What a label adds to a frame: the signed difference with it and without it, moved to the
// middle of a byte (128 for no change) so that PSNR can compare it.
std::vector<std::uint8_t> Ink(const std::vector<std::uint8_t>& with,
                              const std::vector<std::uint8_t>& without) {
    std::vector<std::uint8_t> ink(with.size(), 128);
    for (std::size_t i = 0; i < with.size(); ++i) {
        ink[i] = static_cast<std::uint8_t>(std::clamp(128 + (with[i] - without[i]) / 2, 0, 255));
    }
    return ink;
}

// The screens a player meets on the way through a first battle.
std::vector<Screen> EightScreens() {
    std::vector<Screen> chosen;
    for (const Screen& s : ShippedScreens()) {
        const std::string name = s.name;
        if (name == "FirstLaunch" || name == "Home" || name == "Shop" || name == "Cards" ||
            name == "Merge" || name == "Battle" || name == "SkillOffer" || name == "Victory")
            chosen.push_back(s);
    }
    return chosen;
}

class RendererAgreement : public ::testing::TestWithParam<Screen> {};

TEST_P(RendererAgreement, TheAcceleratedWindowDrawsWhatTheSoftwareRendererDraws) {
    if (XvfbDisplay::Program().empty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup --tests installs it); the "
                        "accelerated window cannot be compared";
    XvfbDisplay x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", x.display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);

    ShippedGame shipped(ShippedData(), 7);
    GetParam().reach(shipped);
    std::string error;
    auto gpu =
        SceneRenderer::CreateWindowed(error, render::RendererChoice::Kind::GPU,
                                      SceneRenderer::kWindowWidth, SceneRenderer::kWindowHeight);
    ASSERT_TRUE(gpu) << error;
    auto software = SceneRenderer::CreateOffscreen(error);
    ASSERT_TRUE(software) << error;
    const int w = SceneRenderer::kWindowWidth;
    const int h = SceneRenderer::kWindowHeight;
    const render::CanvasViewport view(w, h);
    Game& game = shipped.game();
    for (int frame = 0; frame < 3; ++frame) {
        if (frame > 0) game.Step(1);
        gpu->Draw(game.scene());
        software->Draw(game.scene());
        const std::vector<std::uint8_t> drawn = gpu->ReadFrame();
        const std::vector<std::uint8_t> expected = software->ReadFrame();
        ASSERT_EQ(drawn.size(), expected.size()) << "frame " << frame;
        gpu->Present();
        EXPECT_GE(Psnr(drawn, expected, w, 0, 0, w, h), kFrameLeast) << "frame " << frame;
    }
    // Each label's own ink: the frame with it less the frame without it, through each
    // renderer, compared over the box of the pixels it changes. What lies under a label
    // (a shape's edge, rounded a little differently by GL) falls out of the difference.
    auto both = [&] {
        gpu->Draw(game.scene());
        software->Draw(game.scene());
        return std::pair{gpu->ReadFrame(), software->ReadFrame()};
    };
    const auto [gpuWith, softwareWith] = both();
    for (const LabelOnShow& label : LabelsOnShow(game.scene())) {
        const std::string kept = label.text->text;
        label.text->text.clear();
        const auto [gpuWithout, softwareWithout] = both();
        label.text->text = kept;
        const render::testing::FrameBytes expectedWith{w, h, softwareWith};
        const render::testing::FrameBytes expectedWithout{w, h, softwareWithout};
        const render::testing::FrameBytes drawnWith{w, h, gpuWith};
        const render::testing::FrameBytes drawnWithout{w, h, gpuWithout};
        const platform::RectF expectedBox = DrawnBox(expectedWith, expectedWithout);
        const platform::RectF drawnBox = DrawnBox(drawnWith, drawnWithout);
        const std::string what = label.path + " '" + label.text->PlainText() + "'";
        if (expectedBox.w <= 0.0f) {
            // Drawn over by what comes after it in software: so on the GPU.
            EXPECT_EQ(drawnBox.w, 0.0f) << what;
            continue;
        }
        // In place: the same box to a pixel (two canvas units a pixel at this size).
        EXPECT_NEAR(drawnBox.x, expectedBox.x, kPixel) << what;
        EXPECT_NEAR(drawnBox.y, expectedBox.y, kPixel) << what;
        EXPECT_NEAR(drawnBox.xMax(), expectedBox.xMax(), kPixel) << what;
        EXPECT_NEAR(drawnBox.yMax(), expectedBox.yMax(), kPixel) << what;
        const glm::vec2 a = view.ToWindow(glm::vec2{expectedBox.x, expectedBox.y});
        const glm::vec2 b = view.ToWindow(glm::vec2{expectedBox.xMax(), expectedBox.yMax()});
        const int x0 = std::clamp(static_cast<int>(std::floor(a.x)), 0, w);
        const int y0 = std::clamp(static_cast<int>(std::floor(a.y)), 0, h);
        const int x1 = std::clamp(static_cast<int>(std::ceil(b.x)), 0, w);
        const int y1 = std::clamp(static_cast<int>(std::ceil(b.y)), 0, h);
        EXPECT_GE(
            Psnr(Ink(gpuWith, gpuWithout), Ink(softwareWith, softwareWithout), w, x0, y0, x1, y1),
            kLabelLeast)
            << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RendererAgreement, ::testing::ValuesIn(EightScreens()),
                         ScreenName);

}  // namespace
}  // namespace game::testing::screens
