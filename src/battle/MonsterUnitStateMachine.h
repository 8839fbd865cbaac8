// The state machine of a player monster unit: it starts in the unit's RunState and hands
// each frame to the current state.
#pragma once

#include "battle/StateMachineBase.h"

namespace game {

class MonsterUnitStateMachine : public StateMachineBase {
  protected:
    UnitState* FindRunState() const override;
};

}  // namespace game
