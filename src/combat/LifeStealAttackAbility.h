// Every third attack heals the attacker by a fixed amount, with no upper cap.
#pragma once

#include "combat/CountedAttackAbility.h"

namespace game {

class LifeStealAttackAbility : public CountedAttackAbility {
  public:
    explicit LifeStealAttackAbility(float healAmount) : healAmount_(healAmount) {}

    float healAmount() const { return healAmount_; }

  protected:
    void Perform(AttackState& attackState) override;

  private:
    float healAmount_ = 0.0f;
};

}  // namespace game
