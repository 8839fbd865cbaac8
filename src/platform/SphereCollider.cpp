/*
 * Builds the world-space sphere, taking absolute values so that a mirrored scale or a negative
 * radius still gives a non-negative size.
 */
#include "platform/SphereCollider.h"

#include <cmath>

#include "platform/Transform.h"

namespace platform {

Collider::WorldShape SphereCollider::Shape() const {
    glm::vec3 s = glm::abs(transform().lossyScale());
    WorldShape shape;
    shape.kind = WorldShape::Kind::SPHERE;
    shape.centre = WorldCentre();
    shape.radius = std::abs(radius) * std::max(s.x, std::max(s.y, s.z));
    return shape;
}

}  // namespace platform
