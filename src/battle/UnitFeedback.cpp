/*
 * Plays a unit's reaction to a hit or a heal through the scene's tween system and the number
 * pop-up. Squash keeps no state of its own: the caller stores the returned handle and passes it
 * back on the next hit, as TakeHit does.
 */
#include "battle/UnitFeedback.h"

#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "ui/DamageNumbersPopUp.h"

namespace game {

namespace {
constexpr float kNumberHeight = 2.0f;
constexpr float kSquash = -0.05f;
constexpr float kSquashDuration = 0.1f;

glm::vec3 NumberPosition(platform::Component& unit) {
    const float r = unit.scene().random().Range(-1.0f, 1.0f);
    return unit.transform().position() + glm::vec3(r, kNumberHeight, 0.0f);
}
}  // namespace

void UnitFeedback::SpawnDamageNumber(platform::Component& unit, float damage) {
    // Drawn before the pop-up is looked up, so the scene's random sequence advances equally with
    // or without one.
    const glm::vec3 at = NumberPosition(unit);
    if (DamageNumbersPopUp* numbers = DamageNumbersPopUp::Instance()) {
        numbers->SpawnDamageNumber(at, damage);
    }
}

void UnitFeedback::SpawnHealNumber(platform::Component& unit, float amount) {
    const glm::vec3 at = NumberPosition(unit);
    if (DamageNumbersPopUp* numbers = DamageNumbersPopUp::Instance()) {
        numbers->SpawnHealNumber(at, amount);
    }
}

platform::TweenHandle UnitFeedback::Squash(platform::Component& unit,
                                           platform::TweenHandle previous) {
    // The new tween is relative to the current scale; starting it halfway through the old one
    // would leave the unit at a wrong size.
    if (previous) previous.Complete();
    return unit.scene()
        .System<platform::TweenManager>()
        .ScaleBy(unit.transform(), glm::vec3(kSquash), kSquashDuration)
        .SetLoops(2, platform::LoopType::YOYO)
        .SetEase(platform::Ease::LINEAR);
}

void UnitFeedback::SetHealthBarVisible(const platform::Ref<platform::Slider>& healthSlider,
                                       bool visible) {
    if (platform::Slider* bar = healthSlider.Get()) bar->gameObject().SetActive(visible);
}

}  // namespace game
