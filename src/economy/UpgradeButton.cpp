#include "economy/UpgradeButton.h"

#include "economy/EconomyManager.h"
#include "platform/Format.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "ui/UIGreyscale.h"

namespace game {

void UpgradeButton::ButtonInit() {
    const int level = scene().prefs().GetInt(valueString, 0);
    gemCost = upgradeStartingCost + level * upgradeIncreaseCost;
    buttonLevel = level;
    if (levelText) levelText->text = "Lv." + std::to_string(level + 1);
    if (gemCostText) gemCostText->text = platform::FormatF0(static_cast<float>(gemCost));
    // The button stays clickable either way; only its look follows the gems.
    if (buyButton) {
        if (auto* grey = buyButton->gameObject().GetComponent<UIGreyscale>()) {
            CurrencyInfo* gems = EconomyManager::Gems();
            grey->SetActive(gems && gems->CanIBuy(static_cast<float>(gemCost)));
        }
    }
}

void UpgradeButton::BuyUpgrade() {
    CurrencyInfo* gems = EconomyManager::Gems();
    if (!gems || !gems->CanIBuy(static_cast<float>(gemCost))) return;
    platform::PreferenceStore& prefs = scene().prefs();
    prefs.SetInt(valueString, prefs.GetInt(valueString, 0) + 1);
    const int level = prefs.GetInt(valueString, 0);
    buttonLevel = level;
    gemCost = upgradeStartingCost + level * upgradeIncreaseCost;
    // The gem listeners refresh every button, this one included, and the marks.
    gems->AddCurrency(-static_cast<float>(upgradeStartingCost + (level - 1) * upgradeIncreaseCost));
    prefs.SaveNow();
}

bool UpgradeButton::ExclamationInit() {
    CurrencyInfo* gems = EconomyManager::Gems();
    return gems && gems->CanIBuy(static_cast<float>(gemCost));
}

void UpgradeButton::OnEnable() {
    ButtonInit();
    if (buyButton) {
        // Bound once however often the panel is shown, so one click buys one level.
        buyButton->onClick.Unsubscribe(this, &UpgradeButton::BuyUpgrade);
        buyButton->onClick.Subscribe(this, &UpgradeButton::BuyUpgrade);
    }
}

void UpgradeButton::OnStart() {
    ButtonInit();
    if (CurrencyInfo* gems = EconomyManager::Gems())
        gems->OnChangeCurrency.Subscribe(this, &UpgradeButton::ButtonInit);
}

}  // namespace game
