// A player monster unit on the field: its health and attack power (set by the battle card),
// its states, its health bar and hit feedback, its death, and the two lane volumes that
// register it as a target (leaving "monsteradder") or consume it for energy ("energywall").
#pragma once

#include <memory>

#include "battle/DamageableRef.h"
#include "battle/IDamageable.h"
#include "battle/MonsterUnitStateMachine.h"
#include "battle/UnitState.h"
#include "platform/Animator.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/TweenHandle.h"
#include "ui/DamageFlash.h"

namespace game {

class Monster;

class UnitBase : public platform::Component, public IDamageable {
  public:
    static constexpr float kHealthBarHideDelay = 1.2f;
    static constexpr float kScaleInDuration = 0.15f;

    // Shared designer record; its attack range is the unit's.
    const Monster* monster = nullptr;
    float health = 0.0f;
    float attackPower = 0.0f;
    // What the run state chose when the unit started attacking.
    DamageableRef targetMonster;
    platform::Ref<UnitState> runState;
    platform::Ref<UnitState> attackState;
    platform::Ref<UnitState> deathState;
    platform::Ref<platform::Animator> myAnimator;
    std::shared_ptr<const platform::AnimatorOverrideController> monsterOverrideAnimator;
    platform::Ref<platform::Slider> healthSlider;
    platform::Ref<DamageFlash> damageFlash;
    platform::Ref<platform::ParticleSystem> healParticle;
    // Scaled in from 0 when the unit is deployed.
    platform::Ref<platform::SceneObject> scaleParent;

    bool IsAlive() const override { return health > 0.0f; }
    platform::Transform& MyTransform() override { return transform(); }
    platform::Component& AsComponent() override { return *this; }

    void OnCreate() override;
    void OnStart() override;
    void TakeDamage(float damage) override;
    virtual void Die();

    // The battle was lost: every player unit dies at once.
    void FakeDeath();
    // No upper cap; the health bar is not refreshed.
    void Heal(float amount);

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    MonsterUnitStateMachine* stateMachine() const { return stateMachine_.Get(); }
    bool addedUnit() const { return addedUnit_; }

  protected:
    // The deployment pop-in: scaleParent grows to full size with a slight overshoot.
    void PlayScaleIn();

  private:
    friend class UnitFeedback;
    platform::Routine HealthSliderCloseDelay();
    void StopHealthSliderCloseDelay();
    void DisableAgent();

    platform::Ref<MonsterUnitStateMachine> stateMachine_;
    platform::RoutineHandle healthSliderCoroutine_;
    platform::TweenHandle scaleTween_;
    bool addedUnit_ = false;
};

}  // namespace game
