/*
 * Reads the battle's value at each call and falls back to the component's own tick damage without
 * a manager.
 */
#include "combat/PoisonEffect.h"

#include "combat/MonsterStatManager.h"

namespace game {

float PoisonEffect::BattleDamage() const {
    MonsterStatManager* stats = MonsterStatManager::Instance();
    return stats ? stats->poisonDamage : tickDamage();
}

}  // namespace game
