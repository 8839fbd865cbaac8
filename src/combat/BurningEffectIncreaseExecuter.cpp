/*
 * Adds the fixed increases to the shared battle stats; the flags are independent, repeated runs
 * add up, and without the stat service nothing happens.
 */
#include "combat/BurningEffectIncreaseExecuter.h"

#include "combat/MonsterStatManager.h"

namespace game {

void BurningEffectIncreaseExecuter::Execute() {
    MonsterStatManager* stats = MonsterStatManager::Instance();
    if (!stats) return;
    if (burningEffectIncrease) stats->burningDamage += kBurningIncrease;
    if (poisonEffectIncrease) stats->poisonDamage += kPoisonIncrease;
    if (lightningStrikeIncrease) stats->lightningDamage += kLightningIncrease;
}

}  // namespace game
