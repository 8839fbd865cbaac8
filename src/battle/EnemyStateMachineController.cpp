/*
 * Supplies the base state machine with the EnemyRunState component on the same object.
 */
#include "battle/EnemyStateMachineController.h"

#include "battle/EnemyRunState.h"
#include "platform/SceneObject.h"

namespace game {

UnitState* EnemyStateMachineController::FindRunState() const {
    return gameObject().GetComponent<EnemyRunState>();
}

}  // namespace game
