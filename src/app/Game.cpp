#include "app/Game.h"

#include "app/AutoPlayer.h"
#include "app/QuitSignal.h"
#include "app/StateReport.h"
#include "render/SceneRenderer.h"
#include "scene/MainScene.h"

namespace game {

Game::Game(std::shared_ptr<const GameData> data, std::unique_ptr<platform::PreferenceStore> prefs,
           std::uint64_t seed)
    : data_(std::move(data)), prefs_(std::move(prefs)) {
    scene_ = std::make_unique<platform::Scene>(prefs_.get(), seed);
    std::shared_ptr<const GameData> shared = data_;
    scene_->SetRecipe([shared](platform::Scene& s) { MainScene::Build(s, *shared); });
}

Game::~Game() {
    // Drawing resources go before the scene they looked at.
    renderer_.reset();
    scene_.reset();
}

void Game::Start() {
    scene_->Load();
    // Nobody can tap before the first frame is on the screen; a script or the built-in player
    // cannot either, so the first-frame hooks (the coin reset, the spawner's waves) have run
    // before any input.
    scene_->Step();
}

void Game::Step(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) {
        // SIGTERM or SIGINT: the quit a player makes, between two frames, in every mode.
        if (QuitSignal::Received() != 0) {
            Quit();
            break;
        }
        if (autoPlayer_) autoPlayer_->BeforeFrame(*this);
        scene_->Step();
    }
}

void Game::SetAutoPlayer(std::unique_ptr<AutoPlayer> player) { autoPlayer_ = std::move(player); }

void Game::Quit() {
    if (quit_) return;
    quit_ = true;
    // The scene's quit writes the store.
    scene_->Quit();
}

nlohmann::json Game::State() { return StateReport::Build(*scene_); }

void Game::AttachRenderer(std::unique_ptr<render::SceneRenderer> renderer) {
    renderer_ = std::move(renderer);
}

bool Game::Screenshot(const std::string& path, std::string& error) {
    if (!renderer_) {
        renderer_ = render::SceneRenderer::CreateOffscreen(error);
        if (!renderer_) return false;
    }
    renderer_->Draw(*scene_);
    if (!renderer_->SavePNG(path)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace game
