// The run state of an enemy: it looks at registered player units first and falls back to the
// castle proxies; choosing a proxy marks the enemy as attacking the castle for good.
#pragma once

#include "battle/EnemyBase.h"
#include "battle/RunStateBase.h"

namespace game {

class EnemyRunState : public RunStateBase {
  public:
    platform::Ref<EnemyBase> enemyBase;

  protected:
    Combatant* Owner() const override { return enemyBase.Get(); }
    platform::Transform* SearchTarget() const override;
    void HandOverTarget(platform::SceneObject& target) override;
};

}  // namespace game
