#include "combat/LightningAbility.h"

#include "combat/AttackState.h"
#include "platform/Scene.h"

namespace game {

void LightningAbility::Perform(AttackState& attackState) {
    IDamageable* target = attackState.Target();
    if (!target || !lightningStrikePrefab_) return;
    // Upright, as the template builds it, and not under the target: the strike outlives it.
    attackState.scene().CreateInstance(lightningStrikePrefab_, target->MyTransform().position());
}

}  // namespace game
