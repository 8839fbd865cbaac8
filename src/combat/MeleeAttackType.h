// The melee attack kind: the blow lands on the target at once. It has no fields, so one
// record serves every melee unit.
#pragma once

#include "combat/IAttackType.h"

namespace game {

class MeleeAttackType : public IAttackType {
  public:
    void Attack(IDamageable& target, float attackDamage, platform::Transform* firePosition,
                const std::vector<IDamageable*>* targets) const override;
};

}  // namespace game
