// One playable level: its waves in play order and the name shown under the chapter number.
#pragma once

#include <string>
#include <vector>

#include "battle/WaveConfig.h"

namespace game {

struct LevelRecord {
    std::vector<WaveConfig> waves;
    std::string levelName;
};

}  // namespace game
