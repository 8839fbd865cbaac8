#include "combat/AttackState.h"

#include "battle/MonsterUnitStateMachine.h"
#include "battle/UnitBase.h"

namespace game {

IDamageable* AttackState::OwnerTarget() const {
    const UnitBase* unit = unitBase.Get();
    return unit ? unit->targetMonster.Get() : nullptr;
}

float AttackState::OwnerAttackPower() const {
    const UnitBase* unit = unitBase.Get();
    return unit ? unit->attackPower : 0.0f;
}

float AttackState::OwnerHealth() const {
    const UnitBase* unit = unitBase.Get();
    return unit ? unit->health : 0.0f;
}

void AttackState::ReturnToRun() {
    const UnitBase* unit = unitBase.Get();
    auto* machine = gameObject().GetComponent<MonsterUnitStateMachine>();
    if (unit && machine) machine->ChangeState(unit->runState.Get());
}

void AttackState::AfterAttack() {
    // Shared records; a designer list with an empty slot skips it.
    for (const auto& ability : AttackAbilities) {
        if (ability) ability->ExecuteAbility(*this);
    }
}

}  // namespace game
