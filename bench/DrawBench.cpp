// The cost of drawing one frame off-screen with the software renderer: the home screen, where
// labels are most of what is drawn, and a running battle. The simulation is not timed here.
// Drawing a scene that has not moved since the last frame costs only recording and comparing
// it; the animated home screen shows a frame of which a little changes, the animated battle
// one in which most meshes move.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Controls.h"
#include "app/Game.h"
#include "data/DataLoader.h"
#include "render/SceneRenderer.h"

namespace {

std::unique_ptr<game::Game> StartedGame() {
    auto data =
        std::make_shared<const game::GameData>(game::LoadGameData(LANEKEEP_SOURCE_DATA_DIR));
    auto game =
        std::make_unique<game::Game>(data, std::make_unique<platform::PreferenceStore>(), 1);
    game->Start();
    game->Step(30);
    game::Controls::Tap(game->scene(), "TutorialOverlayButton");
    game->Step(30);
    return game;
}

void DrawFrames(benchmark::State& state, game::Game& game) {
    std::string error;
    auto renderer = render::SceneRenderer::CreateOffscreen(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        renderer->Draw(game.scene());
        renderer->Present();
    }
}

void BM_DrawHomeScreen(benchmark::State& state) {
    auto game = StartedGame();
    DrawFrames(state, *game);
}
BENCHMARK(BM_DrawHomeScreen)->Unit(benchmark::kMillisecond);

// Steps the game a frame between draws (untimed) and draws each frame; argument 1 draws only
// what changed, 0 the whole frame.
void DrawAnimatedFrames(benchmark::State& state, game::Game& game) {
    std::string error;
    auto renderer = render::SceneRenderer::CreateOffscreen(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer->SetIncremental(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        game.Step(1);
        state.ResumeTiming();
        renderer->Draw(game.scene());
        renderer->Present();
    }
}

// The home screen as a window shows it: the game runs a frame between draws (untimed), so
// its animations change a little of each frame. Argument 1 draws only what changed, 0 the
// whole frame every time.
void BM_DrawHomeScreenAnimated(benchmark::State& state) {
    DrawAnimatedFrames(state, *StartedGame());
}
BENCHMARK(BM_DrawHomeScreenAnimated)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::unique_ptr<game::Game> StartedBattle() {
    auto game = StartedGame();
    game::Controls::Tap(game->scene(), "BattleButton");
    game->Step(120);
    game::Controls::Tap(game->scene(), "Card");
    game->Step(480);
    return game;
}

void BM_DrawBattle(benchmark::State& state) {
    auto game = StartedBattle();
    DrawFrames(state, *game);
}
BENCHMARK(BM_DrawBattle)->Unit(benchmark::kMillisecond);

// A battle as a window shows it: units walk and fight between draws (untimed), so most
// meshes change every frame. Argument 1 draws only what changed, 0 the whole frame.
void BM_DrawBattleAnimated(benchmark::State& state) { DrawAnimatedFrames(state, *StartedBattle()); }
BENCHMARK(BM_DrawBattleAnimated)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same animated battle, HUD and all, in a frame of w x h pixels, drawing only what
// changed, with the world drawn at most `cap` pixels wide (and 16/9 of that high) and scaled
// up; `cap` 0 takes the shipped data's cap, -1 draws the world at the frame's own size.
void BM_DrawBattleAtSize(benchmark::State& state) {
    auto game = StartedBattle();
    std::string error;
    auto renderer = render::SceneRenderer::CreateOffscreen(error, static_cast<int>(state.range(0)),
                                                           static_cast<int>(state.range(1)));
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const game::Tuning::Display& display = game->data().tuning.display;
    const int cap = static_cast<int>(state.range(2));
    renderer->SetWorldResolution(
        cap == 0  ? render::WorldResolution(display.worldMaxWidth, display.worldMaxHeight)
        : cap < 0 ? render::WorldResolution(1 << 20, 1 << 20)
                  : render::WorldResolution(cap, cap * 16 / 9));
    for (auto _ : state) {
        state.PauseTiming();
        game->Step(1);
        state.ResumeTiming();
        renderer->Draw(game->scene());
        renderer->Present();
    }
}
BENCHMARK(BM_DrawBattleAtSize)
    ->ArgNames({"w", "h", "cap"})
    ->Args({1080, 1920, -1})
    ->Args({1296, 2304, -1})
    ->Args({1296, 2304, 0})
    ->Args({1296, 2304, 900})
    ->Args({1296, 2304, 810})
    ->Args({1440, 2560, -1})
    ->Args({1440, 2560, 0})
    ->Iterations(180)  // the same 180 frames of the battle for every size
    ->Unit(benchmark::kMillisecond);

}  // namespace
