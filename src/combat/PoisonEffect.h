// Poison on an enemy: a toxic shot starts it; it ticks the battle's poison damage, with its
// bubbles at local height 0.75.
#pragma once

#include "combat/DamageOverTimeEffect.h"

namespace game {

class PoisonEffect : public DamageOverTimeEffect {
  public:
    static constexpr float kVisualHeight = 0.75f;

    platform::Template poisonParticlePrefab;

  protected:
    const platform::Template& EffectPrefab() const override { return poisonParticlePrefab; }
    float VisualHeight() const override { return kVisualHeight; }
    float BattleDamage() const override;
};

}  // namespace game
