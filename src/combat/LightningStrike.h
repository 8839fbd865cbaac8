// A lightning strike where it was called down. On its first frame it reads the battle's
// lightning damage, finds every collider in its sphere on the layers it looks at, and hits the
// living fighter behind each of them (a body with two colliders in the sphere is hit twice);
// 2 s later its object goes. It strikes once and holds only weak handles to what it found.
#pragma once

#include <vector>

#include "platform/Collider.h"
#include "platform/Ref.h"

namespace game {

class LightningStrike : public platform::Component {
  public:
    static constexpr float kLifetime = 2.0f;

    LightningStrike() = default;
    LightningStrike(float explosionRange, int explosionLayer)
        : explosionRange_(explosionRange), explosionLayer_(explosionLayer) {}

    // Damage dealt to each hit; the battle-wide value replaces it on the first frame.
    float lightningDamage = 0.0f;

    void OnStart() override;
    void GetTargets();

    float explosionRange() const { return explosionRange_; }
    int explosionLayer() const { return explosionLayer_; }
    const std::vector<platform::Ref<platform::Collider>>& enemiesNearExplosion() const {
        return enemiesNearExplosion_;
    }

  private:
    std::vector<platform::Ref<platform::Collider>> enemiesNearExplosion_;
    float explosionRange_ = 0.0f;
    int explosionLayer_ = 0;  // mask of layer bits
};

}  // namespace game
