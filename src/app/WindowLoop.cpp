#include "app/WindowLoop.h"

#include <SDL.h>

#include <iostream>

#include "app/FramePacer.h"
#include "app/Game.h"
#include "platform/Audio.h"
#include "platform/Time.h"
#include "render/SceneRenderer.h"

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
    // Sound only where a person listens; it stays silent when no device opens.
    platform::Audio::Open();
    game.Start();

    constexpr double kStep = 1.0 / 60.0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    auto seconds = [&](Uint64 counter) { return static_cast<double>(counter) / frequency; };
    const int refreshRate = RefreshRate();
    FramePacer pacer(seconds(last));
    double owed = 0.0;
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
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_a) input.QueueKeyDown(platform::Key::A);
                    if (e.key.keysym.sym == SDLK_h) input.QueueKeyDown(platform::Key::H);
                    if (e.key.keysym.sym == SDLK_ESCAPE) input.QueueKeyDown(platform::Key::ESCAPE);
                    break;
                default:
                    break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        owed += static_cast<double>(now - last) / frequency;
        last = now;
        // A stall (a dragged window, a slow machine) must not make the game race to catch up.
        owed = std::min(owed, 4 * kStep);
        while (owed >= kStep) {
            game.Step(1);
            owed -= kStep;
        }
        view->Draw(game.scene());
        view->Present();
        // Read every frame: the game sets them itself once its services are up.
        const double interval = FramePacer::Interval(platform::Time::vSyncCount,
                                                     platform::Time::targetFrameRate, refreshRate);
        const double wait = pacer.WaitAfterFrame(seconds(SDL_GetPerformanceCounter()), interval);
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    (void)options;
    game.Quit();
    platform::Audio::Close();
    return 0;
}

}  // namespace game
