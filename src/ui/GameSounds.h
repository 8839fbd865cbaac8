// The sound of the game's big moments, heard from the battle events: the home-screen music
// at every scene load, the battle music from the start of a battle, deaths and coins at each
// kill, the castle's hits, the victory and defeat calls, and the tap of every button.
#pragma once

#include "platform/Component.h"

namespace platform {
class Button;
}

namespace game {

class GameSounds : public platform::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

  private:
    void HandleGameStart();
    void HandleGameSuccess();
    void HandleGameFail();
    void HandleEnemyKilled();
    void HandleCastleDamage();
    void HandleButtonClicked(platform::Button& button);
};

}  // namespace game
