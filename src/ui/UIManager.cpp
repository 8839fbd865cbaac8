#include "ui/UIManager.h"

#include "collection/PlayerDeck.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "economy/EconomyManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"
#include "ui/UIGreyscale.h"

namespace game {

void UIManager::OnStart() {
    auto& prefs = scene().prefs();
    if (prefs.GetInt(SavedKeys::TutDeck, 0) == 1) {
        prefs.SetInt(SavedKeys::TutDeck, 2);
        if (tutDeckArrow) tutDeckArrow->SetActive(true);
    }
    GameManager::OnGameSuccess().Subscribe(this, &UIManager::ShowVictoryPanel);
    GameManager::OnGameFail().Subscribe(this, &UIManager::ShowLosePanel);
    PlayerDeck::OnItemEquip().Subscribe(this, &UIManager::BattleButtonControl);
    // The collection may have filled the deck earlier in this frame, before the event had a
    // listener; look now, so a full deck opens the battle at once and an empty one stays
    // shut. A deck filled later raises the event; the delayed look stays as a last check.
    BattleButtonControl();
    StartRoutine(FirstBattleButtonCheck());
}

void UIManager::OnDisable() {
    PlayerDeck::OnItemEquip().Unsubscribe(this, &UIManager::BattleButtonControl);
}

platform::Routine UIManager::FirstBattleButtonCheck() {
    co_await platform::WaitForSeconds{kFirstBattleButtonCheckDelay};
    BattleButtonControl();
}

void UIManager::MenuBottomButtonClick() { menuBottomButtonClickAction_.Raise(); }

void UIManager::MonsterPackOpen(std::string monsterName, std::string tier) {
    monsterPackOpened_.Raise(std::move(monsterName), std::move(tier));
}

void UIManager::NewMonsterPanel() {
    if (!rewardPanel) return;
    // Shown first: the panel subscribes when it is enabled and must hear the raise.
    rewardPanel->SetActive(true);
    onNewMonsterCard_.Raise();
}

void UIManager::NewMergedCardPanel(MonsterInfoPtr mergedMonsterInfo) {
    if (!rewardPanel) return;
    rewardPanel->SetActive(true);
    onNewMergedCard_.Raise(std::move(mergedMonsterInfo));
}

void UIManager::BattleButtonControl() {
    const bool hasMonster = playerDeck && !playerDeck->equippedMonsterInfos.empty();
    if (battleButton) {
        if (auto* grey = battleButton->gameObject().GetComponent<UIGreyscale>()) {
            grey->SetActive(hasMonster);
        }
        battleButton->interactable = hasMonster;
    }
    if (equipMonsterText) equipMonsterText->SetActive(!hasMonster);
}

void UIManager::GameStart() {
    if (GameManager* flow = GameManager::Instance()) flow->GameStart();
}

void UIManager::ShowVictoryPanel() {
    if (battleResult_ != BattleResult::NONE) return;
    battleResult_ = BattleResult::VICTORY;
    if (victoryPanel) victoryPanel->SetActive(true);
}

void UIManager::ShowLosePanel() {
    if (battleResult_ != BattleResult::NONE) return;
    battleResult_ = BattleResult::DEFEAT;
    if (losePanel) losePanel->SetActive(true);
}

void UIManager::ClearEvents() {
    menuBottomButtonClickAction_.Clear();
    monsterPackOpened_.Clear();
}

void UIManager::NextLevel() {
    if (leaving_) return;
    leaving_ = true;
    if (GameManager* flow = GameManager::Instance()) flow->NextLevel();
    ClearEvents();
}

void UIManager::RestartLevel() {
    if (leaving_) return;
    leaving_ = true;
    if (GameManager* flow = GameManager::Instance()) flow->RestartLevel();
    ClearEvents();
}

void UIManager::Retreat() {
    if (leaving_) return;
    leaving_ = true;
    platform::Time::timeScale = 1.0f;
    // Only what the battle earned converts: half of all the coins would pay out half the
    // starting coins to whoever starts a battle and leaves it at once, again and again.
    if (const float gems = RetreatGems(); gems > 0.0f) {
        if (EconomyManager* economy = EconomyManager::Instance()) economy->gem.AddCurrency(gems);
        scene().prefs().SaveNow();
    }
    if (GameManager* flow = GameManager::Instance()) flow->RestartLevel();
    ClearEvents();
}

float UIManager::RetreatGems() const {
    // A battle that has already been decided was paid by its result panel.
    if (battleResult_ != BattleResult::NONE) return 0.0f;
    EconomyManager* economy = EconomyManager::Instance();
    return economy ? economy->RetreatGems() : 0.0f;
}

}  // namespace game
