// A window draws again only where a frame changed; what it shows must be, pixel for pixel,
// the frame drawn whole, through the home screen's animations and a running battle.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "app/Controls.h"
#include "render/SceneRenderer.h"

namespace game {
namespace {

std::size_t DifferingBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return a.size() + b.size();
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST(IncrementalFrameTest, ShowsTheSamePixelsAsAWholeFrame) {
    testing::ShippedGame shipped(testing::ShippedData(), 7);
    Game& game = shipped.game();
    std::string error;
    auto incremental = render::SceneRenderer::CreateOffscreen(error);
    auto whole = render::SceneRenderer::CreateOffscreen(error);
    ASSERT_TRUE(incremental && whole) << error;
    whole->SetIncremental(false);
    auto compare = [&](const std::string& where, int frames, int stepsEach) {
        for (int i = 0; i < frames; ++i) {
            game.Step(stepsEach);
            incremental->Draw(game.scene());
            incremental->Present();
            whole->Draw(game.scene());
            whole->Present();
            ASSERT_EQ(DifferingBytes(incremental->ReadFrame(), whole->ReadFrame()), 0u)
                << where << ", frame " << i;
        }
    };
    compare("first launch", 20, 1);
    Controls::Tap(game.scene(), "TutorialOverlayButton");
    compare("home screen", 40, 1);
    Controls::Tap(game.scene(), "BattleButton");
    compare("battle start", 30, 4);
    Controls::Tap(game.scene(), "Card");
    compare("battle", 60, 3);
}

}  // namespace
}  // namespace game
