/*
 * Recomputes two marks from scratch whenever something they depend on changes, keeping no state
 * between calls. A gem change refreshes both, while a change of deck or collection refreshes only
 * the monster mark.
 */
#include "economy/UpgradeManager.h"

#include "collection/Inventory.h"
#include "collection/MonsterQueries.h"
#include "collection/PlayerDeck.h"
#include "economy/EconomyManager.h"
#include "economy/UpgradeButton.h"

namespace game {

void UpgradeManager::ExclamationControl() {
    UpgradePanelExclamation();
    MonsterPanelExclamation();
}

void UpgradeManager::UpgradePanelExclamation() {
    bool found = false;
    // Uses the price each button last computed. BuyUpgrade stores the next price before it takes
    // the gems, so with prices 10 then 15 and 22 gems, the check after buying compares 12 with 15.
    for (const platform::Ref<UpgradeButton>& button : upgradeButtons) {
        if (button && button->ExclamationInit()) {
            found = true;
            break;
        }
    }
    if (exclamationUpgradePanel) exclamationUpgradePanel->SetActive(found);
}

void UpgradeManager::MonsterPanelExclamation() {
    bool found = false;
    if (inventory) {
        for (const MonsterInfoPtr& info : inventory->monsterInfos) {
            if (info && info->monster &&
                MonsterQueries::IsUpgradeAvailable(*info->monster, info->TableLevel())) {
                found = true;
                break;
            }
        }
    }
    // A monster left out of a deck with room is as worth a look as an affordable level.
    if (!found && inventory && inventory->playerDeck)
        found = inventory->playerDeck->HasRoomForWaitingMonster();
    if (exclamationMonster) exclamationMonster->SetActive(found);
}

void UpgradeManager::OnStart() {
    if (EconomyManager* economy = EconomyManager::Instance()) {
        economy->gem.OnChangeCurrency.Subscribe(this, &UpgradeManager::ExclamationControl);
    }
    PlayerDeck::OnItemEquip().Subscribe(this, &UpgradeManager::MonsterPanelExclamation);
    if (inventory)
        inventory->onListChanged.Subscribe(this, &UpgradeManager::MonsterPanelExclamation);
    // A button's price is 0 until ButtonInit runs, and 0 would pass as affordable.
    for (const platform::Ref<UpgradeButton>& button : upgradeButtons) {
        if (button) button->ButtonInit();
    }
    StartRoutine(FirstExclamationCheck());
}

// The gem subscription is absent here because EconomyManager clears those listeners in its own
// OnDisable.
void UpgradeManager::OnDisable() {
    PlayerDeck::OnItemEquip().Unsubscribe(this, &UpgradeManager::MonsterPanelExclamation);
    if (inventory)
        inventory->onListChanged.Unsubscribe(this, &UpgradeManager::MonsterPanelExclamation);
}

platform::Routine UpgradeManager::FirstExclamationCheck() {
    co_await platform::WaitForSeconds{0.5f};
    ExclamationControl();
}

}  // namespace game
