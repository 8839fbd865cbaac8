// What every fighter on the field has, player unit and enemy alike: health and attack power,
// the target its run state hands over, its three states, its health bar, and how it takes a
// hit or a heal. The states, attacks, abilities and effects work on this; the two kinds add
// only what differs (their range, their death, the lane volumes, the reward).
#pragma once

#include "battle/DamageableRef.h"
#include "battle/IDamageable.h"
#include "battle/StateMachineBase.h"
#include "battle/UnitState.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Slider.h"
#include "platform/TweenHandle.h"
#include "ui/DamageFlash.h"

namespace game {

class Combatant : public platform::Component, public IDamageable {
  public:
    static constexpr float kHealthBarHideDelay = 1.2f;

    // Alive while above 0.
    float health = 0.0f;
    // Damage of one attack.
    float attackPower = 0.0f;
    // What the run state chose when the fighter started attacking.
    DamageableRef targetMonster;
    platform::Ref<UnitState> runState;
    platform::Ref<UnitState> attackState;
    platform::Ref<UnitState> deathState;
    platform::Ref<platform::Slider> healthSlider;
    platform::Ref<DamageFlash> damageFlash;
    // Played on every heal.
    platform::Ref<platform::ParticleSystem> healParticle;

    bool IsAlive() const override { return health > 0.0f; }
    platform::Transform& MyTransform() override { return transform(); }
    platform::Component& AsComponent() override { return *this; }

    void OnCreate() override;
    // The health bar's maximum is the health the fighter starts with.
    void OnStart() override;
    // A dead fighter ignores the hit; otherwise the health drops (no lower clamp), the number
    // shows, and the fighter dies, or flashes, squashes and shows its health bar for another
    // 1.2 s.
    void TakeDamage(float damage) override;
    virtual void Die() = 0;
    // A living fighter gains `amount` with no upper cap; the health bar is not refreshed.
    void Heal(float amount);

    // How near the target must be for the run state to attack it.
    virtual float AttackRange() const = 0;
    // The state machine on the same object.
    StateMachineBase* Machine() const { return stateMachine_.Get(); }

  protected:
    // Stops the pending hide and hides the bar at once: the fighter is gone from the fight.
    void HideHealthBar();

  private:
    platform::Routine HealthSliderCloseDelay();
    void StopHealthSliderCloseDelay();
    void SetHealthBarVisible(bool visible);
    // At the fighter's position raised by 2 and moved sideways by a random [-1, 1].
    glm::vec3 NumberPosition();
    // Completes the previous squash so the body is back at rest, then starts a new one.
    void Squash();

    platform::Ref<StateMachineBase> stateMachine_;
    platform::RoutineHandle healthSliderCoroutine_;
    platform::TweenHandle scaleTween_;
};

}  // namespace game
