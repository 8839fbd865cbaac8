// A unit's target finder: the nearest live entry of the list of opponents (enemies for a
// player unit, player units or the castle proxies for an enemy) and the attack-range test.
#pragma once

#include "platform/Component.h"

namespace platform {
class Navigation;
}

namespace game {

class MonsterDetect : public platform::Component {
  public:
    bool isEnemy = false;

    // nullptr when the list holds no live entry. Equal distances keep the earlier entry.
    platform::Transform* GetNearestEnemyMonster(bool isTargetFakeUnit) const;
    // A target exactly at the range counts as in range.
    bool IsEnemyInAttackRange(const platform::Transform& targetMonster, float attackRange) const;

  private:
    // The scene's service outlives its components; looked up once.
    mutable platform::Navigation* navigation_ = nullptr;
};

}  // namespace game
