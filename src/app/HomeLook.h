// What the built-in player reads between battles and on the home screen, taken straight from
// the scene's objects: the gems, the tab, the collection and the deck, the detail panel, the
// merge board, the reward panel, the pack and the tutorial. The state report builds the same
// fields from these readers, so the player decides alike either way without building the
// state a few times a second.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "collection/TierType.h"

namespace platform {
class Scene;
}

namespace game {

class Inventory;
class MonsterInfo;

struct HomeLook {
    struct Ui {
        std::string tab;  // the selected bottom-menu button without "MenuButton_"; "" for none
        bool battleButtonInteractable = false;
    };
    // One owned monster, in collection order.
    struct Owned {
        int id = 0;
        std::string name;
        TierType tier = TierType::COMMON;
        int level = 0;
        int shownLevel = 0;  // what its labels say
        bool equipped = false;
        std::optional<int> index;  // its InventoryCard index, while the list shows it
    };
    struct Detail {
        bool open = false;
        std::optional<int> id;  // the monster shown, while open
        std::string name, levelText, tierText;
        std::string upgradeText;  // as written, colour tags and all
        bool levelUpInteractable = false;
        std::string action;  // "unequip", "equip", the deck-full text, or ""
    };
    struct Merge {
        bool open = false;
        std::vector<std::optional<int>> slots;  // the board's monster ids
        bool mergeButtonShown = false;
        // While open: what the list offers, and where each one is among the list's cards.
        std::vector<std::optional<int>> candidates;
        std::vector<std::optional<int>> candidateIndices;
    };
    struct Reward {
        bool open = false;
        bool closeShown = false;
    };
    struct Pack {
        int price = 0;
        bool interactable = false;
    };
    struct Control {
        std::string name;
        int index = 0;
    };
    struct Tutorial {
        bool battleOverlay = false;
        std::optional<int> tutDeck;  // the deck tutorial's stage as saved
        int step = 0;
        std::optional<std::string> hand;  // the tutorial hand shown
        std::optional<Control> pointsAt;  // the control that hand points at
    };

    double gems = 0;
    Ui ui;
    std::vector<Owned> inventory;
    std::vector<int> deck;  // the equipped monsters' ids, in slot order
    Detail detail;
    Merge merge;
    Reward reward;
    Pack pack;
    Tutorial tutorial;

    static HomeLook Read(platform::Scene& scene);
    // The pieces, which the state report shows under the same names.
    static Ui ReadUi(platform::Scene& scene);
    static void ReadCollection(platform::Scene& scene, std::vector<Owned>& inventory,
                               std::vector<int>& deck);
    static Detail ReadDetail(platform::Scene& scene);
    static Merge ReadMerge(platform::Scene& scene);
    static Reward ReadReward(platform::Scene& scene);
    static Pack ReadPack(platform::Scene& scene);
    static Tutorial ReadTutorial(platform::Scene& scene);
    // Where each monster sits in the collection list as shown, by the list's cards; a monster
    // on two cards sits where the first one is. While the merge board is shown, a card it
    // cannot take keeps its place on screen but is no list card by name, so its monster has
    // no index.
    static std::map<const MonsterInfo*, int> ListIndices(const Inventory& inventory);
};

}  // namespace game
