/*
 * Activates the detail panel's object before handing it the monster and card, and does nothing
 * when no panel is set.
 */
#include "collection/ItemSelection.h"

#include "collection/ItemSelectionPanel.h"

namespace game {

void ItemSelection::OpenItemSelectionPanel(const MonsterInfoPtr& monsterInfo,
                                           MonsterSlot* monsterSlot) {
    ItemSelectionPanel* panel = itemSelectionPanel.Get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    panel->ShowSelectedItem(monsterInfo, monsterSlot);
}

}  // namespace game
