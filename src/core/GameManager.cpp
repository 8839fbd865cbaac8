/*
 * Turns battle commands into events, time-scale changes and level moves. The events are static and
 * outlive a scene reload, so they are cleared before LevelManager is asked to reload; otherwise
 * listeners from the old scene would stay subscribed.
 */
#include "core/GameManager.h"

#include <string>

#include "combat/GameplayDeckController.h"
#include "core/LevelManager.h"
#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace game {

void GameManager::OnCreate() {
    platform::Time::vSyncCount = 0;
    platform::Time::targetFrameRate = 60;
}

void GameManager::GameStart() {
    onGameStart_.Raise();
    int index = scene().prefs().GetInt(SavedKeys::LevelIndex, 0);
    // The saved index counts from 0, so index 0 reads "Battle 1".
    if (battleText) battleText->text = "Battle " + std::to_string(index + 1);
}

// Success is raised one second later from a routine, while failure and retreat are raised at once.
void GameManager::GameSuccess() { StartRoutine(RaiseSuccessLater()); }

platform::Routine GameManager::RaiseSuccessLater() {
    co_await platform::WaitForSeconds{1.0f};
    onGameSuccess_.Raise();
}

void GameManager::GameFail() { onGameFail_.Raise(); }

void GameManager::GameRetreat() { onGameRetreat_.Raise(); }

void GameManager::ClearEvents() {
    onGameSuccess_.Clear();
    onGameFail_.Clear();
    onGameStart_.Clear();
    onGameRetreat_.Clear();
}

void GameManager::NextLevel() {
    ClearEvents();
    // Upgrades last for one level. They are reset before LevelManager saves the store, so the
    // zeros are written together with the new level index; RestartLevel keeps them.
    for (const char* key : SavedKeys::UpgradeLevels) scene().prefs().SetInt(key, 0);
    if (LevelManager* levels = LevelManager::Instance()) levels->NextLevel();
}

void GameManager::RestartLevel() {
    ClearEvents();
    if (LevelManager* levels = LevelManager::Instance()) levels->RestartLevel();
}

void GameManager::GoToHome() {
    onGameSuccess_.Clear();
    onGameFail_.Clear();
    onGameStart_.Clear();
    platform::Time::timeScale = 1.0f;
}

void GameManager::PauseGame() { platform::Time::timeScale = 0.0f; }

void GameManager::ContinueGame() { platform::Time::timeScale = 1.0f; }

void GameManager::GainEnergy() {
    if (GameplayDeckController* deck = gamePlayDeckController.Get())
        deck->ChangeEnergyValue(1, false);
}

}  // namespace game
