// One wave of a level: its enemy groups in designer order and the pause between two
// releases. The spawner shuffles the groups' enemies and releases them one by one.
#pragma once

#include <vector>

#include "battle/EnemyType.h"

namespace game {

struct WaveConfig {
    float spawnInterval = 0.0f;  // seconds between two releases, and after the last one
    std::vector<EnemyType> enemies;

    int GetTotalEnemyCount() const {
        int total = 0;
        for (const EnemyType& group : enemies) total += group.count;
        return total;
    }

    // Seconds the wave takes to release all of its enemies.
    float GetTotalDurationWave() const {
        return spawnInterval * static_cast<float>(GetTotalEnemyCount());
    }
};

}  // namespace game
