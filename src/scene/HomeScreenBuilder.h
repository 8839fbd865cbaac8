// Builds the collection part of the home screen: the deck row and the collection list with its
// card template on the collection panel, the upgrade buttons on the upgrades panel, and the two
// notification marks, and wires them to the collection, deck and upgrade components.
#pragma once

#include <string>

#include "data/GameData.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace game {

class Inventory;
class MonsterSlot;
class PlayerDeck;
class UpgradeManager;
class UpgradePanel;

// What the rest of the scene recipe wires to (menu shell, detail panel, merge board, packs).
struct CollectionScreen {
    Inventory* inventory = nullptr;
    PlayerDeck* playerDeck = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    UpgradePanel* upgradePanel = nullptr;
    platform::SceneObject* deckPanel = nullptr;
    platform::SceneObject* collectionPanel = nullptr;
    platform::SceneObject* upgradesPanel = nullptr;
    // Shown while some owned monster's level-up, or some upgrade, is affordable.
    platform::SceneObject* monsterMark = nullptr;
    platform::SceneObject* upgradeMark = nullptr;
};

class HomeScreenBuilder {
  public:
    // Canvas rows (y, top to bottom) between the top bar and the bottom menu: the deck over
    // the collection list on one panel, the upgrades under their heading on another.
    static constexpr float kDeckTop = 170.0f;
    static constexpr float kDeckHeight = 592.0f;
    static constexpr float kCollectionTop = 780.0f;
    static constexpr float kCollectionHeight = 945.0f;
    static constexpr float kUpgradesTop = 420.0f;
    static constexpr float kUpgradesHeight = 1290.0f;

    // The deck and the list go on `collectionPanel`, the upgrades on `upgradesPanel` (which
    // may be the same object).
    static CollectionScreen BuildCollection(platform::Scene& scene, const GameData& data,
                                            platform::SceneObject* collectionPanel,
                                            platform::SceneObject* upgradesPanel);
    // The card of the collection list and the deck slots (object name "InventoryCard").
    static platform::Template CardTemplate(const GameData& data);
    // The parts of every monster card on a new object of that name, filling its parent. A
    // card for taps gets the button that calls SelectItem and the level-up mark; any other
    // lets taps through to what lies beneath it.
    static MonsterSlot* BuildCard(platform::Scene& scene, const TierColors* colors,
                                  const std::string& name, bool forTaps);
};

}  // namespace game
