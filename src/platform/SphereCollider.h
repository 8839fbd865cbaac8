// A sphere around the object's pivot plus the centre offset. Its world radius follows the
// largest axis of the object's scale, so a stretched object never slips out of its sphere.
#pragma once

#include "platform/Collider.h"

namespace platform {

class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float r, bool trigger = false) : radius(r) { isTrigger = trigger; }

    float radius = 0.5f;

    WorldShape Shape() const override;
};

}  // namespace platform
