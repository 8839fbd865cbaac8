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

    // A hit, as both kinds of unit take it: a dead unit ignores it; otherwise the health drops
    // (no lower clamp), the number shows, and the unit dies or flashes, squashes and shows
    // its health bar for another moment.
    template <class Unit>
    static void TakeHit(Unit& unit, float damage) {
        if (unit.health <= 0.0f) return;
        unit.health -= damage;
        SpawnDamageNumber(unit, damage);
        if (unit.health <= 0.0f) {
            unit.Die();
            unit.StopHealthSliderCloseDelay();
            SetHealthBarVisible(unit.healthSlider, false);
            return;
        }
        if (auto* flash = unit.damageFlash.Get()) flash->TakeDamage();
        unit.scaleTween_ = Squash(unit, unit.scaleTween_);
        SetHealthBarVisible(unit.healthSlider, true);
        if (platform::Slider* bar = unit.healthSlider.Get()) bar->SetValue(unit.health);
        unit.StopHealthSliderCloseDelay();
        unit.healthSliderCoroutine_ = unit.StartRoutine(unit.HealthSliderCloseDelay());
    }
};

}  // namespace game
