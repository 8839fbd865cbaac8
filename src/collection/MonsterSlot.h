// The card view of one owned monster: icon, name, level and tier colours, and on cards that ask
// for it an exclamation mark while a level-up is affordable, kept up to date by every gem
// change. The collection list, the deck slots and the other boards all show these cards.
#pragma once

#include <string>

#include "collection/MonsterInfo.h"
#include "collection/TierColors.h"
#include "collection/TierType.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/Text.h"

namespace game {

class EconomyManager;

class MonsterSlot : public platform::Component {
  public:
    // What a tap on the card may lead to; the maker of the card sets it. Cards of the
    // collection list open the detail panel, or while the merge board is shown (the list then
    // holds its candidates) go onto the board. Deck cards only open the detail panel. Every
    // other card (on a pack, the reward panel, the board's own slots) shows a copy or a
    // placed monster and ignores taps.
    enum class TapRole { NONE, DECK, LIST };

    int itemLevel = 0;
    TierType itemTier = TierType::COMMON;
    std::string itemIcon;  // sprite key
    platform::Ref<platform::Image> itemIconImage;
    platform::Ref<platform::Text> levelText;
    // The monster's name, on cards that show it (the reward panel names it beside its card).
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Image> slotBackgroundImage;
    platform::Ref<platform::Image> slotBackgroundCornerImage;
    platform::Ref<platform::Image> slotBackgroundLightImage;
    platform::Ref<platform::Image> slotBackgroundGlowImage;
    platform::Ref<platform::Image> slotRangedIcon;
    MonsterInfoPtr monsterInfo;
    const TierColors* tierColors = nullptr;
    bool exclamationOpen = false;
    platform::Ref<platform::SceneObject> exclamationImage;
    TapRole tapRole = TapRole::NONE;

    void ItemInit(const MonsterInfoPtr& monsterInfoNew);
    // The card's tap action, by the menu shell's mode: the merge board, the detail panel, or
    // nothing.
    void SelectItem();
    // The mark shows exactly while the monster's next level is affordable in gems.
    void ExclamationControl();
    // Fills the parent slot as its first or last child, with a short scale pulse.
    void SetItemSlotPosToCenter(bool firstSibling);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds a card from `cardTemplate` under `parent`, laid out by the parent alone; nullptr
    // when there is no template or it makes no card.
    static MonsterSlot* Instantiate(platform::Scene& scene, const platform::Template& cardTemplate,
                                    platform::SceneObject* parent);
    // Takes a card off the screen at once and destroys it at the end of the frame.
    static void Discard(platform::SceneObject& card);

  private:
    platform::Ref<EconomyManager> gemListenedTo_;
};

}  // namespace game
