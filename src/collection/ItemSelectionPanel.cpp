#include "collection/ItemSelectionPanel.h"

#include <algorithm>

#include "collection/Inventory.h"
#include "collection/MonsterQueries.h"
#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "collection/TierLook.h"
#include "economy/EconomyManager.h"
#include "platform/Format.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "ui/SoundBank.h"
#include "ui/TutorialManager.h"
#include "ui/UIGreyscale.h"

namespace game {

namespace {

// A reference that is not set is skipped, so a scene may leave out parts of the panel.
void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the whole object that carries the component, not just the component.
template <class C>
void Show(const platform::Ref<C>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Tint(const platform::Ref<platform::Image>& image, glm::vec4 color) {
    if (image) image->color = color;
}

// A stat's growth at the next level as the player reads it; nothing at the highest level.
std::string GainText(const std::optional<float>& gain) {
    if (!gain) return "";
    std::string text = platform::FormatF0(*gain);
    if (*gain >= 0.0f) text.insert(text.begin(), '+');
    return text;
}

}  // namespace

// An empty price means there is no further level. Gems equal to the price count as enough, so 100
// of 100 is green and 99 of 100 is red. The colour tag closes before the slash, so the price keeps
// the label's own colour.
std::string ItemSelectionPanel::UpgradeText(float gems, const std::optional<float>& price) {
    if (!price) return "<color=white>MAX LEVEL</color>";
    const char* color = gems < *price ? "red" : "green";
    return std::string("<color=") + color + ">" + platform::FormatF0(gems) + "</color>/" +
           platform::FormatNumber(*price);
}

void ItemSelectionPanel::ShowSelectedItem(const MonsterInfoPtr& monsterInfo,
                                          MonsterSlot* monsterSlot) {
    selectedMonsterInfo = monsterInfo;
    selectedMonsterSlot = monsterSlot;
    if (!monsterInfo || !monsterInfo->monster) return;
    const MonsterInfo& info = *monsterInfo;
    const Monster& monster = *info.monster;

    SetPanelColors(monster.monsterTier);
    SetText(showingItemNameText, monster.monsterName);
    SetText(showingItemLevelText, "Lvl " + std::to_string(info.TableLevel() + 1));
    if (showingItemImage) showingItemImage->sprite = monster.monsterIcon;
    SetText(itemDescriptionText, monster.monsterDescription);

    SetText(tierText, ToString(monster.monsterTier));
    if (tierText) tierText->color = monster.GetTierColor();
    tierIndex = static_cast<int>(monster.monsterTier);

    const int level = info.TableLevel();
    SetText(healthText, platform::FormatF0(monster.GetMonsterStat(StatType::HEALTH, level)));
    SetText(damageText, platform::FormatF0(monster.GetMonsterStat(StatType::DAMAGE, level)));
    SetText(healthGainText, GainText(monster.GetNextLevelGain(StatType::HEALTH, level)));
    SetText(damageGainText, GainText(monster.GetNextLevelGain(StatType::DAMAGE, level)));

    SetText(abilityText, monster.monsterAbilityDescription);
    if (abilityImage) abilityImage->sprite = monster.monsterAbilitySprite;
    SetText(energyCostArea, std::to_string(monster.energyCost));

    SetText(attackTypeText, monster.ranged ? "Ranged" : "Melee");
    Show(rangeIcon, monster.ranged);
    Show(meleeIcon, !monster.ranged);

    // The level-up: affordable below the highest level, greyed otherwise.
    CurrencyInfo* gemCurrency = EconomyManager::Gems();
    const float gems = gemCurrency ? gemCurrency->Currency() : 0.0f;
    const std::optional<float> price = monster.GetLevelUpPrice(info.TableLevel());
    const bool affordable = price && gemCurrency && gemCurrency->CanIBuy(*price);
    if (levelUpButton) {
        levelUpButton->interactable = affordable;
        if (auto* grey = levelUpButton->gameObject().GetComponent<UIGreyscale>())
            grey->SetActive(affordable);
    }
    SetText(upgradeCoinText, UpgradeText(gems, price));

    // Exactly one action, or the reason there is none.
    Show(buttonUnequip, false);
    Show(buttonEquip, false);
    Show(deckFullButton, false);
    if (info.equipped) {
        Show(buttonUnequip, true);
    } else if (playerDeck && playerDeck->LineInDeck(info)) {
        Show(deckFullButton, true);
        SetText(deckFullButtonText, kAlreadyEquipped);
    } else if (CanEquip(info)) {
        Show(buttonEquip, true);
    } else {
        Show(deckFullButton, true);
        SetText(deckFullButtonText, kDeckFull);
    }
}

// Without a colour table, or without an entry for this tier, the panel keeps the colours it had.
void ItemSelectionPanel::SetPanelColors(TierType getTierType) {
    const TierSettings* settings = tierColors ? tierColors->GetTierSettings(getTierType) : nullptr;
    if (!settings) return;
    Tint(panelBackground, settings->monsterSelectionPanelBackgroundColor);
    Tint(panelBackgroundGlow, settings->monsterSelectionPanelBackgroundGlowColor);
    TierLook::Paint(*settings, panelMonsterSlotBackground, panelMonsterSlotCorner,
                    panelMonsterSlotLight, panelMonsterSlotGlow, {});
}

void ItemSelectionPanel::ItemLevelUp() {
    if (!gameObject().activeInHierarchy()) return;
    // One level per tap: a second tap in the same frame, or while the pulse of the last
    // level-up plays, is not a second purchase.
    if (levelUpPulse_.IsActive()) return;
    if (!selectedMonsterInfo || !selectedMonsterInfo->monster) return;
    MonsterInfo& info = *selectedMonsterInfo;
    // From the level the panel shows: a stored level past the table has none to buy, one
    // below it rises to the table's second level.
    const int from = info.TableLevel();
    const std::optional<float> price = info.monster->GetLevelUpPrice(from);
    CurrencyInfo* gems = EconomyManager::Gems();
    if (!price || !gems || !gems->CanIBuy(*price)) return;

    // The level rises first, so every mark that hears the gems change sees the new level.
    info.level = from + 1;
    gems->AddCurrency(-*price);
    ShowSelectedItem(selectedMonsterInfo, selectedMonsterSlot.Get());
    if (MonsterSlot* card = selectedMonsterSlot.Get()) card->ItemInit(selectedMonsterInfo);
    SaveCollection();
    TellTutorial();
    SoundBank::Play(SoundBank::kLevelUp);

    platform::Transform& pulsed =
        panelMonsterSlotBackground ? panelMonsterSlotBackground->transform() : transform();
    levelUpPulse_ = scene()
                        .System<platform::TweenManager>()
                        .ScaleBy(pulsed, kLevelUpPulse, kLevelUpPulseSeconds)
                        .SetLoops(2, platform::LoopType::YOYO);
}

void ItemSelectionPanel::SaveCollection() {
    // The record goes into the store and a save is asked for this frame, so the gems just
    // taken and the level just raised (or the deck just changed) reach the disk in one write,
    // before the next frame.
    Inventory* inventory = playerDeck ? playerDeck->inventory.Get() : nullptr;
    // The inventory is reached through the deck, so no save is asked for when no deck is linked.
    if (inventory) inventory->SaveInventory();
}

void ItemSelectionPanel::EquipItem() {
    if (!gameObject().activeInHierarchy() || !selectedMonsterInfo || !playerDeck) return;
    // Asked again at the tap, since the deck may have changed after the button was shown.
    if (!CanEquip(*selectedMonsterInfo)) return;
    playerDeck->Equip(selectedMonsterInfo);
    SaveCollection();
    TellTutorial();
    // The action area no longer tells the truth; closing keeps it from being used again.
    ClosePanel();
}

// Does not test the equipped flag itself; the button that leads here is shown just for equipped
// monsters. The tutorial is not told of an unequip.
void ItemSelectionPanel::UnEquipItem() {
    if (!gameObject().activeInHierarchy() || !selectedMonsterInfo || !playerDeck) return;
    playerDeck->UnEquip(selectedMonsterInfo);
    SaveCollection();
    ClosePanel();
}

void ItemSelectionPanel::TellTutorial() {
    if (!tutorial) return;
    // The same flag is raised for a level-up and for an equip, so the tutorial cannot tell them
    // apart by it.
    if (TutorialManager* manager = tutorialManager.Get()) manager->itemLeveledUp = true;
}

// Switching the object off leads to OnDisable, which puts the body back out of view for the next
// show.
void ItemSelectionPanel::ClosePanel() { gameObject().SetActive(false); }

bool ItemSelectionPanel::CanEquip(const MonsterInfo& monsterInfo) const {
    return playerDeck && !monsterInfo.equipped && !playerDeck->LineInDeck(monsterInfo) &&
           playerDeck->HasFreeSlot();
}

void ItemSelectionPanel::HideActionsAndBadges() {
    Show(buttonUnequip, false);
    Show(buttonEquip, false);
    Show(deckFullButton, false);
    Show(rangeIcon, false);
    Show(meleeIcon, false);
}

void ItemSelectionPanel::OnCreate() {
    // The body starts out of view, so the first show slides in like every other.
    if (selectionPanel) selectionPanel->transform().localPosition.y = kHiddenY;
    HideActionsAndBadges();
}

void ItemSelectionPanel::OnEnable() {
    if (!selectionPanel) return;
    // Slides from wherever the body stands, so it relies on OnCreate or OnDisable having parked it
    // at kHiddenY.
    slideTween_ = scene().System<platform::TweenManager>().LocalMoveY(selectionPanel->transform(),
                                                                      0.0f, kSlideInSeconds);
}

void ItemSelectionPanel::OnDisable() {
    // The slide stops before the body is parked below; left running, it could pull the body back
    // into view.
    slideTween_.Kill();
    // A pulse cut short would leave the picture enlarged.
    levelUpPulse_.Kill(true);
    if (selectionPanel) selectionPanel->transform().localPosition.y = kHiddenY;
    HideActionsAndBadges();
}

}  // namespace game
