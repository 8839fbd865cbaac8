/*
 * Turns hits on the castle into lost coins held by EconomyManager; without that manager a hit does
 * nothing and IsAlive is false.
 */
#include "battle/CastleManager.h"

#include "core/GameManager.h"
#include "economy/EconomyManager.h"

namespace game {

namespace {
constexpr float kCoinsPerDamage = 2.0f;
}

void CastleManager::OnStart() { economyManager = EconomyManager::Instance(); }

EconomyManager* CastleManager::Economy() {
    // A hit before the first frame still finds the coins.
    if (!economyManager) economyManager = EconomyManager::Instance();
    return economyManager.Get();
}

void CastleManager::TakeDamage(float damage) {
    EconomyManager* economy = Economy();
    if (!economy) return;
    // A hit of 15 costs 30 coins, so it ends the battle when 30 or fewer are left.
    lastHitCoins_ = damage * kCoinsPerDamage;
    economy->money.AddCurrency(-lastHitCoins_);
    onCastleDamage_.Raise();
    if (economy->money.Currency() <= 0.0f) {
        // The event is static and outlives this component, so its listeners are dropped once the
        // battle is lost.
        onCastleDamage_.Clear();
        economy->money.SetCurrency(0.0f);
        if (GameManager* flow = GameManager::Instance()) flow->GameFail();
    }
}

bool CastleManager::IsAlive() const {
    EconomyManager* economy = EconomyManager::Instance();
    return economy && economy->money.Currency() > 0.0f;
}

}  // namespace game
