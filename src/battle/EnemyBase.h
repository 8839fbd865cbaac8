// An enemy on the field: the fighter (Combatant) with its own attack range, the castle flag
// its run state sets, and its death, which pays the coins it is worth and tells the wave
// spawner.
#pragma once

#include "battle/Combatant.h"
#include "battle/EnemyStateMachineController.h"
#include "platform/Event.h"

namespace game {

class EnemyBase : public Combatant {
  public:
    float attackRange = 0.0f;
    // Raised once per enemy, as the last step of its death.
    static platform::EventView<> OnEnemyKilled() { return platform::EventView<>(onEnemyKilled_); }
    // Coins paid on death, before the multiplier and the income upgrade.
    float coinValue = 0.0f;
    // Set by the run state when it picks a castle proxy, and never cleared.
    bool targetedCastle = false;

    void OnStart() override;
    void Die() override;
    float AttackRange() const override { return attackRange; }

    // What a kill of this enemy pays now: its coin value times the economy's multiplier, plus
    // the income upgrade level and the upgrade service's per-level value.
    float Reward() const;
    EnemyStateMachineController* stateMachine() const;

  private:
    static inline platform::Event<> onEnemyKilled_;
};

}  // namespace game
