/*
 * Runs the whole strike in one pass on the first frame: takes the battle's damage, queries the
 * sphere, keeps the results as weak handles, hits the living bodies and schedules its own removal.
 */
#include "combat/LightningStrike.h"

#include "battle/IDamageable.h"
#include "combat/MonsterStatManager.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace game {

void LightningStrike::OnStart() { GetTargets(); }

void LightningStrike::GetTargets() {
    // Without a stat manager the damage already set on the component stands.
    if (MonsterStatManager* stats = MonsterStatManager::Instance()) {
        lightningDamage = stats->lightningDamage;
    }
    enemiesNearExplosion_.clear();
    const std::vector<platform::Collider*> found =
        scene().System<platform::Physics>().OverlapSphere(transform().position(), explosionRange_,
                                                          explosionLayer_);
    for (platform::Collider* collider : found) enemiesNearExplosion_.emplace_back(collider);
    for (const platform::Ref<platform::Collider>& ref : enemiesNearExplosion_) {
        // A hit may end a fighter, never free it mid-frame; the handle still says if it went.
        platform::Collider* collider = ref.Get();
        if (!collider) continue;
        IDamageable* body = IDamageable::On(collider->gameObject());
        // Life is tested just before each blow, so a body that dies through its first collider is
        // not hit again through its second.
        if (body && body->IsAlive()) body->TakeDamage(lightningDamage);
    }
    scene().Destroy(&gameObject(), kLifetime);
}

}  // namespace game
