// The menu shell: keeps the home-screen mode, raises the bottom-menu and pack-opened events,
// lets the battle start only while the deck holds a monster, shows the victory and defeat
// panels, opens the reward panel, and carries out the three ways out of a battle.
#pragma once

#include <string>

#include "collection/MonsterInfo.h"
#include "core/Singleton.h"
#include "platform/Button.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "ui/UIState.h"

namespace game {

class MergeArea;
class PlayerDeck;

class UIManager : public Singleton<UIManager> {
  public:
    // How the battle of this scene has ended so far.
    enum class BattleResult { NONE, VICTORY, DEFEAT };

    static constexpr float kFirstBattleButtonCheckDelay = 0.1f;

    UIState uiState = UIState::MERGEPANEL;

    // Both events belong to the type and outlive a reload; every exit path empties them.
    static platform::EventView<> MenuBottomButtonClickAction() {
        return platform::EventView<>(menuBottomButtonClickAction_);
    }
    static platform::EventView<std::string, std::string> MonsterPackOpened() {
        return platform::EventView<std::string, std::string>(monsterPackOpened_);
    }

    // The reward panel hears what to reveal through these, raised once its object is shown:
    // a pack's new monster, or the monster a merge made. They belong to this shell and go
    // with it at a reload.
    platform::EventView<> OnNewMonsterCard() { return platform::EventView<>(onNewMonsterCard_); }
    platform::EventView<MonsterInfoPtr> OnNewMergedCard() {
        return platform::EventView<MonsterInfoPtr>(onNewMergedCard_);
    }

    // Designer wiring.
    platform::Ref<platform::SceneObject> rewardPanel;  // the reward panel's object
    platform::Ref<MergeArea> mergeArea;
    platform::Ref<platform::SceneObject> victoryPanel;
    platform::Ref<platform::SceneObject> losePanel;
    // Carries a UIGreyscale on its own object.
    platform::Ref<platform::Button> battleButton;
    platform::Ref<platform::SceneObject> equipMonsterText;
    platform::Ref<PlayerDeck> playerDeck;
    platform::Ref<platform::SceneObject> tutDeckArrow;

    void OnStart() override;
    void OnDisable() override;

    void MenuBottomButtonClick();
    void MonsterPackOpen(std::string monsterName, std::string tier);
    void NewMonsterPanel();
    void NewMergedCardPanel(MonsterInfoPtr mergedMonsterInfo);
    void BattleButtonControl();
    void GameStart();
    void NextLevel();
    void RestartLevel();
    // Converts half the coins gained above the battle's starting coins into gems, then
    // restarts the level.
    void Retreat();
    // What a retreat would pay in gems now: nothing once a result panel has paid the battle.
    float RetreatGems() const;

    BattleResult battleResult() const { return battleResult_; }

  private:
    void ShowVictoryPanel();
    void ShowLosePanel();
    platform::Routine FirstBattleButtonCheck();
    static void ClearEvents();

    static inline platform::Event<> menuBottomButtonClickAction_;
    static inline platform::Event<std::string, std::string> monsterPackOpened_;
    platform::Event<> onNewMonsterCard_;
    platform::Event<MonsterInfoPtr> onNewMergedCard_;

    // The first result of a battle stands: a late success after a defeat (or the reverse)
    // shows no second panel and pays nothing more.
    BattleResult battleResult_ = BattleResult::NONE;
    // Set by the first exit path; the scene is about to reload and later taps are ignored.
    bool leaving_ = false;
};

}  // namespace game
