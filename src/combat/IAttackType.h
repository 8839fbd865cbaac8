// A kind of attack: how one blow of a given damage reaches its target (at once, or by a
// projectile launched from the fire position). Attack kinds are shared designer records.
#pragma once

#include <vector>

namespace platform {
class Transform;
}

namespace game {

class IDamageable;

class IAttackType {
  public:
    virtual ~IAttackType() = default;

    // `targets` is kept for attacks on several targets; every caller passes none and no
    // attack kind reads it.
    virtual void Attack(IDamageable& target, float attackDamage, platform::Transform* firePosition,
                        const std::vector<IDamageable*>* targets) const = 0;
};

}  // namespace game
