#include "collection/Inventory.h"

#include <algorithm>
#include <iostream>

#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace game {

MonsterInfoPtr Inventory::AddItem(const Monster* monsterToAdd, int levelToAdd, bool equippedStat) {
    MonsterInfoPtr info = AppendItem(monsterToAdd, levelToAdd, equippedStat);
    if (info) SpawnAllMonsterList();
    return info;
}

MonsterInfoPtr Inventory::AppendItem(const Monster* monsterToAdd, int levelToAdd,
                                     bool equippedStat) {
    if (!monsterToAdd) return nullptr;
    auto info = std::make_shared<MonsterInfo>();
    info->monster = monsterToAdd;
    info->level = levelToAdd;
    info->equipped = equippedStat;
    monsterInfos.push_back(info);
    return info;
}

// Only the vector changes here; the card list and the saved record stay as they are until the
// caller refreshes them. Of three monsters with the same id and level, passing two leaves the
// third.
void Inventory::RemoveMergedItemsFromList(const std::vector<MonsterInfoPtr>& removedList) {
    monsterInfos = ItemsWithout(monsterInfos, removedList);
}

void Inventory::SaveInventory() {
    // An empty collection is never written: the last good record stays.
    if (monsterInfos.empty()) return;
    Record().Write(monsterInfos);
}

void Inventory::LoadInventory() {
    monsterInfos.clear();
    inventoryLoaded = true;
    CollectionRecord::Loaded loaded = Record().Read();
    if (!loaded.found) return;
    monsterInfos = std::move(loaded.monsters);

    // The record kept aside, the sound entries are the collection, and with none left that
    // the player can see or field, the starters join them. The repaired record is written at
    // once so the next load starts clean.
    if (loaded.damaged) {
        if (!loaded.playable) GrantStarters();
        SaveInventory();
    }

    SpawnAllMonsterList();
    if (playerDeck) playerDeck->InitEquipments();
}

// The returned object only refers to the store and to `allInGameMonsters`, so it is made afresh
// for each use and not kept.
CollectionRecord Inventory::Record() {
    return CollectionRecord(scene().prefs(), allInGameMonsters);
}

// The first starter is equipped and so stays out of the card list, while the second appears in it.
void Inventory::GrantStarters() {
    AddItem(firstToAddMonster, 0, true);
    AddItem(secondToAddMonster, 0, false);
}

void Inventory::SpawnAllMonsterList() {
    DestroyItems();
    SpawnItems(FilterAndSortItems(
        monsterInfos, [](const MonsterInfo& m) { return m.level >= 0 && !m.equipped; }, TierKey));
}

void Inventory::SpawnItems(const std::vector<MonsterInfoPtr>& spawnMonsterInfoList) {
    DestroyItems();
    for (const MonsterInfoPtr& info : spawnMonsterInfoList) {
        MonsterSlot* card =
            MonsterSlot::Instantiate(scene(), itemSlotPrefab, itemSortingArea.Get());
        if (!card) continue;
        card->tapRole = MonsterSlot::TapRole::LIST;
        spawnedMonsterSlots.emplace_back(card);
        card->ItemInit(info);
    }
    onListChanged.Raise();
}

std::vector<MonsterInfoPtr> Inventory::ItemsWithout(const std::vector<MonsterInfoPtr>& items,
                                                    const std::vector<MonsterInfoPtr>& removed) {
    std::vector<MonsterInfoPtr> kept;
    for (const MonsterInfoPtr& info : items) {
        if (std::find(removed.begin(), removed.end(), info) == removed.end()) kept.push_back(info);
    }
    return kept;
}

std::vector<MonsterInfoPtr> Inventory::FilterAndSortItems(
    const std::vector<MonsterInfoPtr>& items,
    const std::function<bool(const MonsterInfo&)>& filterCriteria,
    const std::function<int(const MonsterInfo&)>& sortCriteria) {
    std::vector<MonsterInfoPtr> out;
    for (const MonsterInfoPtr& info : items) {
        if (info && info->monster && (!filterCriteria || filterCriteria(*info)))
            out.push_back(info);
    }
    if (sortCriteria) {
        // Tiers 2, 0, 2, 1 come out as 0, 1, 2, 2, with the two of tier 2 still in their original
        // order.
        std::stable_sort(out.begin(), out.end(),
                         [&](const MonsterInfoPtr& a, const MonsterInfoPtr& b) {
                             return sortCriteria(*a) < sortCriteria(*b);
                         });
    }
    return out;
}

void Inventory::DestroyItems() {
    for (const platform::Ref<MonsterSlot>& card : spawnedMonsterSlots) {
        if (card) MonsterSlot::Discard(card->gameObject());
    }
    spawnedMonsterSlots.clear();
}

const Monster* Inventory::FindMonsterById(int monsterID) const {
    return CollectionRecord::FindMonsterById(allInGameMonsters, monsterID);
}

int Inventory::TierKey(const MonsterInfo& info) {
    return info.monster ? static_cast<int>(info.monster->monsterTier) : 0;
}

void Inventory::OnStart() {
    platform::PreferenceStore& prefs = scene().prefs();
    if (!prefs.HasKey(SavedKeys::FirstOpenGame)) {
        // A collection stored without the first-launch mark would vanish under the starters.
        Record().KeepReplacedRecord();
        prefs.SetInt(SavedKeys::FirstOpenGame, 1);
        GrantStarters();
    } else if (!prefs.HasKey(SavedKeys::Inventory)) {
        // Past its first launch a game always holds a monster, so a save without its collection
        // has lost it (an entry the file could not keep); with nothing to fight or merge with and
        // no gems, the player could never play again.
        std::cerr << "lanekeep: the saved collection is missing; starting with the two starter "
                     "monsters\n";
        GrantStarters();
    }
    SaveInventory();
    LoadInventory();
}

void Inventory::OnEnable() {
    // Before the first load there is nothing to show; LoadInventory builds the list itself. Later
    // enables restore the cards that OnDisable destroyed.
    if (inventoryLoaded) SpawnAllMonsterList();
    GameManager::OnGameStart().Subscribe(this, &Inventory::SaveInventory);
}

void Inventory::OnDisable() { DestroyItems(); }

void Inventory::OnQuit() { SaveInventory(); }

}  // namespace game
