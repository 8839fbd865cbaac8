/*
 * Extends the base search and hand-over: the castle proxies are asked for only when the base
 * search returns nothing, and a target with the proxy tag also sets the owner's castle flag.
 */
#include "battle/EnemyRunState.h"

#include "battle/EnemyBase.h"

namespace game {

namespace {
constexpr const char* kFakeUnitTag = "fakeunit";
}

platform::Transform* EnemyRunState::SearchTarget() const {
    if (platform::Transform* unit = RunStateBase::SearchTarget()) return unit;
    MonsterDetect* detect = monsterDetect.Get();
    return detect ? detect->GetNearestEnemyMonster(true) : nullptr;
}

void EnemyRunState::HandOverTarget(platform::SceneObject& target) {
    EnemyBase* enemy = enemyBase.Get();
    if (!enemy) return;
    RunStateBase::HandOverTarget(target);
    if (target.CompareTag(kFakeUnitTag)) enemy->targetedCastle = true;
}

}  // namespace game
