// Marks the castle's attack in a unit's state set. It has no fields and no behaviour: an
// enemy that turns to the castle attacks a proxy with its ordinary attack state.
#pragma once

#include "platform/Component.h"

namespace game {

class CastleAttackState : public platform::Component {
  public:
    void OnStart() override {}
    void OnUpdate() override {}
};

}  // namespace game
