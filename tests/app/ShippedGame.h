// The whole game in this process over the shipped designer data, which a test may edit first
// (a level of one enemy, a moved spawn area), driven by automation commands as a script would.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AutomationSession.h"
#include "app/Game.h"
#include "collection/CollectionScene.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "platform/PreferenceStore.h"

namespace game::testing {

inline GameData ShippedData() { return LoadGameData(LANEKEEP_SOURCE_DATA_DIR); }

// Every scripted level is this one wave.
inline void OneWaveEverywhere(GameData& data, WaveConfig wave) {
    for (LevelRecord& level : data.levels) level.waves = {wave};
}

class ShippedGame {
  public:
    // A first launch with a store in memory, which `prepare` may fill first.
    ShippedGame(GameData data, std::uint64_t seed,
                const std::function<void(platform::PreferenceStore&)>& prepare = {}) {
        ResetServices();
        auto prefs = std::make_unique<platform::PreferenceStore>();
        if (prepare) prepare(*prefs);
        game_ = std::make_unique<Game>(std::make_shared<const GameData>(std::move(data)),
                                       std::move(prefs), seed);
        // As a scripted run has them.
        game_->SetCheats(true);
        game_->Start();
        session_ = std::make_unique<AutomationSession>(*game_);
    }
    ~ShippedGame() {
        session_.reset();
        game_.reset();
        ResetServices();
    }

    nlohmann::json Run(const nlohmann::json& command) { return session_->Execute(command.dump()); }
    nlohmann::json State() { return game_->State(); }
    Game& game() { return *game_; }

  private:
    std::unique_ptr<Game> game_;
    std::unique_ptr<AutomationSession> session_;
};

}  // namespace game::testing
