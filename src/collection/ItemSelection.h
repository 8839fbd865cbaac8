// The service every card tap goes through to show a monster on the detail panel: it opens
// the panel's object and has the panel show the monster and remember the card.
#pragma once

#include "collection/MonsterInfo.h"
#include "core/Singleton.h"
#include "platform/Ref.h"

namespace game {

class ItemSelectionPanel;
class MonsterSlot;

class ItemSelection : public Singleton<ItemSelection> {
  public:
    platform::Ref<ItemSelectionPanel> itemSelectionPanel;

    void OpenItemSelectionPanel(const MonsterInfoPtr& monsterInfo, MonsterSlot* monsterSlot);
};

}  // namespace game
