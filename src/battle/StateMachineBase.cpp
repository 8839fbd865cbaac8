#include "battle/StateMachineBase.h"

#include "platform/SceneObject.h"

namespace game {

void StateMachineBase::ChangeState(UnitState* newState) {
    if (!newState || currentState == newState) return;
    if (UnitState* old = currentState.Get()) old->Exit();
    currentState = newState;
    newState->Enter();
}

void StateMachineBase::OnStart() {
    // A unit that died before this first frame stays in the state its death chose.
    if (currentState) return;
    if (UnitState* run = FindRunState()) {
        currentState = run;
        run->Enter();
    }
}

void StateMachineBase::OnUpdate() {
    if (UnitState* state = currentState.Get()) state->StateUpdate();
}

}  // namespace game
