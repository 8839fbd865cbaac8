// An on-attack ability: a shared designer record that a player unit's attack state runs after
// every attack it delivers (a second blow, a heal of the attacker, a lightning strike). Any
// number of attackers may list one record, and a record keeps nothing of the attackers
// between calls.
#pragma once

namespace game {

class AttackState;

class IAttackAbility {
  public:
    virtual ~IAttackAbility() = default;

    virtual void ExecuteAbility(AttackState& attackState) = 0;
};

}  // namespace game
