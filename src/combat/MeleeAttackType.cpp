/*
 * Deals the damage straight through the target's interface, then plays the hit sound; the fire
 * position and target list are ignored.
 */
#include "combat/MeleeAttackType.h"

#include "battle/IDamageable.h"
#include "ui/SoundBank.h"

namespace game {

void MeleeAttackType::Attack(IDamageable& target, float attackDamage,
                             platform::Transform* /*firePosition*/,
                             const std::vector<IDamageable*>* /*targets*/) const {
    target.TakeDamage(attackDamage);
    SoundBank::Play(SoundBank::kMeleeHit);
}

}  // namespace game
