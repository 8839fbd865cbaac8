/*
 * Gathers pushes on a body and turns them into motion once per physics step. Forces and
 * accelerations pile up between steps, while impulses and velocity changes alter the velocity at
 * once. Integrate spends the pending sums, moves the transform and settles the body on the ground
 * plane. Creation registers the body with the scene's physics and destruction takes it out again.
 */
#include "platform/Rigidbody.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace platform {

// The floor keeps a zero or negative mass from dividing by zero or reversing a force.
float Rigidbody::SafeMass() const { return std::max(mass, 1e-6f); }

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::FORCE:
            pendingForce_ += force;
            break;
        case ForceMode::ACCELERATION:
            pendingAcceleration_ += force;
            break;
        case ForceMode::IMPULSE:
            velocity += force / SafeMass();
            break;
        case ForceMode::VELOCITY_CHANGE:
            velocity += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    glm::vec3 centre = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 away = transform().position() - centre;
    float distance = glm::length(away);
    if (radius > 0.0f && distance > radius) return;
    // With radius 4 and distance 1 the push keeps 0.75 of its force; a radius of zero or less
    // means full force at any distance.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // A body sitting on the blast is thrown straight up rather than nowhere.
    glm::vec3 dir = distance > 1e-6f ? away / distance : glm::vec3(0, 1, 0);
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::Integrate(float dt, const Physics& world) {
    if (isKinematic) {
        // Drops forces queued before the body turned kinematic, so they can't fire when it turns
        // back.
        pendingForce_ = pendingAcceleration_ = glm::vec3(0.0f);
        return;
    }
    glm::vec3 accel = pendingAcceleration_ + pendingForce_ / SafeMass();
    if (useGravity) accel += world.gravity;
    pendingForce_ = pendingAcceleration_ = glm::vec3(0.0f);

    velocity += accel * dt;
    // Dividing slows the body without ever reversing it, however large drag * dt gets.
    if (drag > 0.0f) velocity /= 1.0f + drag * dt;

    Transform& t = transform();
    glm::vec3 p = t.position() + velocity * dt;
    grounded_ = false;
    if (world.groundPlane) {
        // Rest the lowest point of the body's own shape on the plane, else its pivot.
        float bottom = 0.0f;
        if (const Collider* c = gameObject().GetComponent<Collider>()) {
            Collider::WorldShape s = c->Shape();
            // Offset from pivot to lowest point, usually negative: at -0.5 over ground height 0,
            // the pivot rests at 0.5.
            if (s.IsFinite()) bottom = s.Min().y - t.position().y;
        }
        // A rising body is left alone, so an upward push can lift it off the plane.
        if (p.y + bottom <= world.groundHeight && velocity.y <= 0.0f) {
            p.y = world.groundHeight - bottom;
            velocity.y = 0.0f;
            float keep = std::max(0.0f, 1.0f - world.groundFriction * dt);
            velocity.x *= keep;
            velocity.z *= keep;
            grounded_ = true;
        }
    }
    t.SetPosition(p);
}

void Rigidbody::OnCreate() {
    physics_ = &scene().System<Physics>();
    physics_->Register(*this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
    physics_ = nullptr;
}

}  // namespace platform
