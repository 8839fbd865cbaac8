// The effect of a skill that speeds up energy: the regeneration speed grows by a share of
// itself, so with the upgrade and every earlier raise included the choices compound.
#pragma once

#include "combat/IExecuter.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class GameplayDeckController;

class ProductSpeedExecuter : public platform::Component, public IExecuter {
  public:
    // 0.2 makes energy regenerate 1.2 times as fast as before the choice.
    float speedIncreaseAmount = 0.0f;

    void Execute() override;

  private:
    platform::Ref<GameplayDeckController> gameplayDeckController;
};

}  // namespace game
