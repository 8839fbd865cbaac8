// The two guided moments of a new player: the first-battle overlay with its pointing hand on
// the very first scene load, and, once the first defeat has armed it, the card tutorial that
// walks the player through opening a monster's detail panel, levelling it up (or equipping
// it) and closing the panel, with a hand for each step and gems enough for the level-up.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace game {

class TutorialManager : public platform::Component {
  public:
    // The gems the card tutorial tops the purse up to, so the first level-up is affordable.
    static constexpr float kCardTutorialGems = 50.0f;
    // "TutDeck": the arrow is up and the card tutorial waits for its control, or it is done.
    static constexpr int kTutDeckArmed = 2;
    static constexpr int kTutDeckDone = 0;

    // Designer wiring: scene objects built for the tutorial.
    platform::Ref<platform::SceneObject> tutorialBattle;
    platform::Ref<platform::SceneObject> tutorialBattleHand;
    platform::Ref<platform::SceneObject> cardTutMask;
    platform::Ref<platform::SceneObject> cardTutHand;
    // The object of the monster detail panel (it carries the ItemSelectionPanel).
    platform::Ref<platform::SceneObject> itemSelectionPanel;
    platform::Ref<platform::SceneObject> levelUpSelectHand;
    platform::Ref<platform::SceneObject> equipHand;
    // Set by the detail panel on a level-up or an equip while it is in tutorial mode.
    bool itemLeveledUp = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Bound to the control the deck arrow points at: starts the card tutorial once, while
    // "TutDeck" is 2.
    void StartCardTutorial();
    // Bound to the overlay's own button; starting the battle does it too, the overlay's
    // message being served then.
    void DismissBattleTutorial();

    // 0 while the card tutorial is not running, else the step it waits in (1 to 3).
    int cardTutorialStep() const { return step_; }

  private:
    platform::Routine TutorialRoutine();

    int step_ = 0;
};

}  // namespace game
