// The attack cycle that player units and enemies share: wait until the attack timer reaches
// the fire rate, start the attack animation, and deliver the blow through the unit's attack
// kind at the animation's hit frame. The timer stands still while the animation plays and
// keeps its value when the state is left. Every few frames the attacker turns to its target
// and, once the target is no longer alive, hands the unit back to its run state.
#pragma once

#include <memory>
#include <string>

#include "battle/Combatant.h"
#include "battle/DamageableRef.h"
#include "battle/UnitState.h"
#include "combat/IAttackType.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class AttackStateBase : public UnitState {
  public:
    // The unit's attack kind, a MeleeAttackType or a RangedAttackType record.
    std::shared_ptr<const IAttackType> attackTypeObject;
    // Where projectiles start.
    platform::Ref<platform::SceneObject> projectileFirePosition;
    // The target check runs on frames whose count is a multiple of this (at least 1).
    int interval = 5;
    // Seconds the attack timer must reach before the next attack starts.
    float fireRate = 0.0f;

    const IAttackType* AttackType() const { return attackType_.get(); }
    IDamageable* Target() const { return target_.Get(); }
    platform::Transform* FirePosition() const;

    void OnStart() override;
    void Enter() override;
    void StateUpdate() override;
    void Exit() override;
    // The hit frame of the attack animation.
    void AttackAnimationReceiver();

    float attackTimer() const { return attackTimer_; }
    bool canAttack() const { return canAttack_; }

    // The attacking fighter; empty when it has gone.
    virtual Combatant* Owner() const = 0;

  protected:
    // Whether a target that is no longer alive sends the unit back to running.
    virtual bool LeavesDeadTarget() const { return true; }
    virtual void AfterAttack() {}

  private:
    void ReturnToRun();
    void StartAttack();
    void Trigger(const std::string& name) const;

    DamageableRef target_;
    std::shared_ptr<const IAttackType> attackType_;
    float attackTimer_ = 5.0f;
    bool canAttack_ = false;
};

}  // namespace game
