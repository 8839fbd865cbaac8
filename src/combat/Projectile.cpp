/*
 * Steers a shot by its horizontal offset to the target and settles the hit on contact. Seek hands
 * over target and damage, OnUpdate moves the shot, and OnTriggerEnter passes a touch of the target
 * to Arrived, which deals the damage, may start effects and switches the object off. The target is
 * held by a weak handle, so its destruction ends the flight.
 */
#include "combat/Projectile.h"

#include <glm/geometric.hpp>

#include "battle/IDamageable.h"
#include "combat/FireEffect.h"
#include "combat/PoisonEffect.h"
#include "platform/Collider.h"
#include "platform/Time.h"

namespace game {

namespace {
// Dividing by a zero length would give NaN, so a shot this close horizontally stands still for the
// frame.
constexpr float kMinAimDistance = 1e-5f;
}

void Projectile::Seek(platform::Transform& enemyTarget, float damageAmount) {
    target_ = &enemyTarget.gameObject();
    damage_ = damageAmount;
}

void Projectile::OnUpdate() {
    platform::SceneObject* target = target_.Get();
    if (!target) {
        if (active_) gameObject().SetActive(false);
        return;
    }
    if (!active_) return;
    const glm::vec3 own = transform().position();
    const glm::vec3 aim = target->transform().position();
    // Height is left out, so it never alters the speed: an offset of 3 and 4 has length 5 and
    // direction 0.6 and 0.8.
    glm::vec3 offset(aim.x - own.x, 0.0f, aim.z - own.z);
    const float length = glm::length(offset);
    const glm::vec3 direction = length > kMinAimDistance ? offset / length : glm::vec3(0.0f);
    // Level flight: the height never changes, nor does the rotation it was made with.
    transform().SetPosition(own + direction * speed_ * platform::Time::deltaTime());
}

void Projectile::OnTriggerEnter(platform::Collider& other) {
    // Everything but the target itself is flown through.
    platform::SceneObject* target = target_.Get();
    if (!target || &other.gameObject() != target) return;
    if (IDamageable* body = IDamageable::On(other.gameObject())) Arrived(*body);
}

void Projectile::Arrived(IDamageable& monsterDamageable) {
    active_ = false;
    monsterDamageable.TakeDamage(damage_);
    platform::SceneObject& body = monsterDamageable.MyTransform().gameObject();
    // The castle's proxies neither burn nor take poison.
    if (!body.CompareTag(kFakeUnitTag)) {
        // The two flags are independent, so one shot can start both effects; a body without the
        // matching component takes only the damage.
        if (toxic) {
            if (auto* poison = body.GetComponent<PoisonEffect>()) poison->ApplyPoisonEffect();
        }
        if (fire) {
            if (auto* burn = body.GetComponent<FireEffect>()) burn->ApplyPoisonEffect();
        }
    }
    gameObject().SetActive(false);
}

}  // namespace game
