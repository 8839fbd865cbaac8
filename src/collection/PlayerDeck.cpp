/*
 * Keeps the deck's slots, its list of equipped monsters and their equipped flags in step. Equip
 * and UnEquip update all three, then respawn the collection list without the deck's monsters, and
 * raise the equip event last, so listeners find the finished state. InitEquipments rebuilds the
 * row from the flags alone.
 */
#include "collection/PlayerDeck.h"

#include <algorithm>

#include "collection/DeckSlot.h"
#include "collection/Inventory.h"
#include "collection/MonsterSlot.h"

namespace game {

void PlayerDeck::InitEquipments() {
    // Clears the slots and the list but leaves the equipped flags set, since the filter below
    // reads them.
    UnEquipAllItems();
    if (!inventory) return;
    const std::vector<MonsterInfoPtr> flagged = Inventory::FilterAndSortItems(
        inventory->monsterInfos, [](const MonsterInfo& m) { return m.equipped; },
        Inventory::TierKey);
    for (const MonsterInfoPtr& info : flagged) {
        // Beyond the last slot a flagged monster stays out of the deck but keeps its flag.
        if (FirstFreeSlot()) Equip(info);
    }
    // Each Equip has already respawned the list; this call covers a deck where none was equipped.
    SpawnMonsterCardsAfterEquip();
}

void PlayerDeck::UnEquipAllItems() {
    for (const platform::Ref<DeckSlot>& slot : deckSlots) {
        if (slot && !slot->isEmpty) slot->EmptyIt();
    }
    equippedMonsterInfos.clear();
}

void PlayerDeck::Equip(const MonsterInfoPtr& toEquipMonsterInfo) {
    if (!toEquipMonsterInfo || !toEquipMonsterInfo->monster) return;
    // One instance takes one slot: a second equip of it would break the row's count.
    if (std::find(equippedMonsterInfos.begin(), equippedMonsterInfos.end(), toEquipMonsterInfo) !=
        equippedMonsterInfos.end())
        return;
    // With a full deck, selectedDeckSlot becomes null and the call ends with no flag changed and
    // no event raised.
    DeckSlot* slot = FirstFreeSlot();
    selectedDeckSlot = slot;
    if (!slot) return;

    slot->isEmpty = false;
    toEquipMonsterInfo->equipped = true;
    MonsterSlot* card = nullptr;
    if (inventory) {
        card = MonsterSlot::Instantiate(scene(), inventory->itemSlotPrefab, &slot->gameObject());
    }
    if (card) {
        card->gameObject().name = cardObjectName;
        card->tapRole = MonsterSlot::TapRole::DECK;
        card->ItemInit(toEquipMonsterInfo);
        card->SetItemSlotPosToCenter(false);
    }
    // May be null when no card could be built; the monster still occupies the slot and counts as
    // equipped.
    slot->myCopyMonsterSlot = card;
    slot->equippedMonsterId = toEquipMonsterInfo->monster->monsterID;
    equippedMonsterInfos.push_back(toEquipMonsterInfo);
    // Has to follow the push_back, because the list leaves out whatever equippedMonsterInfos
    // holds.
    SpawnMonsterCardsAfterEquip();
    onItemEquip_.Raise();
}

void PlayerDeck::UnEquip(const MonsterInfoPtr& toUnequipMonsterInfo) {
    if (!toUnequipMonsterInfo || !toUnequipMonsterInfo->monster) return;
    const int id = toUnequipMonsterInfo->monster->monsterID;
    DeckSlot* slot = nullptr;
    for (const platform::Ref<DeckSlot>& candidate : deckSlots) {
        if (candidate && candidate->equippedMonsterId == id) {
            slot = candidate.Get();
            break;
        }
    }
    // Set even when no slot holds this id, so a failed UnEquip leaves the selection null.
    selectedDeckSlot = slot;
    if (!slot) return;

    // By definition, not by instance: under the one-per-name rule it is the one selected.
    auto match = std::find_if(
        equippedMonsterInfos.begin(), equippedMonsterInfos.end(),
        [id](const MonsterInfoPtr& m) { return m && m->monster && m->monster->monsterID == id; });
    if (match != equippedMonsterInfos.end()) {
        // Holds a share of the instance, as erase destroys the list's pointer and invalidates the
        // iterator before the flag is cleared.
        MonsterInfoPtr removed = *match;
        equippedMonsterInfos.erase(match);
        removed->equipped = false;
    }
    slot->EmptyIt();
    SpawnMonsterCardsAfterEquip();
    onItemEquip_.Raise();
}

// Offers what is not in the deck, in TierKey order; monsters with a negative level stay hidden.
void PlayerDeck::SpawnMonsterCardsAfterEquip() {
    if (!inventory) return;
    inventory->SpawnItems(Inventory::FilterAndSortItems(
        Inventory::ItemsWithout(inventory->monsterInfos, equippedMonsterInfos),
        [](const MonsterInfo& m) { return m.level >= 0; }, Inventory::TierKey));
}

// Compares names, not ids, so a deck monster of another tier of the same line also counts.
// UnEquip, in contrast, matches the exact record by monsterID.
bool PlayerDeck::LineInDeck(const MonsterInfo& monsterInfo) const {
    if (!monsterInfo.monster) return false;
    const std::string& name = monsterInfo.monster->monsterName;
    return std::any_of(equippedMonsterInfos.begin(), equippedMonsterInfos.end(),
                       [&](const MonsterInfoPtr& m) {
                           return m && m->monster && m->monster->monsterName == name;
                       });
}

bool PlayerDeck::HasRoomForWaitingMonster() const {
    if (!inventory || !HasFreeSlot()) return false;
    // A monster in the deck has its line there too, so the line alone tells who waits.
    return std::any_of(inventory->monsterInfos.begin(), inventory->monsterInfos.end(),
                       [&](const MonsterInfoPtr& info) {
                           // Uses the same level test as the spawned list, so a monster hidden
                           // there never counts as waiting.
                           return info && info->monster && info->level >= 0 && !LineInDeck(*info);
                       });
}

bool PlayerDeck::HasFreeSlot() const { return FirstFreeSlot() != nullptr; }

// Slots fill in deckSlots order and unset references are skipped. With the first and third of
// three slots taken, the next monster goes into the second.
DeckSlot* PlayerDeck::FirstFreeSlot() const {
    for (const platform::Ref<DeckSlot>& slot : deckSlots) {
        if (slot && slot->isEmpty) return slot.Get();
    }
    return nullptr;
}

}  // namespace game
