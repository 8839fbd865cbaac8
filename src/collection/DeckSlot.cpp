/*
 * Empties a deck slot or forwards its tap, looking the card up through its reference and skipping
 * a missing one.
 */
#include "collection/DeckSlot.h"

#include "collection/MonsterSlot.h"

namespace game {

void DeckSlot::EmptyIt() {
    if (MonsterSlot* card = myCopyMonsterSlot.Get()) MonsterSlot::Discard(card->gameObject());
    myCopyMonsterSlot = nullptr;
    isEmpty = true;
    equippedMonsterId = kEmptiedId;
}

void DeckSlot::SelectCard() {
    if (MonsterSlot* card = myCopyMonsterSlot.Get()) card->SelectItem();
}

}  // namespace game
