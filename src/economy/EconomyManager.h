// The two currencies: coins for the battle (zeroed at every scene load, also the castle's
// life) and gems that last. Runs before ordinary components so the coin reset precedes the
// starting coins of the card row.
#pragma once

#include "core/Singleton.h"
#include "economy/CurrencyInfo.h"

namespace game {

class UpgradeManager;

class EconomyManager : public Singleton<EconomyManager> {
  public:
    CurrencyInfo money;
    CurrencyInfo gem;
    float enemyDeathIncomeMultiplier = 1.0f;
    platform::Ref<UpgradeManager> upgradeManager;
    // The coins the battle began with, once the card row has granted them (the starting-gold
    // upgrade included): a retreat pays only for what the battle earned above them.
    float battleStartCoins = 0.0f;

    // Half the coins gained above the battle's starting coins, and never less than 0: leaving
    // a battle at once, or one that lost coins to the castle's hits, earns nothing.
    float RetreatGems();

    // The gems of the economy in the scene; nullptr when there is none.
    static CurrencyInfo* Gems();

    int ExecutionOrder() const override { return -100; }
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace game
