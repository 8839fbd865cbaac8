// The battle's speed button: a tap, or the F key, moves the battle speed on to the next one
// offered (x1, x2, x4, then x1 again), and its label shows the speed in force.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "ui/GameSettings.h"

namespace game {

class BattleSpeedButton : public platform::Component {
  public:
    platform::Ref<GameSettings> settings;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> label;

    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void OnUpdate() override;

  private:
    void Cycle();
    void Refresh();
};

}  // namespace game
