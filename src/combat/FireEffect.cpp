/*
 * Reads the current burning damage, or keeps the effect's last tick damage when there is no stat
 * service.
 */
#include "combat/FireEffect.h"

#include "combat/MonsterStatManager.h"

namespace game {

float FireEffect::BattleDamage() const {
    MonsterStatManager* stats = MonsterStatManager::Instance();
    return stats ? stats->burningDamage : tickDamage();
}

}  // namespace game
