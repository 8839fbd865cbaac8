// Base of the shapes the physics pass tests for trigger overlaps and sphere queries. A
// collider joins its scene's physics when it is created and leaves when it is destroyed, and
// tells it when it is switched on; the subclasses only say what their shape is in world space.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Physics;

class Collider : public Component {
  public:
    // A shape placed in the world, ready for the overlap tests.
    struct WorldShape {
        enum class Kind { SPHERE, BOX };
        Kind kind = Kind::SPHERE;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;          // SPHERE
        glm::vec3 halfExtents{0.0f};  // BOX, axis-aligned
        glm::vec3 Min() const {
            return kind == Kind::SPHERE ? centre - glm::vec3(radius) : centre - halfExtents;
        }
        glm::vec3 Max() const {
            return kind == Kind::SPHERE ? centre + glm::vec3(radius) : centre + halfExtents;
        }
        bool IsFinite() const;
        // Touching counts as overlapping.
        static bool Intersect(const WorldShape& a, const WorldShape& b);
    };

    bool isTrigger = false;
    // Offset of the shape from the object's pivot, in the object's local space.
    glm::vec3 center{0.0f};

    virtual WorldShape Shape() const = 0;

    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }
    // Takes part in overlaps: enabled, on an object active in the hierarchy.
    bool IsLive() const;

    void OnCreate() final;
    void OnEnable() final;
    void OnDestroy() final;

  protected:
    glm::vec3 WorldCentre() const;

  private:
    friend class Physics;
    // Where the physics keeps it: only colliders that may be live are in its lists, so one
    // that sits switched off in a pool costs nothing per step.
    enum class Listing : std::uint8_t { NONE, JOINING, LISTED };
    Physics* physics_ = nullptr;
    std::size_t physicsSlot_ = 0;  // its place in the physics' list, when LISTED
    Listing listing_ = Listing::NONE;
    int physicsPairs_ = 0;  // trigger pairs it is in
};

}  // namespace platform
