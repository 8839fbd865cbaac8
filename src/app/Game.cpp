#include "app/Game.h"

#include "app/AutoPlayer.h"
#include "app/QuitSignal.h"
#include "app/ReplayRecorder.h"
#include "app/StateReport.h"
#include "battle/UnitBase.h"
#include "combat/GameplayCard.h"
#include "platform/FloatingNumbers.h"
#include "render/SceneRenderer.h"
#include "scene/MainScene.h"

namespace game {

Game::Game(std::shared_ptr<const GameData> data, std::unique_ptr<platform::PreferenceStore> prefs,
           std::uint64_t seed)
    : data_(std::move(data)), prefs_(std::move(prefs)), seed_(seed) {
    scene_ = std::make_unique<platform::Scene>(prefs_.get(), seed);
    std::shared_ptr<const GameData> shared = data_;
    scene_->SetRecipe([shared](platform::Scene& s) { MainScene::Build(s, *shared); });
}

Game::~Game() {
    // Drawing resources go before the scene they looked at.
    renderer_.reset();
    if (scene_) scene_->SetFrameObserver(nullptr);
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

bool Game::PressKey(platform::Key key) {
    if (IsCheatKey(key) && !cheats_) return false;
    scene_->input().QueueKeyDown(key);
    return true;
}

void Game::SetAutoPlayer(std::unique_ptr<AutoPlayer> player) { autoPlayer_ = std::move(player); }

void Game::Quit() {
    if (quit_) return;
    quit_ = true;
    // The recording ends on the scene as the last frame left it, before the quit tears it down.
    if (recorder_) recorder_->Finish(*scene_);
    // The scene's quit writes the store.
    scene_->Quit();
}

void Game::SetRecorder(std::unique_ptr<ReplayRecorder> recorder) {
    scene_->SetFrameObserver(recorder.get());
    recorder_ = std::move(recorder);
}

UnitBase* Game::Deploy(int monsterId, int level, std::string& error) {
    const Monster* monster = data_->FindMonsterById(monsterId);
    if (!monster) {
        error = "no monster with id " + std::to_string(monsterId);
        return nullptr;
    }
    // The cards' own lookup, so the unit is the very template a played card would place.
    const platform::Template* prefab = nullptr;
    for (GameplayCard* card : scene_->FindComponents<GameplayCard>(true)) {
        if (card->monsterPrefabs) {
            prefab = card->monsterPrefabs(*monster);
            break;
        }
    }
    if (!prefab) {
        error = "no unit template for monster " + std::to_string(monsterId);
        return nullptr;
    }
    if (recorder_) recorder_->NoteDeploy(monsterId, level);
    const Tuning::Deployment& line = data_->tuning.field.deployment;
    float x = scene_->random().Range(line.minX, line.maxX);
    platform::SceneObject* unit = scene_->CreateInstance(*prefab, {x, 0.0f, line.z});
    auto* base = unit ? unit->GetComponent<UnitBase>() : nullptr;
    if (!base) {
        error = "the unit template of monster " + std::to_string(monsterId) + " failed";
        return nullptr;
    }
    base->health = monster->GetMonsterStat(StatType::HEALTH, level);
    base->attackPower = monster->GetMonsterStat(StatType::DAMAGE, level);
    return base;
}

nlohmann::json Game::State() { return StateReport::Build(*scene_); }

void Game::AttachRenderer(std::unique_ptr<render::SceneRenderer> renderer) {
    renderer_ = std::move(renderer);
    if (renderer_) UseDisplayTuning(*renderer_);
}

void Game::UseDisplayTuning(render::SceneRenderer& renderer) const {
    const Tuning::Display& display = data_->tuning.display;
    renderer.SetWorldResolution({display.worldMaxWidth, display.worldMaxHeight});
}

void Game::SetUndrawn() {
    undrawn_ = true;
    scene_->System<platform::FloatingNumbers>().shown = false;
}

bool Game::Screenshot(const std::string& path, std::string& error) {
    if (undrawn_) {
        undrawn_ = false;
        scene_->System<platform::FloatingNumbers>().shown = true;
    }
    if (!renderer_) {
        renderer_ = render::SceneRenderer::CreateOffscreen(error);
        if (!renderer_) return false;
        UseDisplayTuning(*renderer_);
    }
    renderer_->Draw(*scene_);
    return renderer_->SavePNG(path, &error);
}

}  // namespace game
