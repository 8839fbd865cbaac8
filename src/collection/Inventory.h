// The player's monster collection: the owned monsters in acquisition order, the catalogue
// every granted monster comes from, the starters of a first launch, the saved record under
// "Inventory" and the card list that shows the collection on the home screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collection/Monster.h"
#include "collection/MonsterInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace game {

class MonsterSlot;
class PlayerDeck;

class Inventory : public platform::Component {
  public:
    // The saved form of one owned monster.
    struct MonsterSerializeInfo {
        int uniqueId = 0;  // monsterID of the definition
        int level = 0;
        bool equipped = false;
    };
    // The saved form of the whole collection, in collection order.
    struct MonsterSerialization {
        std::vector<MonsterSerializeInfo> monsterList;

        // Compact JSON, fields in declaration order:
        // {"monsterList":[{"uniqueId":3,"level":0,"equipped":true}]}
        std::string ToJson() const;
        // Empty when the text is not such a record at all. Elements of the wrong shape are
        // left out and counted in `malformed`.
        static std::optional<MonsterSerialization> FromJson(const std::string& text,
                                                            int& malformed);
    };

    // Where a stored record is kept before the game writes over it: this prefix, then the
    // frame number of the load (and "-2", "-3"... should that key be taken already). "bad":
    // a record that could not be used in full; "replaced": a collection found on a first
    // launch, which the starters replace.
    static constexpr const char* kDamagedRecordPrefix = "Inventory.bad-";
    static constexpr const char* kReplacedRecordPrefix = "Inventory.replaced-";

    std::vector<MonsterInfoPtr> monsterInfos;
    std::vector<platform::Ref<MonsterSlot>> spawnedMonsterSlots;
    platform::Template itemSlotPrefab;
    platform::Ref<platform::SceneObject> itemSortingArea;
    platform::Ref<PlayerDeck> playerDeck;
    bool inventoryLoaded = false;
    std::vector<const Monster*> allInGameMonsters;
    const Monster* firstToAddMonster = nullptr;
    const Monster* secondToAddMonster = nullptr;

    // Appends a new owned monster and rebuilds the list; does not save. A missing definition
    // adds nothing (and answers empty).
    MonsterInfoPtr AddItem(const Monster* monsterToAdd, int levelToAdd, bool equippedStat);
    // Keeps the monsters that are not (by identity) in `removedList`, in their old order.
    void RemoveMergedItemsFromList(const std::vector<MonsterInfoPtr>& removedList);
    void SaveInventory();
    void LoadInventory();
    // The list shows the monsters that are not in the deck, by tier.
    void SpawnAllMonsterList();
    void SpawnItems(const std::vector<MonsterInfoPtr>& spawnMonsterInfoList);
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
    // Puts the stored text aside under a key of its own that starts with `prefix` (once: a
    // copy already kept under that prefix is not kept again), saves the store, and says on
    // stderr "<why>; kept as <key>, <then>".
    void KeepRecordAside(const std::string& text, const std::string& prefix, const std::string& why,
                         const std::string& then);
};

}  // namespace game
