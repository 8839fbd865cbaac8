/*
 * Walks a unit towards its nearest opponent and switches it to its attack state in range.
 * StateUpdate first looks after a walk already under way, then, on search frames, updates the
 * animation, stores the nearest target and tests the range. The flag isTargetedEnemy joins the two
 * halves: EnemyDetection sets it for a new target, re-routing happens only while it is set, and
 * starting an attack clears it.
 */
#include "battle/RunStateBase.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/StateMachineBase.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"

namespace game {

namespace {
constexpr float kWalkSpeed = 0.1f;  // above this the walk animation plays
constexpr float kTurnDuration = 0.1f;
}  // namespace

void RunStateBase::Enter() {
    Trigger("idle");
    // Set together with the trigger, so AnimationControl does not fire idle again and waits for
    // the speed to rise.
    idleAnimPlaying_ = true;
}

void RunStateBase::Exit() { StopMoving(); }

void RunStateBase::MoveTo(glm::vec3 destination) {
    platform::NavAgent* agent = navMeshAgent.Get();
    const Combatant* owner = Owner();
    if (!agent || !owner || owner->health <= 0.0f) return;
    // Lifts the stop that StopMoving set, for instance when this state was last left.
    agent->SetStopped(false);
    agent->SetDestination(destination);
}

void RunStateBase::StopMoving() {
    if (platform::NavAgent* agent = navMeshAgent.Get()) agent->SetStopped(true);
}

void RunStateBase::StateUpdate() {
    // Runs ahead of the frame check, so the re-route timer counts the time of every update, not
    // just of search frames.
    FixDestinationWhenMoving();
    // Every unit searches on the same frames; there is no per-unit offset.
    if (platform::Time::frameCount() % std::max(1, detectInterval) != 0) return;
    AnimationControl();
    platform::Transform* nearest = SearchTarget();
    targetMonster = nearest ? &nearest->gameObject() : nullptr;
    EnemyDetection();
}

platform::Transform* RunStateBase::SearchTarget() const {
    MonsterDetect* detect = monsterDetect.Get();
    return detect ? detect->GetNearestEnemyMonster(false) : nullptr;
}

void RunStateBase::FixDestinationWhenMoving() {
    if (!isTargetedEnemy) return;
    platform::SceneObject* target = targetMonster.Get();
    // Empty when the last search found nothing or the object has since been destroyed. Clearing
    // the flag makes the next target count as new.
    if (!target) {
        isTargetedEnemy = false;
        StopMoving();
        return;
    }
    currentTime_ += platform::Time::deltaTime();
    if (currentTime_ >= nextDetectTime) {
        // Time beyond the period is dropped: at 1.03 s the timer restarts from 0, not 0.03.
        currentTime_ = 0.0f;
        MoveTo(target->transform().position());
    }
}

void RunStateBase::AnimationControl() {
    const platform::NavAgent* agent = navMeshAgent.Get();
    const float speed = agent ? glm::length(agent->velocity()) : 0.0f;
    // Each trigger fires once per change, not every search.
    if (speed <= kWalkSpeed && !idleAnimPlaying_) {
        Trigger("idle");
        idleAnimPlaying_ = true;
    } else if (speed > kWalkSpeed && idleAnimPlaying_) {
        Trigger("walk");
        idleAnimPlaying_ = false;
    }
}

void RunStateBase::EnemyDetection() {
    platform::SceneObject* target = targetMonster.Get();
    MonsterDetect* detect = monsterDetect.Get();
    if (!target || !detect) return;
    const Combatant* owner = Owner();
    const float range = owner ? owner->AttackRange() : 0.0f;
    const bool inRange = detect->IsEnemyInAttackRange(target->transform(), range);
    // A new target either starts a walk or, when already in range, is attacked at once without a
    // step.
    if (!isTargetedEnemy) {
        isTargetedEnemy = true;
        if (!inRange) {
            MoveTo(target->transform().position());
            return;
        }
        AttackTheEnemyInRange();
        return;
    }
    // While walking, the once-a-second re-route keeps the unit on course.
    if (inRange) AttackTheEnemyInRange();
}

// EnemyDetection is the only caller and has checked the target, which is why it is used here
// without a test.
void RunStateBase::AttackTheEnemyInRange() {
    platform::SceneObject* target = targetMonster.Get();
    isTargetedEnemy = false;
    // Must come before the state change, so the owner already holds its target when the attack
    // state takes over.
    HandOverTarget(*target);
    const glm::vec3 targetPosition = target->transform().position();
    const Combatant* owner = Owner();
    auto* machine = gameObject().GetComponent<StateMachineBase>();
    if (owner && machine) machine->ChangeState(owner->attackState.Get());
    // Uses the unit's own height so it turns without tilting: from height 0, a target at (3, 2, 5)
    // is faced at (3, 0, 5).
    const glm::vec3 facing(targetPosition.x, transform().position().y, targetPosition.z);
    scene().System<platform::TweenManager>().LookAt(transform(), facing, kTurnDuration);
}

void RunStateBase::HandOverTarget(platform::SceneObject& target) {
    // An object with nothing to hit gives nullptr, which leaves the owner's target empty.
    if (Combatant* owner = Owner()) owner->targetMonster = IDamageable::On(target);
}

void RunStateBase::Trigger(const std::string& name) const {
    if (auto* animator = gameObject().GetComponent<platform::Animator>()) {
        animator->SetTrigger(name);
    }
}

}  // namespace game
