/*
 * Tests placed shapes for overlap and ties a collider's life to the physics of its scene. OnCreate
 * looks the physics up and registers, OnEnable only wakes what is registered, and OnDestroy
 * unregisters. The overlap tests read nothing but the two shapes they are given.
 */
#include "platform/Collider.h"

#include <cmath>

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace platform {

bool Collider::WorldShape::IsFinite() const {
    auto finite = [](glm::vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    // Both size fields are checked whatever the kind, so the unused one must be finite too.
    return finite(centre) && std::isfinite(radius) && finite(halfExtents);
}

namespace {
bool SphereBox(const Collider::WorldShape& s, const Collider::WorldShape& b) {
    // The point of the box nearest the sphere; a centre inside the box clamps to itself, giving
    // distance 0 and a hit.
    glm::vec3 closest = glm::clamp(s.centre, b.Min(), b.Max());
    glm::vec3 d = s.centre - closest;
    return glm::dot(d, d) <= s.radius * s.radius;
}
}  // namespace

bool Collider::WorldShape::Intersect(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::SPHERE && b.kind == K::SPHERE) {
        glm::vec3 d = a.centre - b.centre;
        float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (a.kind == K::SPHERE) return SphereBox(a, b);
    // Overlap is symmetric, so the arguments are swapped to put the sphere first.
    if (b.kind == K::SPHERE) return SphereBox(b, a);
    glm::vec3 amin = a.Min(), amax = a.Max(), bmin = b.Min(), bmax = b.Max();
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y &&
           amin.z <= bmax.z && bmin.z <= amax.z;
}

const std::string& Collider::tag() const { return gameObject().tag; }

bool Collider::IsLive() const { return enabled() && gameObject().activeInHierarchy(); }

glm::vec3 Collider::WorldCentre() const { return transform().TransformPoint(center); }

void Collider::OnCreate() {
    physics_ = &scene().System<Physics>();
    physics_->Register(*this);
}

void Collider::OnEnable() {
    // Null before OnCreate and after OnDestroy, when there is nothing to wake.
    if (physics_) physics_->Wake(*this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
    physics_ = nullptr;
}

}  // namespace platform
