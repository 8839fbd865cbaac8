// The battle-upgrade service: the effect sizes the battle reads per upgrade level, and the
// two home-screen marks: one while some upgrade is affordable, one (on the cards' tab) while
// some owned monster can be levelled up or waits outside a deck that has room for it. They
// follow the gems, the deck and the collection.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class Inventory;
class UpgradeButton;

class UpgradeManager : public Singleton<UpgradeManager> {
  public:
    float energyUpgradePerIncreaseValue = 0.0f;
    float startingCoinUpgradePerIncreaseValue = 0.0f;
    float startingCoinUpgradeStartingValue = 0.0f;
    float incomeUpgradePerIncreaseValue = 0.0f;
    // Share of their own walking speed the player's units gain per "movement" level.
    float movementUpgradePerIncreaseValue = 0.0f;
    platform::Ref<platform::SceneObject> exclamationMonster;
    platform::Ref<platform::SceneObject> exclamationUpgradePanel;
    std::vector<platform::Ref<UpgradeButton>> upgradeButtons;  // display order
    platform::Ref<Inventory> inventory;

    void ExclamationControl();
    void UpgradePanelExclamation();
    void MonsterPanelExclamation();

    void OnStart() override;
    void OnDisable() override;

  private:
    platform::Routine FirstExclamationCheck();
};

}  // namespace game
