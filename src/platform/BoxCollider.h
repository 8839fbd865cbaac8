// A box of the given size around the object's pivot plus the centre offset, scaled by the
// object's lossy scale. The box stays axis-aligned in world space: the object's rotation turns
// the centre offset but not the box. The lane's volumes are axis-aligned slabs, so nothing the
// game needs is lost, and the tests stay exact.
#pragma once

#include "platform/Collider.h"

namespace platform {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 s, bool trigger = false) : size(s) { isTrigger = trigger; }

    glm::vec3 size{1.0f};

    WorldShape Shape() const override;
};

}  // namespace platform
