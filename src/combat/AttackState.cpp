#include "combat/AttackState.h"

namespace game {

void AttackState::AfterAttack() {
    // Shared records; a designer list with an empty slot skips it.
    for (const auto& ability : AttackAbilities) {
        if (ability) ability->ExecuteAbility(*this);
    }
}

}  // namespace game
