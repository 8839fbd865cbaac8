// The ranged attack kind: every blow launches a new projectile from the fire position, which
// flies to the target and deals the damage when it touches it.
#pragma once

#include "combat/IAttackType.h"
#include "platform/Template.h"

namespace game {

class RangedAttackType : public IAttackType {
  public:
    RangedAttackType() = default;
    explicit RangedAttackType(platform::Template projectilePrefab)
        : projectilePrefab_(std::move(projectilePrefab)) {}

    void Attack(IDamageable& target, float attackDamage, platform::Transform* firePosition,
                const std::vector<IDamageable*>* targets) const override;
    // Speed, poison and fire come from the projectile template, not from the shooter.
    void ShootProjectile(IDamageable& target, float attackDamage,
                         platform::Transform* firePosition) const;

    const platform::Template& projectilePrefab() const { return projectilePrefab_; }

  private:
    platform::Template projectilePrefab_;
};

}  // namespace game
