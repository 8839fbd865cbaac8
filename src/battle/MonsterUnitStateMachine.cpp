/*
 * Supplies the base state machine with the RunState component on the same object.
 */
#include "battle/MonsterUnitStateMachine.h"

#include "battle/RunState.h"
#include "platform/SceneObject.h"

namespace game {

UnitState* MonsterUnitStateMachine::FindRunState() const {
    return gameObject().GetComponent<RunState>();
}

}  // namespace game
