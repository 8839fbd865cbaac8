// Burning on an enemy: a fire shot starts it; it ticks the battle's burning damage, with its
// flames at local height 0.8.
#pragma once

#include "combat/DamageOverTimeEffect.h"

namespace game {

class FireEffect : public DamageOverTimeEffect {
  public:
    static constexpr float kVisualHeight = 0.8f;

    platform::Template fireEffectPrefab;

  protected:
    const platform::Template& EffectPrefab() const override { return fireEffectPrefab; }
    float VisualHeight() const override { return kVisualHeight; }
    float BattleDamage() const override;
};

}  // namespace game
