// The attack state of an enemy. An enemy that has turned to the castle never leaves it, even
// when the proxy it attacks reports not alive.
#pragma once

#include "battle/EnemyBase.h"
#include "combat/AttackStateBase.h"

namespace game {

class EnemyAttackState : public AttackStateBase {
  public:
    platform::Ref<EnemyBase> enemyBase;

    Combatant* Owner() const override { return enemyBase.Get(); }

  protected:
    bool LeavesDeadTarget() const override;
};

}  // namespace game
