// Builds the gear button on the home panel and the settings panel it opens: a dimmed backdrop
// that takes every tap, a plate with the music and effects volume sliders and the three battle
// speeds, and the close button. The panel starts hidden.
#pragma once

#include "platform/Scene.h"

namespace game {

class GameSettings;
class SettingsPanel;

class SettingsPanelBuilder {
  public:
    // The gear goes on `homePanel`, the panel last under `canvas`, over the bottom menu.
    static SettingsPanel* Build(platform::SceneObject* canvas, platform::SceneObject* homePanel,
                                GameSettings* settings);
};

}  // namespace game
