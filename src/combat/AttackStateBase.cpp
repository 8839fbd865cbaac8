/*
 * Drives an attack through two entry points: StateUpdate advances the timer and triggers the
 * animation, and AttackAnimationReceiver, called at the hit frame, deals the blow. Both share
 * canAttack_, which lets the timer run: StartAttack clears it and a delivered blow sets it again.
 * The target is taken from the owner on entry, so a new choice by the owner counts from the next
 * entry.
 */
#include "combat/AttackStateBase.h"

#include <algorithm>

#include "battle/IDamageable.h"
#include "battle/StateMachineBase.h"
#include "platform/Animator.h"
#include "platform/Time.h"

namespace game {

namespace {
// At a shorter distance there is no usable direction to look in, so the turn is skipped.
constexpr float kMinFacingDistance = 1e-5f;
}

platform::Transform* AttackStateBase::FirePosition() const {
    platform::SceneObject* node = projectileFirePosition.Get();
    return node ? &node->transform() : nullptr;
}

void AttackStateBase::OnStart() { attackType_ = attackTypeObject; }

void AttackStateBase::Enter() {
    // The timer is not reset on entry: a unit coming back carries on from where it left.
    if (attackTimer_ >= fireRate) {
        // The timer begins at 5, so with a fireRate of 2 the first entry attacks at once.
        StartAttack();
    } else {
        canAttack_ = true;
        Trigger("idle");
    }
    const Combatant* owner = Owner();
    target_ = owner ? owner->targetMonster.Get() : nullptr;
}

void AttackStateBase::StateUpdate() {
    if (canAttack_) {
        attackTimer_ += platform::Time::deltaTime();
        if (attackTimer_ >= fireRate) StartAttack();
    }
    // std::max keeps an interval of 0 from causing a division by zero. With 5, frames 5, 10 and 15
    // pass.
    if (platform::Time::frameCount() % std::max(1, interval) != 0) return;
    IDamageable* target = target_.Get();
    if (target) {
        const glm::vec3 own = transform().position();
        const glm::vec3 aim = target->MyTransform().position();
        // Taking the attacker's own height keeps the unit level while it turns.
        const glm::vec3 facing(aim.x, own.y, aim.z);
        if (glm::length(facing - own) > kMinFacingDistance) transform().LookAt(facing);
    }
    if ((!target || !target->IsAlive()) && LeavesDeadTarget()) ReturnToRun();
}

void AttackStateBase::Exit() { canAttack_ = false; }

void AttackStateBase::AttackAnimationReceiver() {
    // A target lost before the blow lands keeps the timer stopped until the next entry.
    IDamageable* target = target_.Get();
    if (!target || !target->IsAlive()) return;
    const Combatant* owner = Owner();
    if (!owner || owner->health <= 0.0f) return;
    // An attacker without an attack kind cannot attack.
    if (!attackType_) return;
    attackType_->Attack(*target, owner->attackPower, FirePosition(), nullptr);
    // The timer restarts from 0 here, so the animation's lead adds to the wait: a fireRate of 2
    // and a hit frame 0.4 seconds in give about 2.4 seconds between blows.
    canAttack_ = true;
    AfterAttack();
}

void AttackStateBase::ReturnToRun() {
    const Combatant* owner = Owner();
    auto* machine = gameObject().GetComponent<StateMachineBase>();
    if (owner && machine) machine->ChangeState(owner->runState.Get());
}

void AttackStateBase::StartAttack() {
    attackTimer_ = 0.0f;
    Trigger("attack");
    canAttack_ = false;
}

void AttackStateBase::Trigger(const std::string& name) const {
    if (auto* animator = gameObject().GetComponent<platform::Animator>()) {
        animator->SetTrigger(name);
    }
}

}  // namespace game
