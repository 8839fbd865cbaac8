// A player monster unit on the field: the fighter (Combatant) with its monster record, whose
// attack range it fights at, its animations, its pop-in on deployment, its death, and the two
// lane volumes that register it as a target (leaving "monsteradder") or consume it for energy
// ("energywall").
#pragma once

#include <memory>

#include "battle/Combatant.h"
#include "battle/MonsterUnitStateMachine.h"
#include "platform/Animator.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class Monster;

class UnitBase : public Combatant {
  public:
    static constexpr float kScaleInDuration = 0.15f;

    // Shared designer record; its attack range is the unit's.
    const Monster* monster = nullptr;
    platform::Ref<platform::Animator> myAnimator;
    std::shared_ptr<const platform::AnimatorOverrideController> monsterOverrideAnimator;
    // Scaled in from 0 when the unit is deployed.
    platform::Ref<platform::SceneObject> scaleParent;

    void OnCreate() override;
    void OnStart() override;
    void Die() override;
    float AttackRange() const override;

    // The battle was lost: every player unit dies at once.
    void FakeDeath();

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    MonsterUnitStateMachine* stateMachine() const;
    bool addedUnit() const { return addedUnit_; }

  protected:
    // The deployment pop-in: scaleParent grows to full size with a slight overshoot.
    void PlayScaleIn();

  private:
    void DisableAgent();

    bool addedUnit_ = false;
};

}  // namespace game
