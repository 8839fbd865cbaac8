#include "app/WindowLoop.h"

#include <SDL.h>

#include <iostream>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "platform/Audio.h"
#include "render/SceneRenderer.h"
#include "ui/SoundBank.h"

namespace game {

int RunWindowed(Game& game, const LaunchOptions& options) {
    std::string error;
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
    // A person can watch the built-in player play.
    if (options.autoplay) game.SetAutoPlayer(std::make_unique<AutoPlayer>(AutoPlayer::Scope::ALL));
    game.Start();

    constexpr double kStep = 1.0 / 60.0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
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
        SDL_Delay(1);
    }
    game.Quit();
    platform::Audio::Close();
    return 0;
}

}  // namespace game
