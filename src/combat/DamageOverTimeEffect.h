// A damage-over-time effect on an enemy, burning or poison: a projectile's hit starts it, it
// shows its visual on the enemy and hits the enemy at fixed ticks for a fixed time. The damage
// per tick is the battle-wide value read when it starts, so a later raise only changes effects
// started afterwards. A running effect is neither refreshed nor stacked; the enemy's object
// going ends it, its routine and its visual together.
#pragma once

#include "battle/EnemyBase.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace game {

class DamageOverTimeEffect : public platform::Component {
  public:
    static constexpr float kDefaultDuration = 10.0f;
    static constexpr float kDefaultTickInterval = 1.5f;

    void OnStart() override;
    // Switched off, the routine has stopped: the visual goes with it, and the next hit
    // starts the effect afresh.
    void OnDisable() override;

    // Starts the effect; nothing when the template is not set or the effect is running.
    void ApplyPoisonEffect();
    // Running from the start until the ticks are done: its visual is on the enemy.
    bool IsRunning() const { return activeEffect_.Get() != nullptr; }

    platform::SceneObject* activeEffect() const { return activeEffect_.Get(); }
    float duration() const { return duration_; }
    float tickInterval() const { return tickInterval_; }
    // Seconds of ticks done.
    float timer() const { return timer_; }
    // Damage per tick of the effect under way (or of the last one).
    float tickDamage() const { return damage_; }
    EnemyBase* enemyBase() const { return enemyBase_.Get(); }

  protected:
    // The visual shown while the effect runs.
    virtual const platform::Template& EffectPrefab() const = 0;
    // Where the visual sits on the enemy, in its local height.
    virtual float VisualHeight() const = 0;
    // The battle-wide damage of one tick of this effect now.
    virtual float BattleDamage() const = 0;

  private:
    // The ticks: one now, then one every tickInterval until the duration is reached.
    platform::Routine ApplyPoisonDamage();
    void RemoveVisual();

    platform::Ref<platform::SceneObject> activeEffect_;
    float duration_ = kDefaultDuration;
    float damage_ = 1.0f;
    float tickInterval_ = kDefaultTickInterval;
    float timer_ = 0.0f;
    platform::Ref<EnemyBase> enemyBase_;
    platform::RoutineHandle routine_;
};

}  // namespace game
