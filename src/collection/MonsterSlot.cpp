#include "collection/MonsterSlot.h"

#include "collection/ItemSelection.h"
#include "collection/MergeArea.h"
#include "collection/MonsterQueries.h"
#include "collection/TierLook.h"
#include "economy/EconomyManager.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/UiRect.h"
#include "ui/UIManager.h"

namespace game {

void MonsterSlot::ItemInit(const MonsterInfoPtr& monsterInfoNew) {
    monsterInfo = monsterInfoNew;
    if (!monsterInfo || !monsterInfo->monster) return;
    const Monster& monster = *monsterInfo->monster;
    itemTier = monster.monsterTier;
    itemIcon = monster.monsterIcon;
    itemLevel = monsterInfo->TableLevel();
    if (itemIconImage) itemIconImage->sprite = itemIcon;
    if (levelText) levelText->text = "Lvl " + std::to_string(itemLevel + 1);
    if (nameText) nameText->text = monster.monsterName;

    const TierSettings* settings = MonsterQueries::GetTierSettings(tierColors, monster);
    if (!settings) return;
    TierLook::Paint(*settings, slotBackgroundImage, slotBackgroundCornerImage,
                    slotBackgroundLightImage, slotBackgroundGlowImage, slotRangedIcon);
    if (exclamationOpen) ExclamationControl();
}

void MonsterSlot::SelectItem() {
    if (tapRole == TapRole::NONE || !monsterInfo) return;
    UIManager* shell = UIManager::Instance();
    if (!shell) return;
    switch (shell->uiState) {
        case UIState::MERGEPANEL:
            // Only the board's candidates, which the collection list shows meanwhile, go onto
            // it.
            if (tapRole != TapRole::LIST) return;
            if (MergeArea* board = shell->mergeArea.Get()) board->SetMonsterToMerge(monsterInfo);
            break;
        case UIState::INVENTORYPANEL:
            if (ItemSelection* selection = ItemSelection::Instance())
                selection->OpenItemSelectionPanel(monsterInfo, this);
            break;
        case UIState::CLOSED:
            break;
    }
}

void MonsterSlot::ExclamationControl() {
    if (!exclamationImage) return;
    const bool available =
        monsterInfo && monsterInfo->monster &&
        MonsterQueries::IsUpgradeAvailable(*monsterInfo->monster, monsterInfo->TableLevel());
    exclamationImage->SetActive(available);
}

void MonsterSlot::SetItemSlotPosToCenter(bool firstSibling) {
    if (firstSibling) {
        transform().SetAsFirstSibling();
    } else {
        transform().SetAsLastSibling();
    }
    if (auto* rect = gameObject().GetComponent<platform::UiRect>()) rect->FillParent();
    scene()
        .System<platform::TweenManager>()
        .ScaleBy(transform(), 0.05f, 0.1f)
        .SetLoops(2, platform::LoopType::YOYO);
}

void MonsterSlot::OnStart() {
    if (!exclamationOpen) return;
    if (EconomyManager* economy = EconomyManager::Instance()) {
        economy->gem.OnChangeCurrency.Subscribe(this, &MonsterSlot::ExclamationControl);
        gemListenedTo_ = economy;
    }
}

void MonsterSlot::OnEnable() {
    // Shown again after a hide (its panel behind another tab): it heard no gem change
    // meanwhile, so it listens again and catches up. The first showing is OnStart's.
    if (!exclamationOpen || !started()) return;
    if (EconomyManager* economy = gemListenedTo_.Get()) {
        economy->gem.OnChangeCurrency.Unsubscribe(this, &MonsterSlot::ExclamationControl);
        economy->gem.OnChangeCurrency.Subscribe(this, &MonsterSlot::ExclamationControl);
    }
    ExclamationControl();
}

void MonsterSlot::OnDisable() {
    if (!exclamationOpen) return;
    // Only a currency service that still exists is asked; none is made for this.
    if (EconomyManager* economy = gemListenedTo_.Get()) {
        economy->gem.OnChangeCurrency.Unsubscribe(this, &MonsterSlot::ExclamationControl);
    }
}

MonsterSlot* MonsterSlot::Instantiate(platform::Scene& scene,
                                      const platform::Template& cardTemplate,
                                      platform::SceneObject* parent) {
    if (!cardTemplate) return nullptr;
    platform::SceneObject* root =
        scene.CreateInstance(cardTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), parent);
    if (!root) return nullptr;
    // A card sits where its parent's layout puts it, whatever the parent's own pose.
    root->transform().localPosition = glm::vec3(0.0f);
    root->transform().localRotation = glm::quat(1, 0, 0, 0);
    MonsterSlot* card = root->GetComponent<MonsterSlot>();
    if (!card) scene.Destroy(root);
    return card;
}

void MonsterSlot::Discard(platform::SceneObject& card) {
    if (card.destroyPending()) return;
    // Hidden now, so layouts, taps and lookups of this frame already see the new list.
    card.SetActive(false);
    card.scene().Destroy(&card);
}

}  // namespace game
