/*
 * Reads health, range and attack state from the unit, and answers 0 or nullptr when the unit has
 * gone.
 */
#include "battle/RunState.h"

#include "battle/UnitBase.h"
#include "collection/Monster.h"

namespace game {

float RunState::OwnerHealth() const {
    const UnitBase* unit = unitBase.Get();
    return unit ? unit->health : 0.0f;
}

float RunState::AttackRange() const {
    const UnitBase* unit = unitBase.Get();
    // A unit without a monster record also gets a range of 0.
    return unit && unit->monster ? unit->monster->attackRange : 0.0f;
}

void RunState::HandOverTarget(platform::SceneObject& target) {
    if (UnitBase* unit = unitBase.Get()) unit->targetMonster = IDamageable::On(target);
}

UnitState* RunState::OwnerAttackState() const {
    const UnitBase* unit = unitBase.Get();
    return unit ? unit->attackState.Get() : nullptr;
}

}  // namespace game
