/*
 * Allows the return to running unless the enemy still exists and has targeted the castle.
 */
#include "combat/EnemyAttackState.h"

namespace game {

bool EnemyAttackState::LeavesDeadTarget() const {
    const EnemyBase* enemy = enemyBase.Get();
    return !enemy || !enemy->targetedCastle;
}

}  // namespace game
