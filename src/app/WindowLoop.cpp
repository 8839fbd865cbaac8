#include "app/WindowLoop.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "app/AutoPlayer.h"
#include "app/FramePacer.h"
#include "app/FrameStepper.h"
#include "app/Game.h"
#include "platform/Audio.h"
#include "platform/Time.h"
#include "render/SceneRenderer.h"
#include "ui/GameSettings.h"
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
    // The command line wins over the settings; the settings' `gpu` is a wish, kept on a
    // machine with no GPU by drawing in software, where `--renderer gpu` asks for a check.
    const render::RendererChoice::Kind stored = GameSettings::StoredRenderer(game.prefs());
    const render::RendererChoice::Kind choice = options.renderer.value_or(
        stored == render::RendererChoice::Kind::GPU ? render::RendererChoice::Kind::AUTO : stored);
    auto renderer = render::SceneRenderer::CreateWindowed(error, choice);
    if (!renderer && choice == render::RendererChoice::Kind::GPU) {
        std::cerr << "lanekeep: --renderer gpu: " << error
                  << "\n(use --renderer auto or software)\n";
        return 1;
    }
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
    const Uint64 started = last;
    std::uint64_t frames = 0;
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
                case SDL_WINDOWEVENT:
                    // The window system may have lost what the window showed.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        view->RedrawAll();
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
        ++frames;
        view->SetVSync(platform::Time::vSyncCount > 0);
        view->Draw(game.scene());
        view->Present();
        // Read every frame: the game sets them itself once its services are up.
        const double interval = FramePacer::Interval(platform::Time::vSyncCount,
                                                     platform::Time::targetFrameRate, refreshRate);
        const double wait = pacer.WaitAfterFrame(seconds(SDL_GetPerformanceCounter()), interval);
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    if (const char* stats = std::getenv("LANEKEEP_WINDOW_STATS"); stats && *stats) {
        // For the window figures (bench/window-figures): frames looped, shown and skipped.
        std::cerr << "window: " << (view->accelerated() ? "accelerated" : "software") << ", "
                  << frames << " frames in "
                  << seconds(SDL_GetPerformanceCounter()) - seconds(started) << " s, "
                  << view->framesPresented() << " presented, " << view->framesSkipped()
                  << " skipped\n";
    }
    game.Quit();
    platform::Audio::Close();
    return 0;
}

}  // namespace game
