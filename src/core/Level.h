// One level: the waves the spawner plays, in order, and the name shown on the home screen.
#pragma once

#include <string>
#include <vector>

#include "battle/WaveConfig.h"
#include "platform/Component.h"

namespace game {

class Level : public platform::Component {
  public:
    std::vector<WaveConfig> waves;
    std::string levelName;
};

}  // namespace game
