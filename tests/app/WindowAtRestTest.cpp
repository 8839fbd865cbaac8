// A window whose frame draws nothing new does not draw it again: a battle held under the
// pause panel or the skill offer, once their fade-in is over, shows the same frame, and every
// frame after the first is skipped until something moves again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ScreenLabels.h"
#include "render/SceneRenderer.h"

namespace game::testing::screens {
namespace {

using render::SceneRenderer;

struct HeldBattle {
    Screen screen;
    nlohmann::json resume;  // the command that lets the battle go on
};

void PrintTo(const HeldBattle& held, std::ostream* os) { *os << held.screen.name; }

class WindowAtRest : public ::testing::TestWithParam<HeldBattle> {};

TEST_P(WindowAtRest, AHeldBattleIsDrawnOnceAndThenLeftAlone) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ShippedGame shipped(ShippedData(), 7);
    GetParam().screen.reach(shipped);
    std::string error;
    auto window =
        SceneRenderer::CreateWindowed(error, render::RendererChoice::Kind::SOFTWARE,
                                      SceneRenderer::kWindowWidth, SceneRenderer::kWindowHeight);
    ASSERT_TRUE(window) << error;
    Game& game = shipped.game();
    for (int frame = 0; frame < 60; ++frame) {
        game.Step(1);
        window->Draw(game.scene());
        window->Present();
    }
    EXPECT_EQ(window->framesPresented(), 1u);
    EXPECT_EQ(window->framesSkipped(), 59u);
    // Lost by the window system, it is drawn again once.
    window->RedrawAll();
    game.Step(1);
    window->Draw(game.scene());
    window->Present();
    EXPECT_EQ(window->framesPresented(), 2u);
    // Play goes on: frames change and are shown again.
    ASSERT_EQ(shipped.Run(GetParam().resume)["ok"], true);
    std::uint64_t before = window->framesPresented();
    for (int frame = 0; frame < 60; ++frame) {
        game.Step(1);
        window->Draw(game.scene());
        window->Present();
    }
    EXPECT_GT(window->framesPresented(), before + 30);
}

std::vector<HeldBattle> HeldBattles() {
    std::vector<HeldBattle> held;
    for (const Screen& s : ShippedScreens()) {
        const std::string name = s.name;
        if (name == "Pause") held.push_back({s, {{"cmd", "key"}, {"key", "Escape"}}});
        if (name == "SkillOffer") held.push_back({s, {{"cmd", "tap"}, {"name", "SkillSlot"}}});
    }
    return held;
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowAtRest, ::testing::ValuesIn(HeldBattles()),
                         [](const ::testing::TestParamInfo<HeldBattle>& info) {
                             return std::string(info.param.screen.name);
                         });

}  // namespace
}  // namespace game::testing::screens
