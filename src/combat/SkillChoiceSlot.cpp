#include "combat/SkillChoiceSlot.h"

#include <utility>

#include "combat/SkillChoicePanel.h"
#include "combat/SkillInfo.h"
#include "economy/EconomyManager.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"

namespace game {

void SkillChoiceSlot::OnEnable() {
    platform::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    auto& tweens = scene().System<platform::TweenManager>();
    tweens.Kill(group);
    platform::Ref<platform::CanvasGroup> ref(group);
    // Real time: the offer pauses the game, and the slots must still appear.
    tweens
        .FloatTo(
            group, [ref] { return ref ? ref->alpha : 0.0f; },
            [ref](float alpha) {
                if (ref) ref->alpha = alpha;
            },
            1.0f, kFadeInSeconds)
        .SetDelay(alphaDelay)
        .SetUpdate(true);
}

void SkillChoiceSlot::OnDisable() {
    auto& tweens = scene().System<platform::TweenManager>();
    // A pulse cut short would leave the slot swollen at the next offer.
    tweens.Kill(transform(), true);
    if (platform::CanvasGroup* group = canvasGroup.Get()) {
        tweens.Kill(group);
        group->alpha = 0.0f;
    }
}

void SkillChoiceSlot::SkillChoiceSlotInit(std::shared_ptr<SkillInfo> skillInfo) {
    slotSkillInfo_ = std::move(skillInfo);
    const SkillInfo* skill = slotSkillInfo_.get();
    if (!skill) return;
    if (header) header->text = skill->header;
    if (description) description->text = skill->description;
    if (skillImage) skillImage->sprite = skill->skillSprite;
    if (cost) {
        cost->text = skill->CostText();
        cost->color = skill->cost > 0 ? priceColor : freeColor;
    }
    if (costIcon) costIcon->SetActive(skill->cost > 0);
}

void SkillChoiceSlot::ClickSkill() {
    SkillChoicePanel* panel = skillChoicePanel.Get();
    // Once a skill is chosen the panel is closing: further clicks, on this slot or another,
    // neither run a skill nor pay again.
    if (!panel || !panel->IsOffering() || !slotSkillInfo_) return;
    const std::shared_ptr<SkillInfo> skill = slotSkillInfo_;

    platform::Time::timeScale = 1.0f;
    skill->Execute();
    scene()
        .System<platform::TweenManager>()
        .ScaleBy(transform(), glm::vec3(kPulse), kPulseSeconds)
        .SetLoops(2, platform::LoopType::YOYO);
    panel->CloseSkillSlotsAfterSelect(slotIndex);
    // A free skill pays nothing.
    if (skill->cost > 0) {
        if (EconomyManager* economy = EconomyManager::Instance()) {
            economy->money.AddCurrency(-static_cast<float>(skill->cost));
        }
    }
}

}  // namespace game
