/*
 * Applies damage and healing to a fighter and drives what the player sees of it: floating numbers,
 * a flash, a squash and a health bar that hides after a delay. Health at or below 0 means dead,
 * and TakeDamage and Heal then return at once. A hit that leaves the fighter alive shows the bar
 * and restarts the delay; a fatal one calls Die and hides the bar immediately.
 */
#include "battle/Combatant.h"

#include "battle/StateMachineBase.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "ui/DamageNumbersPopUp.h"

namespace game {

namespace {
constexpr float kNumberHeight = 2.0f;
constexpr float kSquash = -0.05f;
constexpr float kSquashDuration = 0.1f;
}  // namespace

void Combatant::OnCreate() { stateMachine_ = gameObject().GetComponent<StateMachineBase>(); }

void Combatant::OnStart() {
    // Whoever made the fighter has set its health by now.
    if (platform::Slider* bar = healthSlider.Get()) bar->SetMaxValue(health);
}

void Combatant::TakeDamage(float damage) {
    // A dead fighter takes no damage and dies only once.
    if (health <= 0.0f) return;
    health -= damage;
    // Taken even when there is no pop-up, so a hit draws one value from the scene's random numbers
    // either way.
    const glm::vec3 at = NumberPosition();
    if (DamageNumbersPopUp* numbers = DamageNumbersPopUp::Instance()) {
        numbers->SpawnDamageNumber(at, damage);
    }
    if (health <= 0.0f) {
        Die();
        HideHealthBar();
        return;
    }
    if (DamageFlash* flash = damageFlash.Get()) flash->TakeDamage();
    Squash();
    SetHealthBarVisible(true);
    if (platform::Slider* bar = healthSlider.Get()) bar->SetValue(health);
    // Each hit restarts the wait.
    StopHealthSliderCloseDelay();
    healthSliderCoroutine_ = StartRoutine(HealthSliderCloseDelay());
}

void Combatant::Heal(float amount) {
    if (health <= 0.0f) return;
    if (platform::ParticleSystem* particle = healParticle.Get()) particle->Play();
    health += amount;
    const glm::vec3 at = NumberPosition();
    if (DamageNumbersPopUp* numbers = DamageNumbersPopUp::Instance()) {
        numbers->SpawnHealNumber(at, amount);
    }
}

void Combatant::HideHealthBar() {
    StopHealthSliderCloseDelay();
    SetHealthBarVisible(false);
}

platform::Routine Combatant::HealthSliderCloseDelay() {
    co_await platform::WaitForSeconds{kHealthBarHideDelay};
    SetHealthBarVisible(false);
}

void Combatant::StopHealthSliderCloseDelay() {
    if (healthSliderCoroutine_) StopRoutine(healthSliderCoroutine_);
    // An empty handle makes a second stop do nothing.
    healthSliderCoroutine_ = {};
}

void Combatant::SetHealthBarVisible(bool visible) {
    if (platform::Slider* bar = healthSlider.Get()) bar->gameObject().SetActive(visible);
}

glm::vec3 Combatant::NumberPosition() {
    const float r = scene().random().Range(-1.0f, 1.0f);
    return transform().position() + glm::vec3(r, kNumberHeight, 0.0f);
}

void Combatant::Squash() {
    // Finishing the earlier squash first keeps a quick second hit from starting at a half-shrunk
    // scale, which would let the shrinking add up.
    if (scaleTween_) scaleTween_.Complete();
    // The second YOYO loop undoes the first: a scale of 1 goes to 0.95 and back to 1.
    scaleTween_ = scene()
                      .System<platform::TweenManager>()
                      .ScaleBy(transform(), glm::vec3(kSquash), kSquashDuration)
                      .SetLoops(2, platform::LoopType::YOYO)
                      .SetEase(platform::Ease::LINEAR);
}

}  // namespace game
