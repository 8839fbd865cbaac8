#include "economy/EconomyManager.h"

#include <algorithm>

#include "economy/UpgradeManager.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace game {

CurrencyInfo* EconomyManager::Gems() {
    EconomyManager* economy = Instance();
    return economy ? &economy->gem : nullptr;
}

void EconomyManager::OnCreate() {
    auto& tweens = scene().System<platform::TweenManager>();
    money.Bind(scene().prefs(), tweens);
    // The coins change with every kill and hit and start from 0 at every load: not worth a
    // write of their own.
    scene().prefs().AddQuietKey(money.currencyName);
    gem.Bind(scene().prefs(), tweens);
}

float EconomyManager::RetreatGems() {
    return std::max(0.0f, money.Currency() - battleStartCoins) * 0.5f;
}

void EconomyManager::OnStart() {
    enemyDeathIncomeMultiplier = 1.0f;
    gem.RefreshCurrencyText();
    money.SetCurrency(0.0f);
    upgradeManager = UpgradeManager::Instance();
}

void EconomyManager::OnUpdate() {
    if (scene().input().GetKeyDown(platform::Key::A)) {
        gem.AddCurrency(55.0f);
        money.AddCurrency(55.0f);
    }
}

void EconomyManager::OnDisable() {
    money.OnChangeCurrency.Clear();
    gem.OnChangeCurrency.Clear();
}

}  // namespace game
