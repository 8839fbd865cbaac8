#include "app/WindowLoop.h"

#include <SDL.h>

#include <iostream>

#include "app/AutoPlayer.h"
#include "app/FramePacer.h"
#include "app/FrameStepper.h"
#include "app/Game.h"
#include "platform/Audio.h"
#include "platform/Time.h"
#include "render/SceneRenderer.h"
#include "ui/SoundBank.h"

namespace game {

namespace {
// The display's refresh rate, or 0 when it does not say.
int RefreshRate() {
    SDL_DisplayMode mode;
    return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
}
}  // namespace

int RunWindowed(Game& game, const LaunchOptions& options) {
    std::string error;
    // The frame is drawn in software; handed to the window as it is, it costs a copy, where a
    // texture upload through GL (a software GL too, on a machine without a GPU) costs more than
    // a third of the drawing again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto renderer = render::SceneRenderer::CreateWindowed(error);
    if (!renderer) {
        std::cerr << "lanekeep: cannot open a window: " << error
                  << "\n(use --headless --autoplay, or --screenshot FILE.png)\n";
        return 1;
    }
    render::SceneRenderer* view = renderer.get();
    game.AttachRenderer(std::move(renderer));
    // Sound only where a person listens; it stays silent when no device opens. The clips are
    // made before the first frame, so no battle stutters while a loop is synthesized.
    if (platform::Audio::Open()) SoundBank::Prepare();
    if (options.autoplay) {
        // The built-in player, to watch: it plays `battles` battles, each one's line going to
        // stdout as in the headless report, and then hands the controls to the person.
        auto player = std::make_unique<AutoPlayer>(AutoPlayer::Scope::ALL, options.player);
        player->onBattleEnd = [number = 0](const AutoPlayer::BattleRecord& r) mutable {
            std::cout << AutoPlayer::FormatRecord(++number, r) << '\n'
                      << AutoPlayer::FormatSkills(r) << '\n'
                      << std::flush;
        };
        game.SetAutoPlayer(std::move(player));
    }
    game.Start();

    FrameStepper stepper;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    auto seconds = [&](Uint64 counter) { return static_cast<double>(counter) / frequency; };
    const int refreshRate = RefreshRate();
    FramePacer pacer(seconds(last));
    bool running = true;
    while (running && !game.hasQuit()) {
        SDL_Event e;
        auto& input = game.scene().input();
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.QueuePointerDown(view->WindowToCanvas(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.QueuePointerUp(view->WindowToCanvas(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    input.QueuePointerMove(view->WindowToCanvas(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    // One notch is about a third of a card row; a turn away from the player
                    // goes up the page.
                    constexpr float kNotch = 110.0f;
                    const float notches =
                        e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.y : -e.wheel.y;
                    input.QueueWheel(notches * kNotch);
                    break;
                }
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_a) game.PressKey(platform::Key::A);
                    if (e.key.keysym.sym == SDLK_h) game.PressKey(platform::Key::H);
                    if (e.key.keysym.sym == SDLK_ESCAPE) game.PressKey(platform::Key::ESCAPE);
                    if (e.key.keysym.sym == SDLK_f) game.PressKey(platform::Key::F);
                    break;
                default:
                    break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        stepper.Advance(game, static_cast<double>(now - last) / frequency);
        last = now;
        if (AutoPlayer* player = game.autoPlayer();
            player && static_cast<int>(player->battles().size()) >= options.battles)
            game.SetAutoPlayer(nullptr);
        view->Draw(game.scene());
        view->Present();
        // Read every frame: the game sets them itself once its services are up.
        const double interval = FramePacer::Interval(platform::Time::vSyncCount,
                                                     platform::Time::targetFrameRate, refreshRate);
        const double wait = pacer.WaitAfterFrame(seconds(SDL_GetPerformanceCounter()), interval);
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    game.Quit();
    platform::Audio::Close();
    return 0;
}

}  // namespace game
