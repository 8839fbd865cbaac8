// A viewpoint on the battlefield in the game's left-handed convention: the camera looks
// along its local +z, +x is screen right and +y screen up. Builds the view and projection
// matrices the mesh painter projects with.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace render {

struct Camera3D {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units

    // A camera at position turned so that target is straight ahead.
    static Camera3D LookAt(glm::vec3 position, glm::vec3 target, glm::vec3 up = {0, 1, 0});
    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::mat4 View() const;
    // Depth maps to -1..1 between the clip planes; aspect is width over height.
    glm::mat4 Projection(float aspect) const;
};

}  // namespace render
