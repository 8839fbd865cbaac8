// The detail panel of one owned monster: its name, level, picture, description, tier, stats,
// ability, energy cost and attack type in its tier's colours, the level-up for gems, and the
// equip or unequip action or the reason neither is possible. It slides in when shown.
#pragma once

#include <optional>
#include <string>

#include "collection/MonsterInfo.h"
#include "collection/TierColors.h"
#include "collection/TierType.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/TweenHandle.h"

namespace game {

class MonsterSlot;
class PlayerDeck;
class TutorialManager;

class ItemSelectionPanel : public platform::Component {
  public:
    static constexpr float kSlideInSeconds = 0.15f;
    // Where the body waits while the panel is closed: below the bottom of the canvas.
    static constexpr float kHiddenY = 3544.0f;
    // The picture's pulse after a level-up; further level-up taps wait until it is over.
    static constexpr float kLevelUpPulse = 0.12f;
    static constexpr float kLevelUpPulseSeconds = 0.12f;
    static constexpr const char* kAlreadyEquipped = "Already Equipped";
    static constexpr const char* kDeckFull = "Deck Full";

    platform::Ref<platform::SceneObject> selectionPanel;  // the sliding body
    platform::Ref<platform::Text> showingItemNameText;
    platform::Ref<platform::Text> showingItemLevelText;
    platform::Ref<platform::Text> itemDescriptionText;
    platform::Ref<platform::Text> upgradeCoinText;
    platform::Ref<platform::Text> tierText;
    platform::Ref<platform::Text> healthText;
    platform::Ref<platform::Text> damageText;
    // What the next level adds ("+12"), beside the health and the damage; empty at the
    // highest level.
    platform::Ref<platform::Text> healthGainText;
    platform::Ref<platform::Text> damageGainText;
    platform::Ref<platform::Text> attackTypeText;
    platform::Ref<platform::Image> showingItemImage;
    platform::Ref<platform::Image> rangeIcon;
    platform::Ref<platform::Image> meleeIcon;
    platform::Ref<platform::Button> buttonUnequip;
    platform::Ref<platform::Button> buttonEquip;
    platform::Ref<platform::SceneObject> deckFullButton;
    platform::Ref<platform::Text> deckFullButtonText;
    const TierColors* tierColors = nullptr;
    platform::Ref<platform::Image> panelBackground;
    platform::Ref<platform::Image> panelBackgroundGlow;
    platform::Ref<platform::Image> panelMonsterSlotBackground;
    platform::Ref<platform::Image> panelMonsterSlotCorner;
    platform::Ref<platform::Image> panelMonsterSlotLight;
    platform::Ref<platform::Image> panelMonsterSlotGlow;
    int tierIndex = 0;
    // Carries a UIGreyscale on its own object.
    platform::Ref<platform::Button> levelUpButton;
    MonsterInfoPtr selectedMonsterInfo;
    platform::Ref<MonsterSlot> selectedMonsterSlot;
    platform::Ref<PlayerDeck> playerDeck;
    platform::Ref<platform::Text> abilityText;
    platform::Ref<platform::Text> energyCostArea;
    platform::Ref<platform::Image> abilityImage;
    // Set by the card tutorial, which then hears of every level-up and every equip here.
    bool tutorial = false;
    platform::Ref<TutorialManager> tutorialManager;

    void ShowSelectedItem(const MonsterInfoPtr& monsterInfo, MonsterSlot* monsterSlot);
    void SetPanelColors(TierType getTierType);
    void ItemLevelUp();
    void EquipItem();
    void UnEquipItem();
    void ClosePanel();

    // "<color=red>40</color>/100" while the gems fall short of the price, green once they
    // reach it, "<color=white>MAX LEVEL</color>" at the highest level.
    static std::string UpgradeText(float gems, const std::optional<float>& price);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Everything a show decides is put out of sight first, so each show starts the same.
    void HideActionsAndBadges();
    // Unequipped, no monster of its line in the deck, and a free slot.
    bool CanEquip(const MonsterInfo& monsterInfo) const;
    // Gems and the collection change together in a level-up; both reach the disk in the
    // write at the end of this frame.
    void SaveCollection();
    // A level-up or an equip is what the card tutorial waits for.
    void TellTutorial();

    platform::TweenHandle slideTween_;
    platform::TweenHandle levelUpPulse_;
};

}  // namespace game
