// Builds the tutorial's scene objects and wires them to the TutorialManager: the first-battle
// overlay and its hand around the battle button, the deck arrow and the control it points
// at, the card tutorial's mask and hands (the card, the level-up, the close or equip
// control), and the on-screen hand that follows the pointer.
#pragma once

#include "platform/Button.h"
#include "platform/Scene.h"

namespace game {

class Hand;
class Inventory;
class ItemSelectionPanel;
class PlayerDeck;
class TutorialManager;
class UIManager;

class TutorialBuilder {
  public:
    struct Inputs {
        platform::SceneObject* canvas = nullptr;
        // What the first-battle overlay points at.
        platform::Button* battleButton = nullptr;
        // The control the deck arrow points at. "TutorialDeckButton" lies over it, starts
        // the card tutorial and, when the control is a button (a bottom-menu tab), presses it
        // too, so the tutorial opens the screen it needs.
        platform::SceneObject* deckTarget = nullptr;
        // Where the card tutorial finds a monster card to point at: the first filled deck
        // slot, else the first card of the collection list.
        PlayerDeck* playerDeck = nullptr;
        Inventory* inventory = nullptr;
        // Built before: the tutorial's layers go just under it, the level-up and equip hands
        // on it.
        ItemSelectionPanel* detailPanel = nullptr;
        // Its tutDeckArrow becomes the arrow built here.
        UIManager* uiManager = nullptr;
    };

    struct Result {
        TutorialManager* manager = nullptr;
        Hand* hand = nullptr;
        platform::SceneObject* deckButton = nullptr;  // "TutorialDeckButton"
        platform::SceneObject* deckArrow = nullptr;   // "TutDeckArrow", hidden
    };

    static Result Build(platform::Scene& scene, const Inputs& inputs);
};

}  // namespace game
