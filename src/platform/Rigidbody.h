// A body the physics pass moves: velocity, gravity, drag and forces, for small debris such as
// the eyes that fly off a dead monster. Bodies do not collide with each other; an optional
// ground plane stops them falling through the field.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Physics;

// How AddForce reads its vector: FORCE and ACCELERATION act over the next step (mass-scaled
// or not), IMPULSE and VELOCITY_CHANGE change the velocity at once (mass-scaled or not).
enum class ForceMode { FORCE, IMPULSE, ACCELERATION, VELOCITY_CHANGE };

class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    // Fraction of the velocity lost per second, as 1 / (1 + drag * dt) per step.
    float drag = 0.0f;
    bool useGravity = true;
    // Moved only by its transform; forces and gravity leave it alone.
    bool isKinematic = false;
    glm::vec3 velocity{0.0f};

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::FORCE);
    // A push away from `position` that fades linearly to nothing at `radius`. The upwards
    // modifier lowers the apparent centre of the blast, so bodies are thrown up more.
    void AddExplosionForce(float force, glm::vec3 position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::FORCE);
    // Resting on the ground plane after the last step.
    bool grounded() const { return grounded_; }

    // Runtime internals: one step of semi-implicit Euler, called by Physics.
    void Integrate(float dt, const Physics& world);

    void OnCreate() final;
    void OnDestroy() final;

  private:
    float SafeMass() const;

    friend class Physics;
    Physics* physics_ = nullptr;
    std::size_t physicsSlot_ = 0;  // its place in the physics' list
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 pendingAcceleration_{0.0f};
    bool grounded_ = false;
};

}  // namespace platform
