// The recipe of the game's one scene: the services, the home screen, the battle interface and
// the battlefield, built from the designer data and wired the way a designer would.
#pragma once

#include "data/GameData.h"
#include "platform/Scene.h"

namespace game {

class MainScene {
  public:
    static void Build(platform::Scene& scene, const GameData& data);
};

}  // namespace game
