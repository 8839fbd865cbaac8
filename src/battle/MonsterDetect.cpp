#include "battle/MonsterDetect.h"

#include <limits>

#include <glm/geometric.hpp>

#include "battle/UnitManager.h"
#include "platform/SceneObject.h"

namespace game {

platform::Transform* MonsterDetect::GetNearestEnemyMonster(bool isTargetFakeUnit) const {
    UnitManager* units = UnitManager::Instance();
    if (!units) return nullptr;
    const auto& list = isTargetFakeUnit ? units->fakeUnits
                       : isEnemy        ? units->playerUnits
                                        : units->enemyUnits;
    const glm::vec3 own = transform().position();
    float best = std::numeric_limits<float>::infinity();
    platform::Transform* result = nullptr;
    for (const auto& entry : list) {
        platform::SceneObject* object = entry.Get();
        // A unit consumed by the energy wall is switched off, never destroyed; a unit that
        // left the monsteradder volume twice keeps a second entry. Chasing it would hold an
        // enemy in place for the rest of the battle.
        if (!object || !object->activeInHierarchy()) continue;
        const float d = glm::distance(own, object->transform().position());
        if (d < best) {
            best = d;
            result = &object->transform();
        }
    }
    return result;
}

bool MonsterDetect::IsEnemyInAttackRange(const platform::Transform& targetMonster,
                                         float attackRange) const {
    return glm::distance(transform().position(), targetMonster.position()) <= attackRange;
}

}  // namespace game
