// The player's monster collection: the owned monsters in acquisition order, the catalogue
// every granted monster comes from, the starters of a first launch and the card list that
// shows the collection; its saved record under "Inventory" is kept by CollectionRecord.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "collection/CollectionRecord.h"
#include "collection/Monster.h"
#include "collection/MonsterInfo.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace game {

class MonsterSlot;
class PlayerDeck;

class Inventory : public platform::Component {
  public:
    // The saved record and its repair live in CollectionRecord; these are its names here.
    using MonsterSerialization = CollectionRecord::MonsterSerialization;
    static constexpr const char* kDamagedRecordPrefix = CollectionRecord::kDamagedRecordPrefix;
    static constexpr const char* kReplacedRecordPrefix = CollectionRecord::kReplacedRecordPrefix;

    std::vector<MonsterInfoPtr> monsterInfos;
    std::vector<platform::Ref<MonsterSlot>> spawnedMonsterSlots;
    platform::Template itemSlotPrefab;
    platform::Ref<platform::SceneObject> itemSortingArea;
    platform::Ref<PlayerDeck> playerDeck;
    bool inventoryLoaded = false;
    std::vector<const Monster*> allInGameMonsters;
    const Monster* firstToAddMonster = nullptr;
    const Monster* secondToAddMonster = nullptr;
    // Raised after every rebuild of the card list, which follows every change of the
    // collection and of the deck.
    platform::Event<> onListChanged;

    // Appends a new owned monster and rebuilds the list; does not save. A missing definition
    // adds nothing (and answers empty).
    MonsterInfoPtr AddItem(const Monster* monsterToAdd, int levelToAdd, bool equippedStat);
    // AddItem without the rebuild, for a caller that rebuilds the list itself afterwards.
    MonsterInfoPtr AppendItem(const Monster* monsterToAdd, int levelToAdd, bool equippedStat);
    // Keeps the monsters that are not (by identity) in `removedList`, in their old order.
    void RemoveMergedItemsFromList(const std::vector<MonsterInfoPtr>& removedList);
    void SaveInventory();
    void LoadInventory();
    // The list shows the monsters that are not in the deck, by tier.
    void SpawnAllMonsterList();
    void SpawnItems(const std::vector<MonsterInfoPtr>& spawnMonsterInfoList);
    // The items that are not (by identity) in `removed`, in their order.
    static std::vector<MonsterInfoPtr> ItemsWithout(const std::vector<MonsterInfoPtr>& items,
                                                    const std::vector<MonsterInfoPtr>& removed);
    // The items that pass the filter, ordered by the key, stably (equal keys keep their order).
    static std::vector<MonsterInfoPtr> FilterAndSortItems(
        const std::vector<MonsterInfoPtr>& items,
        const std::function<bool(const MonsterInfo&)>& filterCriteria,
        const std::function<int(const MonsterInfo&)>& sortCriteria);
    void DestroyItems();

    // The first catalogue record with that id; nullptr when none has it.
    const Monster* FindMonsterById(int monsterID) const;
    // The sort key of every collection list: lower tiers first.
    static int TierKey(const MonsterInfo& info);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnQuit() override;

  private:
    void GrantStarters();
    CollectionRecord Record();
};

}  // namespace game
