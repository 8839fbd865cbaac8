// An enemy on the field: its health, attack power and range, its states, health bar and hit
// feedback, and its death, which pays the coins it is worth and tells the wave spawner.
#pragma once

#include "battle/DamageableRef.h"
#include "battle/EnemyStateMachineController.h"
#include "battle/IDamageable.h"
#include "battle/UnitState.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Slider.h"
#include "platform/TweenHandle.h"
#include "ui/DamageFlash.h"

namespace game {

class EnemyBase : public platform::Component, public IDamageable {
  public:
    static constexpr float kHealthBarHideDelay = 1.2f;

    float health = 0.0f;
    float attackPower = 0.0f;
    float attackRange = 0.0f;
    // Raised once per enemy, as the last step of its death.
    static platform::EventView<> OnEnemyKilled() { return platform::EventView<>(onEnemyKilled_); }
    // What the run state chose when the enemy started attacking.
    DamageableRef targetMonster;
    platform::Ref<UnitState> runState;
    platform::Ref<UnitState> attackState;
    platform::Ref<UnitState> deathState;
    platform::Ref<platform::Slider> healthSlider;
    platform::Ref<DamageFlash> damageFlash;
    // Coins paid on death, before the multiplier and the income upgrade.
    float coinValue = 0.0f;
    // Set by the run state when it picks a castle proxy, and never cleared.
    bool targetedCastle = false;

    bool IsAlive() const override { return health > 0.0f; }
    platform::Transform& MyTransform() override { return transform(); }
    platform::Component& AsComponent() override { return *this; }

    void OnCreate() override;
    void OnStart() override;
    void TakeDamage(float damage) override;
    virtual void Die();

    // What a kill of this enemy pays now: its coin value times the economy's multiplier, plus
    // the income upgrade level and the upgrade service's per-level value.
    float Reward() const;
    EnemyStateMachineController* stateMachine() const { return stateMachine_.Get(); }

  private:
    friend class UnitFeedback;
    platform::Routine HealthSliderCloseDelay();
    void StopHealthSliderCloseDelay();

    static inline platform::Event<> onEnemyKilled_;

    platform::Ref<EnemyStateMachineController> stateMachine_;
    platform::RoutineHandle healthSliderCoroutine_;
    platform::TweenHandle scaleTween_;
};

}  // namespace game
