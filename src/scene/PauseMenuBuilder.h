// Builds the battle's pause and speed buttons (at the right end of the top bar, where no unit
// walks) and the pause panel: a dimmed backdrop that takes every tap and a plate with continue,
// restart and home, each saying what it costs. The panel starts hidden.
#pragma once

#include "platform/Scene.h"

namespace game {

class GameSettings;
class PauseMenu;

class PauseMenuBuilder {
  public:
    // The buttons go on `battleInterface`, the panel last under `canvas`, over the battle.
    static PauseMenu* Build(platform::Scene& scene, platform::SceneObject* canvas,
                            platform::SceneObject* battleInterface, GameSettings* settings);
};

}  // namespace game
