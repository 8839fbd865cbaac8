#include "combat/EnemyAttackState.h"

#include "battle/EnemyBase.h"
#include "battle/EnemyStateMachineController.h"

namespace game {

IDamageable* EnemyAttackState::OwnerTarget() const {
    const EnemyBase* enemy = enemyBase.Get();
    return enemy ? enemy->targetMonster.Get() : nullptr;
}

float EnemyAttackState::OwnerAttackPower() const {
    const EnemyBase* enemy = enemyBase.Get();
    return enemy ? enemy->attackPower : 0.0f;
}

float EnemyAttackState::OwnerHealth() const {
    const EnemyBase* enemy = enemyBase.Get();
    return enemy ? enemy->health : 0.0f;
}

bool EnemyAttackState::LeavesDeadTarget() const {
    const EnemyBase* enemy = enemyBase.Get();
    return !enemy || !enemy->targetedCastle;
}

void EnemyAttackState::ReturnToRun() {
    const EnemyBase* enemy = enemyBase.Get();
    auto* machine = gameObject().GetComponent<EnemyStateMachineController>();
    if (enemy && machine) machine->ChangeState(enemy->runState.Get());
}

}  // namespace game
