// The hit feedback that player units and enemies share: the floating damage and heal
// numbers beside the unit, the squash on a hit, and showing or hiding the health bar.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Slider.h"
#include "platform/TweenHandle.h"

namespace game {

class UnitFeedback {
  public:
    // At the unit's position raised by 2 and moved sideways by a random [-1, 1].
    static void SpawnDamageNumber(platform::Component& unit, float damage);
    static void SpawnHealNumber(platform::Component& unit, float amount);
    // Completes the previous squash so the unit is back at rest, then starts a new one.
    static platform::TweenHandle Squash(platform::Component& unit, platform::TweenHandle previous);
    static void SetHealthBarVisible(const platform::Ref<platform::Slider>& healthSlider,
                                    bool visible);
};

}  // namespace game
