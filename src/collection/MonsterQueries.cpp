/*
 * Joins a monster record to the gem balance and the tier colours; a missing economy service counts
 * as unable to pay, and a missing colour table gives no settings.
 */
#include "collection/MonsterQueries.h"

#include "economy/EconomyManager.h"

namespace game {

bool MonsterQueries::IsUpgradeAvailable(const Monster& monster, int level) {
    if (!monster.CanLevelUp(level)) return false;
    EconomyManager* economy = EconomyManager::Instance();
    if (!economy) return false;
    return monster.IsUpgradeAvailable(level, economy->gem.Currency());
}

const TierSettings* MonsterQueries::GetTierSettings(const TierColors* tierColors,
                                                    const Monster& monster) {
    return tierColors ? tierColors->GetTierSettings(monster.monsterTier) : nullptr;
}

}  // namespace game
