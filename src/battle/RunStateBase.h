// The walking half of every unit: every few frames it looks for the nearest opponent, walks
// to it over the navigation mesh (re-routing once a second while the target moves) and hands
// the unit to its attack state once the target is within its owner's range. Player units and
// enemies differ only in where they look and in what choosing a target tells the owner.
#pragma once

#include <string>

#include "battle/Combatant.h"
#include "battle/IMovable.h"
#include "battle/MonsterDetect.h"
#include "battle/UnitState.h"
#include "platform/NavAgent.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class RunStateBase : public UnitState, public IMovable {
  public:
    // Searches run on frames whose count is a multiple of this (at least 1).
    int detectInterval = 8;
    platform::Ref<MonsterDetect> monsterDetect;
    // The nearest opponent found by the last search.
    platform::Ref<platform::SceneObject> targetMonster;
    // The unit is walking towards targetMonster.
    bool isTargetedEnemy = false;
    platform::Ref<platform::NavAgent> navMeshAgent;
    // Re-route period while walking to a target.
    float nextDetectTime = 1.0f;

    void Enter() override;
    void StateUpdate() override;
    void Exit() override;

    // A dead unit, or one without an agent, never moves.
    void MoveTo(glm::vec3 destination) override;
    void StopMoving() override;

    float currentTime() const { return currentTime_; }
    bool idleAnimPlaying() const { return idleAnimPlaying_; }

  protected:
    // The fighter this state moves; empty when it has gone.
    virtual Combatant* Owner() const = 0;
    virtual platform::Transform* SearchTarget() const;
    // Tells the owner what it is about to attack.
    virtual void HandOverTarget(platform::SceneObject& target);

  private:
    void FixDestinationWhenMoving();
    void AnimationControl();
    void EnemyDetection();
    void AttackTheEnemyInRange();
    void Trigger(const std::string& name) const;

    float currentTime_ = 0.0f;
    bool idleAnimPlaying_ = false;
};

}  // namespace game
