/*
 * Turns an equipped monster into a battle card that sells units for energy. ItemInit copies the
 * monster's stats, look and cost and subscribes to the energy event, which from then on decides
 * whether the button can be pressed. BuyMonster places a unit with the card's stats and charges
 * the deck controller, whose event in turn updates the subscribed cards. CloseCard is the other
 * path, for a slot no monster fills.
 */
#include "combat/GameplayCard.h"

#include "battle/UnitBase.h"
#include "collection/TierLook.h"
#include "combat/GameplayDeckController.h"
#include "core/SavedKeys.h"
#include "platform/Format.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "ui/SoundBank.h"
#include "ui/UIGreyscale.h"

namespace game {

namespace {

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GameplayCard::ItemInit(MonsterInfoPtr monsterInfoNew) {
    monsterInfo = std::move(monsterInfoNew);
    if (!monsterInfo || !monsterInfo->monster) return;
    const Monster& monster = *monsterInfo->monster;
    // Copies on the card, so a raise during the battle leaves the monster record as it is.
    cardMonsterAttackDamage = monster.GetMonsterStat(StatType::DAMAGE, monsterInfo->TableLevel());
    cardMonsterHealth = monster.GetMonsterStat(StatType::HEALTH, monsterInfo->TableLevel());

    cardMonsterType = monster.monsterType;
    itemTier = monster.monsterTier;
    itemIcon = monster.monsterIcon;
    const platform::Template* prefab = monsterPrefabs ? monsterPrefabs(monster) : nullptr;
    monsterPrefab_ = prefab ? *prefab : platform::Template{};
    if (itemIconImage) itemIconImage->sprite = itemIcon;

    // A tier without colours leaves the card half set up: no cost, no affordability.
    const TierSettings* settings = tierColors ? tierColors->GetTierSettings(itemTier) : nullptr;
    if (!settings) return;
    TierLook::Paint(*settings, slotBackgroundImage, slotBackgroundCornerImage,
                    slotBackgroundLightImage, slotBackgroundGlowImage, slotRangedIcon);

    energyCost_ = monster.energyCost;
    if (energyText) energyText->text = platform::FormatF0(energyCost_);

    if (buyButton) buyButton->interactable = true;
    // Zero holds back a card that costs anything until the first energy event; the deck controller
    // raises one with the starting energy once its cards are set up.
    CardEnergyControl(0);
    GameplayDeckController::OnEnergyValueChanged().Subscribe(this,
                                                             &GameplayCard::CardEnergyControl);

    // The key is written when the hint shows, so it shows in one battle only, bought or not.
    auto& prefs = scene().prefs();
    if (!prefs.HasKey(SavedKeys::FirstCard) && tutCard) {
        prefs.SetInt(SavedKeys::FirstCard, 1);
        Show(tutArrow, true);
        tutOpen_ = true;
    }
}

void GameplayCard::CardEnergyControl(int energyAmount) {
    const bool affordable = energyAmount >= energyCost_;
    if (greyScale) greyScale->SetActive(affordable);
    if (buyButton) buyButton->interactable = affordable;
}

void GameplayCard::BuyMonster() {
    // The button's interactable flag, kept by the energy event, is the only energy gate.
    if (!canBuy_) return;
    SoundBank::Play(audioSource);
    // Cleared before the routine starts, so another tap within the cooldown returns at the check
    // above.
    canBuy_ = false;
    StartRoutine(BuyDelay());

    auto& tweens = scene().System<platform::TweenManager>();
    tweens.Complete(transform());
    if (animationParent) {
        // The dip and its yoyo return take 0.1 s each, together as long as the 0.2 s cooldown.
        tweens.ScaleBy(animationParent->transform(), glm::vec3(kPurchaseDip), kPurchaseDipDuration)
            .SetEase(platform::Ease::LINEAR)
            .SetLoops(2, platform::LoopType::YOYO);
    }

    if (monsterPrefab_) {
        const float x = scene().random().Range(deployMinX, deployMaxX);
        platform::SceneObject* unitObject =
            scene().CreateInstance(monsterPrefab_, glm::vec3(x, 0.0f, deployZ));
        UnitBase* unit = unitObject ? unitObject->GetComponentInChildren<UnitBase>(true) : nullptr;
        if (unit) {
            // The card's values as they stand now: a later raise on the card reaches only units
            // deployed after it.
            unit->health = cardMonsterHealth;
            unit->attackPower = cardMonsterAttackDamage;
        }
    }

    // Raises the energy event before returning: with energy 5 and cost 3, this card's handler gets
    // 2 and switches the button off.
    if (deckController) deckController->ChangeEnergyValue(-energyCost_, false);

    if (tutOpen_ && tutCard) {
        Show(tutArrow, false);
        tutOpen_ = false;
    }
}

// The deck controller calls this on cards beyond the deck's last monster. They get no ItemInit
// from it, hence no energy subscription that would switch the button on again.
void GameplayCard::CloseCard() {
    locked_ = true;
    Show(lockImage, true);
    Show(meleeImage, false);
    Show(skullImage, false);
    Show(energyParent, false);
    Show(energyParent2, false);
    if (buyButton) buyButton->interactable = false;
}

platform::Routine GameplayCard::BuyDelay() {
    co_await platform::WaitForSeconds{kBuyCooldown};
    canBuy_ = true;
}

}  // namespace game
