/*
 * Calls the attack kind directly instead of going through the attack state's hit frame, so the
 * extra blow neither runs the on-attack abilities nor advances their counts.
 */
#include "combat/DoubleAttackAbility.h"

#include "combat/AttackState.h"

namespace game {

void DoubleAttackAbility::Perform(AttackState& attackState) {
    const IAttackType* attackType = attackState.AttackType();
    IDamageable* target = attackState.Target();
    const UnitBase* unit = attackState.unitBase.Get();
    if (!attackType || !target || !unit) return;
    attackType->Attack(*target, unit->attackPower, attackState.FirePosition(), nullptr);
}

}  // namespace game
