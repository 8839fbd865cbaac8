#include "battle/EnemyRunState.h"

#include "battle/EnemyBase.h"

namespace game {

namespace {
constexpr const char* kFakeUnitTag = "fakeunit";
}

float EnemyRunState::OwnerHealth() const {
    const EnemyBase* enemy = enemyBase.Get();
    return enemy ? enemy->health : 0.0f;
}

float EnemyRunState::AttackRange() const {
    const EnemyBase* enemy = enemyBase.Get();
    return enemy ? enemy->attackRange : 0.0f;
}

platform::Transform* EnemyRunState::SearchTarget() const {
    if (platform::Transform* unit = RunStateBase::SearchTarget()) return unit;
    MonsterDetect* detect = monsterDetect.Get();
    return detect ? detect->GetNearestEnemyMonster(true) : nullptr;
}

void EnemyRunState::HandOverTarget(platform::SceneObject& target) {
    EnemyBase* enemy = enemyBase.Get();
    if (!enemy) return;
    enemy->targetMonster = IDamageable::On(target);
    if (target.CompareTag(kFakeUnitTag)) enemy->targetedCastle = true;
}

UnitState* EnemyRunState::OwnerAttackState() const {
    const EnemyBase* enemy = enemyBase.Get();
    return enemy ? enemy->attackState.Get() : nullptr;
}

}  // namespace game
