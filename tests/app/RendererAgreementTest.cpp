// The window's accelerated renderer (OpenGL through Mesa on a virtual X display) draws the
// same frames as the software renderer that screenshots and the other tests use: alike over
// the whole frame, and closer still where each label stands, so no text moves or goes
// missing on a GPU.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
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

// The frames of one screen through both renderers; what differs, a line each (empty when
// they are alike). Needs the X display in DISPLAY.
std::string Disagreements(const Screen& screen) {
    std::ostringstream out;
    ShippedGame shipped(ShippedData(), 7);
    screen.reach(shipped);
    if (::testing::Test::HasFailure()) return "the screen was not reached\n";
    std::string error;
    auto gpu =
        SceneRenderer::CreateWindowed(error, render::RendererChoice::Kind::GPU,
                                      SceneRenderer::kWindowWidth, SceneRenderer::kWindowHeight);
    if (!gpu) return "no accelerated window: " + error + "\n";
    auto software = SceneRenderer::CreateOffscreen(error);
    if (!software) return "no off-screen frame: " + error + "\n";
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
        gpu->Present();
        if (drawn.size() != expected.size()) return "the frames differ in size\n";
        const double psnr = Psnr(drawn, expected, w, 0, 0, w, h);
        if (psnr < kFrameLeast) out << "frame " << frame << ": " << psnr << " dB\n";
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
        const platform::RectF expectedBox = DrawnBox({w, h, softwareWith}, {w, h, softwareWithout});
        const platform::RectF drawnBox = DrawnBox({w, h, gpuWith}, {w, h, gpuWithout});
        const std::string what = label.path + " '" + label.text->PlainText() + "'";
        if (expectedBox.w <= 0.0f) {
            // Drawn over by what comes after it in software: so on the GPU.
            if (drawnBox.w > 0.0f) out << what << ": shows on the GPU only\n";
            continue;
        }
        // In place: the same box to a pixel (two canvas units a pixel at this size).
        if (std::abs(drawnBox.x - expectedBox.x) > kPixel ||
            std::abs(drawnBox.y - expectedBox.y) > kPixel ||
            std::abs(drawnBox.xMax() - expectedBox.xMax()) > kPixel ||
            std::abs(drawnBox.yMax() - expectedBox.yMax()) > kPixel) {
            out << what << ": drawn at [" << drawnBox.x << ", " << drawnBox.y << ", " << drawnBox.w
                << " x " << drawnBox.h << "], in software at [" << expectedBox.x << ", "
                << expectedBox.y << ", " << expectedBox.w << " x " << expectedBox.h << "]\n";
        }
        const glm::vec2 a = view.ToWindow(glm::vec2{expectedBox.x, expectedBox.y});
        const glm::vec2 b = view.ToWindow(glm::vec2{expectedBox.xMax(), expectedBox.yMax()});
        const int x0 = std::clamp(static_cast<int>(std::floor(a.x)), 0, w);
        const int y0 = std::clamp(static_cast<int>(std::floor(a.y)), 0, h);
        const int x1 = std::clamp(static_cast<int>(std::ceil(b.x)), 0, w);
        const int y1 = std::clamp(static_cast<int>(std::ceil(b.y)), 0, h);
        const double psnr =
            Psnr(Ink(gpuWith, gpuWithout), Ink(softwareWith, softwareWithout), w, x0, y0, x1, y1);
        if (psnr < kLabelLeast) out << what << ": its ink " << psnr << " dB\n";
    }
    return out.str();
}

class RendererAgreement : public ::testing::TestWithParam<Screen> {};

TEST_P(RendererAgreement, TheAcceleratedWindowDrawsWhatTheSoftwareRendererDraws) {
    if (XvfbDisplay::Program().empty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup --tests installs it); the "
                        "accelerated window cannot be compared";
    XvfbDisplay x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    // The GL libraries keep memory to the end of the process and are unloaded before the
    // leak check could name them, so the GL side runs in a child that ends without one and
    // sends back what it found.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        ::setenv("DISPLAY", x.display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        const std::string found = Disagreements(GetParam());
        const bool written =
            ::write(fds[1], found.data(), found.size()) == static_cast<ssize_t>(found.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    std::string found;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) found.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(found, "");
}

INSTANTIATE_TEST_SUITE_P(Screens, RendererAgreement, ::testing::ValuesIn(EightScreens()),
                         ScreenName);

}  // namespace
}  // namespace game::testing::screens
