// Without a GPU a window past the world's cap draws the battlefield at the cap and scales it
// up, while every label keeps the window's own pixels; within the cap nothing changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenLabels.h"
#include "render/SceneRenderer.h"
#include "render/WorldResolution.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each limit is 1,048,576, far above the largest frame drawn here, 1440 x 2560, so a renderer
// given this draws its world at the window's own size.
const render::WorldResolution NO_CAP(1 << 20, 1 << 20);

// A failed creation is reported with its error and returned as null, since an ASSERT cannot be
// used in a function that returns a value. Callers must therefore assert the pointer before
// drawing.
std::unique_ptr<render::SceneRenderer> Renderer(int width, int height,
                                                const render::WorldResolution& cap) {
    std::string error;
    auto renderer = render::SceneRenderer::CreateOffscreen(error, width, height);
    EXPECT_TRUE(renderer) << error;
    if (renderer) renderer->SetWorldResolution(cap);
    return renderer;
}

// The name matters only for the kept PNG. Frames drawn under one name share one path, so the loops
// below don't leave a file per frame.
Bytes Draw(render::SceneRenderer& renderer, platform::Scene& scene, const std::string& name) {
    renderer.Draw(scene);
    // LANEKEEP_RENDER_OUT=dir keeps the frames to look at.
    if (const char* keep = std::getenv("LANEKEEP_RENDER_OUT")) {
        renderer.SavePNG((std::filesystem::path(keep) / (name + ".png")).string());
    }
    return renderer.ReadFrame();
}

// A frame holds four bytes a pixel, so channel 2 of pixel 10 is byte 42.
int Channel(const Bytes& frame, std::size_t pixel, int c) { return frame[pixel * 4 + c]; }

// Sums the gaps of the first three channels, from 0 to 765, and leaves out the fourth byte: (10,
// 20, 30) against (12, 20, 25) gives 7.
int Difference(const Bytes& a, const Bytes& b, std::size_t pixel) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(Channel(a, pixel, c) - Channel(b, pixel, c));
    return d;
}

TEST(ScaledWorldTest, WithinTheCapABattleIsDrawnExactlyAsWithout) {
    testing::ShippedGame game(testing::ShippedData(), 7);
    testing::screens::Battle(game);
    platform::Scene& scene = game.game().scene();
    // The last size is wider than 1080 but has fewer pixels than 1080 x 1920, 1,920,000 against
    // 2,073,600, and must still count as within the cap.
    const struct { int width, height; } sizes[] = {{540, 960}, {1080, 1920}, {1200, 1600}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        auto capped = Renderer(size.width, size.height, render::WorldResolution());
        auto plain = Renderer(size.width, size.height, NO_CAP);
        ASSERT_TRUE(capped && plain);
        for (int frame = 0; frame < 3; ++frame) {
            // One step serves both renderers, so they draw the same moment and only the cap can
            // make their frames differ.
            game.game().Step(4);
            ASSERT_EQ(Draw(*capped, scene, "within"), Draw(*plain, scene, "within-plain"))
                << "frame " << frame;
        }
    }
}

TEST(ScaledWorldTest, PastTheCapLabelsStaySharpWhileTheWorldIsDrawnSmall) {
    testing::ShippedGame game(testing::ShippedData(), 7);
    testing::screens::Battle(game);
    platform::Scene& scene = game.game().scene();
    auto capped = Renderer(1440, 2560, render::WorldResolution());
    auto plain = Renderer(1440, 2560, NO_CAP);
    ASSERT_TRUE(capped && plain);
    const Bytes cappedWith = Draw(*capped, scene, "battle-1440-capped");
    const Bytes plainWith = Draw(*plain, scene, "battle-1440-uncapped");
    // The same frame with every label blank tells the labels' pixels apart.
    std::vector<std::pair<platform::Text*, std::string>> blanked;
    // The game must not step until the texts are put back: the pointers lead into the live scene,
    // and a step could rewrite a blanked label.
    for (const testing::screens::LabelOnShow& label : testing::screens::LabelsOnShow(scene)) {
        blanked.emplace_back(label.text, label.text->text);
        label.text->text.clear();
    }
    ASSERT_GE(blanked.size(), 3u) << "a battle's HUD shows its coins, energy and wave";
    const Bytes cappedWithout = Draw(*capped, scene, "battle-1440-capped-unlabelled");
    for (auto& [text, kept] : blanked) text->text = kept;

    const std::size_t pixels = cappedWith.size() / 4;
    std::size_t labelPixels = 0, labelSame = 0, worldDiffering = 0;
    long labelDifference = 0;
    double squared = 0.0;
    // The squared error covers the whole picture, while the other tallies split it into label
    // pixels and world pixels.
    for (std::size_t p = 0; p < pixels; ++p) {
        const int d = Difference(cappedWith, plainWith, p);
        for (int c = 0; c < 3; ++c) {
            const double e = Channel(cappedWith, p, c) - Channel(plainWith, p, c);
            squared += e * e;
        }
        // A pixel belongs to a label if blanking the labels changed it in the capped frame; d then
        // tells whether the uncapped frame agrees there.
        if (Difference(cappedWith, cappedWithout, p) > 0) {
            ++labelPixels;
            labelSame += d == 0;
            labelDifference += d;
        } else {
            worldDiffering += d > 0;
        }
    }
    ASSERT_GT(labelPixels, 2000u);
    // The world is drawn at 1080 x 1920 and scaled: its edges differ, its picture is alike.
    EXPECT_GT(worldDiffering, pixels / 100);
    // 33 dB allows a mean squared error of about 32.6, or some 5.7 steps of 255 a channel.
    // Identical frames would give infinity and pass, so it takes the check above to prove that
    // scaling happened at all.
    const double psnr = 10.0 * std::log10(255.0 * 255.0 / (squared / (pixels * 3.0)));
    EXPECT_GE(psnr, 33.0);
    // Letters and their rims are the full-size frame's: only where a letter's soft edge lets
    // the world through do they differ at all.
    EXPECT_GE(static_cast<double>(labelSame) / labelPixels, 0.97)
        << labelSame << " of " << labelPixels;
    // This bounds how far the few differing label pixels may stray: if 3% differ, they may average
    // about 33 over their three channels.
    EXPECT_LE(static_cast<double>(labelDifference) / labelPixels, 1.0);
}

// The window is 1.2 times 1080 x 1920, so world pixels don't fall on whole window pixels and a
// redrawn region's edges are put to the test.
TEST(ScaledWorldTest, PastTheCapDrawingOnlyWhatChangedShowsTheWholeFrame) {
    testing::ShippedGame game(testing::ShippedData(), 7);
    testing::screens::Battle(game);
    platform::Scene& scene = game.game().scene();
    auto incremental = Renderer(1296, 2304, render::WorldResolution());
    auto whole = Renderer(1296, 2304, render::WorldResolution());
    ASSERT_TRUE(incremental && whole);
    // This renderer is the reference.
    whole->SetIncremental(false);
    for (int frame = 0; frame < 12; ++frame) {
        // Six single steps make small changes between frames, then six of five steps make larger
        // ones.
        game.game().Step(frame < 6 ? 1 : 5);
        incremental->Draw(scene);
        incremental->Present();
        whole->Draw(scene);
        whole->Present();
        ASSERT_EQ(incremental->ReadFrame(), whole->ReadFrame()) << "frame " << frame;
    }
}

}  // namespace
}  // namespace game
