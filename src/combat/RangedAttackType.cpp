/*
 * Turns a blow into a new projectile: the template is instantiated at the fire position, in the
 * scene that position belongs to, and the shot's own component receives target and damage. No
 * damage is dealt here.
 */
#include "combat/RangedAttackType.h"

#include "battle/IDamageable.h"
#include "combat/Projectile.h"
#include "platform/Scene.h"
#include "ui/SoundBank.h"

namespace game {

void RangedAttackType::Attack(IDamageable& target, float attackDamage,
                              platform::Transform* firePosition,
                              const std::vector<IDamageable*>* /*targets*/) const {
    ShootProjectile(target, attackDamage, firePosition);
}

void RangedAttackType::ShootProjectile(IDamageable& target, float attackDamage,
                                       platform::Transform* firePosition) const {
    // Without a fire position or a template the blow is dropped: no shot, no damage, no sound.
    if (!firePosition || !projectilePrefab_) return;
    platform::Scene& scene = firePosition->gameObject().scene();
    platform::SceneObject* shot = scene.CreateInstance(projectilePrefab_, firePosition->position());
    if (!shot) return;
    // Seek has to come before the shot's first update, because a projectile without a target
    // switches itself off there.
    if (auto* projectile = shot->GetComponent<Projectile>()) {
        projectile->Seek(target.MyTransform(), attackDamage);
    }
    SoundBank::Play(SoundBank::kRangedShot);
}

}  // namespace game
