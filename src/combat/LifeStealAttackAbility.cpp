/*
 * Heals through the attack state's handle to its unit; an attacker already gone is skipped.
 */
#include "combat/LifeStealAttackAbility.h"

#include "combat/AttackState.h"

namespace game {

void LifeStealAttackAbility::Perform(AttackState& attackState) {
    if (UnitBase* unit = attackState.unitBase.Get()) unit->Heal(healAmount_);
}

}  // namespace game
