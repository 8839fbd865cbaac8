// A state that does nothing; no transition enters it. Templates carry it so that every unit
// has the same set of state components.
#pragma once

#include "battle/UnitState.h"

namespace game {

class IdleState : public UnitState {
  public:
    void Enter() override {}
    void StateUpdate() override {}
    void Exit() override {}
};

}  // namespace game
