// Everything that can be aimed at and hit: player units, enemies and the castle's proxies.
// Attacks, projectiles and effects reach their targets only through this interface, and hold
// them across frames as a DamageableRef, never as a raw pointer.
#pragma once

namespace platform {
class Component;
class SceneObject;
class Transform;
}  // namespace platform

namespace game {

class IDamageable {
  public:
    virtual ~IDamageable() = default;

    virtual void TakeDamage(float damage) = 0;
    virtual bool IsAlive() const = 0;
    // The node to aim at and to measure distances to.
    virtual platform::Transform& MyTransform() = 0;

    // The component behind the interface: what a weak handle can follow.
    virtual platform::Component& AsComponent() = 0;

    // The first component of the object that can be hit; nullptr when it has none.
    static IDamageable* On(const platform::SceneObject& object);
};

}  // namespace game
