/*
 * Counts calls as 1, 2, 3, acts on the third and starts again from 0.
 */
#include "combat/CountedAttackAbility.h"

namespace game {

void CountedAttackAbility::ExecuteAbility(AttackState& attackState) {
    attackCounter_ += 1;
    if (attackCounter_ < kEvery) return;
    Perform(attackState);
    attackCounter_ = 0;
}

}  // namespace game
