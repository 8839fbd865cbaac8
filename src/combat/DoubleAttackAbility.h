// Every third attack is followed at once by a second one on the same target, through the same
// attack kind: a second melee blow, or a second shot. The target's life is not tested first; a
// target the first blow killed ignores the second.
#pragma once

#include "combat/CountedAttackAbility.h"

namespace game {

class DoubleAttackAbility : public CountedAttackAbility {
  protected:
    void Perform(AttackState& attackState) override;
};

}  // namespace game
