// A shot in flight. It flies level at its launch height towards its target, re-aiming every
// frame, and arrives only by touching it: the damage is dealt then, and a toxic or fire shot
// starts poison or burning on an enemy. A shot whose target has been destroyed, or that has
// arrived, is switched off; it is never destroyed or reused.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class IDamageable;

class Projectile : public platform::Component {
  public:
    static constexpr const char* kFakeUnitTag = "fakeunit";

    Projectile() = default;
    explicit Projectile(float speed) : speed_(speed) {}

    bool toxic = false;
    bool fire = false;

    void Seek(platform::Transform& enemyTarget, float damageAmount);
    void Arrived(IDamageable& monsterDamageable);

    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    platform::SceneObject* target() const { return target_.Get(); }
    float damage() const { return damage_; }
    float speed() const { return speed_; }
    bool active() const { return active_; }

  private:
    platform::Ref<platform::SceneObject> target_;
    float damage_ = 0.0f;
    float speed_ = 0.0f;  // metres per second
    bool active_ = true;  // in flight
};

}  // namespace game
