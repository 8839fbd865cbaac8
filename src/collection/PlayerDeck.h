// The monsters the player takes into battle: a fixed row of deck slots on the home screen
// and the list of equipped monsters the battle cards are built from. The equipped flags of
// the owned monsters are the saved truth; the deck is rebuilt from them after every load.
#pragma once

#include <string>
#include <vector>

#include "collection/MonsterInfo.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace game {

class DeckSlot;
class Inventory;

class PlayerDeck : public platform::Component {
  public:
    platform::Ref<Inventory> inventory;
    std::vector<MonsterInfoPtr> equippedMonsterInfos;  // in the order they were equipped
    platform::Ref<DeckSlot> selectedDeckSlot;
    std::vector<platform::Ref<DeckSlot>> deckSlots;  // display order
    // The deck's card copies are named apart from the collection list's cards.
    std::string cardObjectName = "DeckSlotCard";

    // Raised after every completed equip and unequip.
    static platform::EventView<> OnItemEquip() { return platform::EventView<>(onItemEquip_); }

    void InitEquipments();
    // Frees every slot and the equipped list; the monsters keep their flags.
    void UnEquipAllItems();
    // Into the first free slot; with none free nothing happens.
    void Equip(const MonsterInfoPtr& toEquipMonsterInfo);
    // Takes out the deck's monster of that definition.
    void UnEquip(const MonsterInfoPtr& toUnequipMonsterInfo);
    // The list shows the collection minus the deck's monsters.
    void SpawnMonsterCardsAfterEquip();

    bool HasFreeSlot() const;
    // A monster of the same name is in the deck already: one of a line at a time.
    bool LineInDeck(const MonsterInfo& monsterInfo) const;
    // A slot is free and some monster of the collection outside the deck could fill it (no
    // monster of its name is in the deck): the deck has room for a waiting monster.
    bool HasRoomForWaitingMonster() const;

  private:
    DeckSlot* FirstFreeSlot() const;

    static inline platform::Event<> onItemEquip_;
};

}  // namespace game
