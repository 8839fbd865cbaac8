// The counting every ability shares: it acts on every third call. The counter belongs to the
// record, not to a unit, so every attacker listing the record advances the same count; it
// lives as long as the record (the whole run) and nothing resets it, not even a new battle.
#pragma once

#include "combat/IAttackAbility.h"

namespace game {

class CountedAttackAbility : public IAttackAbility {
  public:
    static constexpr int kEvery = 3;

    void ExecuteAbility(AttackState& attackState) final;

    int attackCounter() const { return attackCounter_; }

  protected:
    // The ability's own action, on the call that brings the count to three.
    virtual void Perform(AttackState& attackState) = 0;

  private:
    int attackCounter_ = 0;
};

}  // namespace game
