// Keeps a piece of a fighter's look (a status badge) only while the fighter lives: a body that
// keeps burning as it sinks should not still wear the badge of a living enemy.
#pragma once

#include "battle/Combatant.h"
#include "platform/Ref.h"

namespace game {

class ShowWhileAlive : public platform::Component {
  public:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void HideIfDead();

    platform::Ref<Combatant> fighter_;
};

}  // namespace game
