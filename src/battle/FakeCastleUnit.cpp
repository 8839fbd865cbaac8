/*
 * Ties the proxy's life to the coin balance: without an economy, or at 0 coins, it is dead and
 * drops hits.
 */
#include "battle/FakeCastleUnit.h"

#include "battle/CastleManager.h"
#include "economy/EconomyManager.h"

namespace game {

bool FakeCastleUnit::IsAlive() const {
    EconomyManager* economy = EconomyManager::Instance();
    return economy && economy->money.Currency() > 0.0f;
}

void FakeCastleUnit::TakeDamage(float damage) {
    if (!IsAlive()) return;
    if (CastleManager* castle = castleManager.Get()) castle->TakeDamage(damage);
}

}  // namespace game
