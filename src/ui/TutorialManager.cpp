/*
 * Two tutorials run from keys in the preference store. The battle overlay goes up in OnCreate when
 * its key is absent and comes down on the game-start event, which is heard only while the
 * component is enabled. The card tutorial is a coroutine that shows a hand, waits for the player
 * and moves on, with step_ telling which wait it is in.
 */
#include "ui/TutorialManager.h"

#include "collection/ItemSelectionPanel.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "economy/EconomyManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace game {

namespace {

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void TutorialManager::OnCreate() {
    platform::PreferenceStore& prefs = scene().prefs();
    if (prefs.HasKey(SavedKeys::FirstTutorialBattle)) return;
    // Written before the overlay shows, so a later creation finds the key and returns even if the
    // player never dismissed it.
    prefs.SetInt(SavedKeys::FirstTutorialBattle, 1);
    Show(tutorialBattle, true);
    Show(tutorialBattleHand, true);
}

void TutorialManager::OnEnable() {
    GameManager::OnGameStart().Subscribe(this, &TutorialManager::DismissBattleTutorial);
}

void TutorialManager::OnDisable() {
    GameManager::OnGameStart().Unsubscribe(this, &TutorialManager::DismissBattleTutorial);
}

void TutorialManager::DismissBattleTutorial() {
    Show(tutorialBattle, false);
    Show(tutorialBattleHand, false);
}

void TutorialManager::StartCardTutorial() {
    platform::PreferenceStore& prefs = scene().prefs();
    if (prefs.GetInt(SavedKeys::TutDeck, 0) != kTutDeckArmed) return;
    // Disarmed before the routine starts: a second press reads 0, not 2, and cannot start another
    // run beside the first.
    prefs.SetInt(SavedKeys::TutDeck, kTutDeckDone);
    StartRoutine(TutorialRoutine());
}

platform::Routine TutorialManager::TutorialRoutine() {
    // Every wait is a condition looked at once a frame, so the routine goes on whatever the
    // time scale.
    step_ = 1;
    Show(cardTutMask, true);
    Show(cardTutHand, true);
    if (CurrencyInfo* gems = EconomyManager::Gems()) {
        if (gems->Currency() <= kCardTutorialGems) gems->ChangeCurrency(kCardTutorialGems);
    }
    auto panelOpen = [this] {
        return itemSelectionPanel && itemSelectionPanel->activeInHierarchy();
    };
    co_await platform::WaitUntil(panelOpen);

    step_ = 2;
    if (auto* panel =
            itemSelectionPanel ? itemSelectionPanel->GetComponent<ItemSelectionPanel>() : nullptr) {
        // Handed over only once the panel is open; the wait below ends when itemLeveledUp is set.
        panel->tutorial = true;
        panel->tutorialManager = this;
    }
    Show(cardTutMask, false);
    Show(cardTutHand, false);
    Show(levelUpSelectHand, true);
    auto leveledUp = [this] { return itemLeveledUp; };
    co_await platform::WaitUntil(leveledUp);

    step_ = 3;
    Show(levelUpSelectHand, false);
    Show(equipHand, true);
    auto panelClosed = [this] {
        // A null reference counts as closed, so this wait cannot hang on a panel that is gone.
        return !itemSelectionPanel || !itemSelectionPanel->activeInHierarchy();
    };
    co_await platform::WaitUntil(panelClosed);

    Show(equipHand, false);
    step_ = 0;
}

}  // namespace game
