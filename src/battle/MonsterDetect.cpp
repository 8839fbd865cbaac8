/*
 * Picks the list of opponents that fits the unit and asks it for the entry nearest to this object,
 * and measures whether a target is within range.
 */
#include "battle/MonsterDetect.h"

#include <glm/geometric.hpp>

#include "battle/UnitManager.h"
#include "platform/Navigation.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace game {

platform::Transform* MonsterDetect::GetNearestEnemyMonster(bool isTargetFakeUnit) const {
    UnitManager* units = UnitManager::Instance();
    if (!units) return nullptr;
    // The argument outranks isEnemy: when it is true, the proxies are searched whichever side the
    // unit is on.
    const UnitList& list = isTargetFakeUnit ? units->fakeUnits
                           : isEnemy        ? units->playerUnits
                                            : units->enemyUnits;
    // Units move in the navigation step; its count tells the list's grid when to look again.
    if (!navigation_) navigation_ = &scene().System<platform::Navigation>();
    return list.Nearest(transform().position(), navigation_->moveCount());
}

bool MonsterDetect::IsEnemyInAttackRange(const platform::Transform& targetMonster,
                                         float attackRange) const {
    // Height counts too: a target 4 away and 3 up is at distance 5.
    return glm::distance(transform().position(), targetMonster.position()) <= attackRange;
}

}  // namespace game
