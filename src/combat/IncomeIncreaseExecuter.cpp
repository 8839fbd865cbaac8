/*
 * Adds a flat 0.25 to the economy's shared multiplier, so two choices add 0.5; without an economy
 * nothing happens.
 */
#include "combat/IncomeIncreaseExecuter.h"

#include "economy/EconomyManager.h"

namespace game {

void IncomeIncreaseExecuter::Execute() {
    if (EconomyManager* economy = EconomyManager::Instance()) {
        economy->enemyDeathIncomeMultiplier += kMultiplierIncrease;
    }
}

}  // namespace game
