/*
 * Turns the collider into an axis-aligned world shape.
 */
#include "platform/BoxCollider.h"

#include "platform/Transform.h"

namespace platform {

Collider::WorldShape BoxCollider::Shape() const {
    WorldShape shape;
    shape.kind = WorldShape::Kind::BOX;
    shape.centre = WorldCentre();
    // The absolute value keeps extents non-negative under mirroring: size 2 at scale -3 gives 3.
    shape.halfExtents = glm::abs(size * transform().lossyScale()) * 0.5f;
    return shape;
}

}  // namespace platform
