// What the whole-battle benchmarks share: the shipped designer data, loaded once for the run,
// and the built-in player's first battle of a seed played in a fresh game.
#pragma once

#include <cstdint>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "data/DataLoader.h"
#include "platform/Time.h"

namespace bench {

inline std::shared_ptr<const game::GameData> SharedData() {
    static auto data =
        std::make_shared<const game::GameData>(game::LoadGameData(LANEKEEP_SOURCE_DATA_DIR));
    return data;
}

// Plays until the built-in player has finished one battle (at most 15 minutes of frames);
// returns the frames it took.
inline long long PlayFirstBattle(game::Game& game, game::AutoPlayer*& player) {
    auto owned = std::make_unique<game::AutoPlayer>(game::AutoPlayer::Scope::ALL);
    player = owned.get();
    game.SetAutoPlayer(std::move(owned));
    game.Start();
    const std::int64_t start = platform::Time::frameCount();
    while (player->battles().empty() && platform::Time::frameCount() - start < 60 * 60 * 15) {
        game.Step(1);
    }
    return platform::Time::frameCount() - start;
}

}  // namespace bench
