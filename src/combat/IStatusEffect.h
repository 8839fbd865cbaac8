// A damage-over-time effect that a projectile can start on the body it hits: burning or
// poison. Projectiles know the effect components only through this, by their kind.
#pragma once

namespace platform {
class SceneObject;
}

namespace game {

class IStatusEffect {
  public:
    enum class Kind { POISON, FIRE };

    virtual ~IStatusEffect() = default;

    virtual Kind EffectKind() const = 0;
    // Starts the effect; a running one is neither refreshed nor stacked.
    virtual void ApplyPoisonEffect() = 0;

    // The first effect of that kind on the object; nullptr when it carries none.
    static IStatusEffect* On(const platform::SceneObject& object, Kind kind);
};

}  // namespace game
