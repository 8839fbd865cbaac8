#include "combat/GameplayDeckController.h"

#include <algorithm>
#include <string>

#include "collection/PlayerDeck.h"
#include "combat/GameplayCard.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "economy/EconomyManager.h"
#include "economy/UpgradeManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"

namespace game {

void GameplayDeckController::OnStart() {
    // Whatever the last scene's cards subscribed is gone with them.
    onEnergyValueChanged_.Clear();
    SetStartingCards();

    auto& prefs = scene().prefs();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (EconomyManager* economy = EconomyManager::Instance(); economy && upgrades) {
        const float startGold = static_cast<float>(prefs.GetInt(SavedKeys::StartGold, 0));
        economy->money.AddCurrency(upgrades->startingCoinUpgradeStartingValue +
                                   upgrades->startingCoinUpgradePerIncreaseValue * startGold);
        economy->battleStartCoins = economy->money.Currency();
    }
    RefreshEnergyText();
    if (upgrades) {
        const float energyLevel = static_cast<float>(prefs.GetInt(SavedKeys::Energy, 0));
        energyRegenSpeedMultiplier += upgrades->energyUpgradePerIncreaseValue * energyLevel;
    }
    // A victory keeps the energy flowing; only a defeat stops it.
    GameManager::OnGameFail().Subscribe(this, &GameplayDeckController::StopRegeneration);
    ChangeEnergyValue(startingEnergy, true);
}

void GameplayDeckController::OnUpdate() {
    if (!active_ || currentEnergy_ >= maxEnergy) return;
    energyTime_ += platform::Time::deltaTime() * energyRegenSpeedMultiplier;
    if (energySlider) energySlider->SetValue(energyTime_);
    // At most one unit a frame; whatever lies above 1 is dropped.
    if (energyTime_ >= 1.0f) {
        energyTime_ = 0.0f;
        ChangeEnergyValue(1, true);
    }
}

void GameplayDeckController::ChangeEnergyValue(int amount, bool tweenC) {
    // No clamp: refunds and the starting grant may lift the energy past the maximum.
    currentEnergy_ += amount;
    if (amount > 0 && tweenC && energyIcon) {
        scene()
            .System<platform::TweenManager>()
            .ScaleBy(energyIcon->transform(), glm::vec3(kEnergyPulse), kEnergyPulseDuration)
            .SetLoops(2, platform::LoopType::YOYO);
    }
    RefreshEnergyText();
    onEnergyValueChanged_.Raise(currentEnergy_);
}

void GameplayDeckController::SetStartingCards() {
    std::vector<MonsterInfoPtr> sorted;
    if (playerDeck) {
        for (const MonsterInfoPtr& info : playerDeck->equippedMonsterInfos) {
            if (info && info->monster) sorted.push_back(info);
        }
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const MonsterInfoPtr& a, const MonsterInfoPtr& b) {
                         return a->monster->energyCost < b->monster->energyCost;
                     });
    // A deck longer than the row is cut to the row; the row never reads past its cards.
    const std::size_t shown = std::min(sorted.size(), gameplayCards.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (GameplayCard* card = gameplayCards[i].Get()) card->ItemInit(sorted[i]);
        inDeckMonsterTypes.push_back(sorted[i]->monster->monsterType);
        inDeckMonsterInfos.push_back(sorted[i]);
    }
    for (std::size_t i = shown; i < gameplayCards.size(); ++i) {
        if (GameplayCard* card = gameplayCards[i].Get()) card->CloseCard();
    }
}

void GameplayDeckController::RefreshEnergyText() {
    if (energyText) {
        energyText->text = std::to_string(currentEnergy_) + "/" + std::to_string(maxEnergy);
    }
}

}  // namespace game
