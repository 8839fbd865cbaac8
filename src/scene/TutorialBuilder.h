// Builds the tutorial's scene objects and wires them to the TutorialManager: the first-battle
// overlay and its hand around the battle button, the deck arrow and the control it points
// at, the card tutorial's mask and hands (the card, the level-up, the close or equip
// control), and the on-screen hand that follows the pointer.
#pragma once

#include <string>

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
        // Where the card tutorial finds a monster card to point at: while the deck has a free
        // slot, the first card of the collection list (a monster that can join the deck),
        // else the first filled deck slot.
        PlayerDeck* playerDeck = nullptr;
        Inventory* inventory = nullptr;
        // Built before: the tutorial's layers go just under it, the level-up and equip hands
        // on it.
        ItemSelectionPanel* detailPanel = nullptr;
        // Its tutDeckArrow becomes the arrow built here.
        UIManager* uiManager = nullptr;
        // The boxes' texts under their titles (tuning.json `tutorial`).
        std::string battleText;
        std::string cardText;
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
