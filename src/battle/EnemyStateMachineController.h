// The state machine of an enemy: it starts in the enemy's EnemyRunState and hands each frame
// to the current state.
#pragma once

#include "battle/StateMachineBase.h"

namespace game {

class EnemyStateMachineController : public StateMachineBase {
  protected:
    UnitState* FindRunState() const override;
};

}  // namespace game
