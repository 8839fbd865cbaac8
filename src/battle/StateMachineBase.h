// What the player-unit and enemy state machines share: the current state, the one way to
// change it, and the per-frame call into it. Each machine says which of its object's states
// it starts in.
#pragma once

#include "battle/UnitState.h"
#include "platform/Ref.h"

namespace game {

class StateMachineBase : public platform::Component {
  public:
    platform::Ref<UnitState> currentState;

    // A change to the current state calls nothing; an empty state is ignored.
    void ChangeState(UnitState* newState);

    void OnStart() override;
    void OnUpdate() override;

  protected:
    virtual UnitState* FindRunState() const = 0;
};

}  // namespace game
