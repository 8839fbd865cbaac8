// One slot of the deck row: free, or showing the card of one equipped monster and the id of
// its definition. A tap on the slot counts as a tap on the card it holds.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class MonsterSlot;

class DeckSlot : public platform::Component {
  public:
    // No definition uses this id; it marks a slot that holds nothing.
    static constexpr int kEmptiedId = -5;

    bool isEmpty = true;
    platform::Ref<MonsterSlot> myCopyMonsterSlot;
    int equippedMonsterId = kEmptiedId;

    // Destroys the card and frees the slot.
    void EmptyIt();
    // Passes a tap on the slot to its card; a free slot ignores it.
    void SelectCard();
};

}  // namespace game
