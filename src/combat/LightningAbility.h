// Every third attack calls a lightning strike down where the target stands at that moment: a
// new strike object that hits everything alive around it on its own first frame. For a
// ranged attacker it lands as the shot leaves, not when it arrives. The strike is told only a
// place, so an attacker or target that is gone by then leaves it nothing to point at.
#pragma once

#include "combat/CountedAttackAbility.h"
#include "platform/Template.h"

namespace game {

class LightningAbility : public CountedAttackAbility {
  public:
    explicit LightningAbility(platform::Template lightningStrikePrefab)
        : lightningStrikePrefab_(std::move(lightningStrikePrefab)) {}

    const platform::Template& lightningStrikePrefab() const { return lightningStrikePrefab_; }

  protected:
    void Perform(AttackState& attackState) override;

  private:
    platform::Template lightningStrikePrefab_;
};

}  // namespace game
