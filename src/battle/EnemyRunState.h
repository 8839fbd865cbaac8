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
    float OwnerHealth() const override;
    float AttackRange() const override;
    platform::Transform* SearchTarget() const override;
    void HandOverTarget(platform::SceneObject& target) override;
    UnitState* OwnerAttackState() const override;
};

}  // namespace game
