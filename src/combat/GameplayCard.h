// One battle card: shows one equipped monster and its energy cost, greys itself out while
// the energy does not cover the cost, and on a tap spends the energy and places a new unit of
// that monster on the deployment line. A card without a monster stays locked.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "collection/MonsterInfo.h"
#include "collection/MonsterType.h"
#include "collection/TierColors.h"
#include "collection/TierType.h"
#include "platform/AudioClip.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/Text.h"

namespace game {

class GameplayDeckController;
class UIGreyscale;

class GameplayCard : public platform::Component {
  public:
    static constexpr float kBuyCooldown = 0.2f;
    static constexpr float kPurchaseDip = -0.1f;
    static constexpr float kPurchaseDipDuration = 0.1f;

    // Set by ItemInit.
    TierType itemTier = TierType::COMMON;
    std::string itemIcon;  // sprite key
    MonsterInfoPtr monsterInfo;
    MonsterType cardMonsterType = MonsterType::SKELETON;
    // Given to every unit this card deploys; in-battle skills raise them.
    float cardMonsterAttackDamage = 0.0f;
    float cardMonsterHealth = 0.0f;

    // Designer wiring.
    platform::Ref<platform::Image> itemIconImage;
    platform::Ref<platform::Image> slotBackgroundImage;
    platform::Ref<platform::Image> slotBackgroundCornerImage;
    platform::Ref<platform::Image> slotBackgroundLightImage;
    platform::Ref<platform::Image> slotBackgroundGlowImage;
    platform::Ref<platform::Image> slotRangedIcon;
    const TierColors* tierColors = nullptr;
    platform::Ref<platform::Text> energyText;
    platform::Ref<UIGreyscale> greyScale;
    // Its click is bound to BuyMonster.
    platform::Ref<platform::Button> buyButton;
    // Pulses on a purchase.
    platform::Ref<platform::SceneObject> animationParent;
    platform::Ref<GameplayDeckController> deckController;
    platform::Ref<platform::SceneObject> lockImage;
    platform::Ref<platform::SceneObject> meleeImage;
    platform::Ref<platform::SceneObject> skullImage;
    platform::Ref<platform::SceneObject> energyParent;
    platform::Ref<platform::SceneObject> energyParent2;
    // This card carries the first-card hint.
    bool tutCard = false;
    platform::Ref<platform::SceneObject> tutArrow;
    // Played on every purchase.
    std::shared_ptr<const platform::AudioClip> audioSource;
    // The unit template of a monster record (its monsterPrefab); nullptr when there is none.
    std::function<const platform::Template*(const Monster& monster)> monsterPrefabs;
    // The deployment line: units appear at (x, 0, deployZ), x drawn from [deployMinX,
    // deployMaxX]. The field layout of the scene must agree.
    float deployZ = -5.5f;
    float deployMinX = -2.45f;
    float deployMaxX = 2.45f;

    void ItemInit(MonsterInfoPtr monsterInfoNew);
    void CardEnergyControl(int energyAmount);
    void BuyMonster();
    void CloseCard();
    platform::Routine BuyDelay();

    int energyCost() const { return energyCost_; }
    bool canBuy() const { return canBuy_; }
    bool tutOpen() const { return tutOpen_; }
    const platform::Template& monsterPrefab() const { return monsterPrefab_; }
    // CloseCard ran: the card has no monster for the rest of the battle.
    bool locked() const { return locked_; }

  private:
    int energyCost_ = 0;
    platform::Template monsterPrefab_;
    bool canBuy_ = true;
    bool tutOpen_ = false;
    bool locked_ = false;
};

}  // namespace game
