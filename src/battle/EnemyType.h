// One enemy group of a wave: which enemy kind, by its key in the enemy records, and how
// many of it the wave releases.
#pragma once

#include <string>

namespace game {

struct EnemyType {
    std::string enemyKey;
    int count = 0;
};

}  // namespace game
