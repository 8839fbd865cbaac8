// The main camera's view of the battlefield as the frame draws it: world points to window
// pixels inside the canvas viewport, and how many pixels a world unit covers at a depth.
// Anything that follows a world point on screen (particles, health bars, damage numbers)
// goes through here, so it lands where the meshes are drawn.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "render/Camera3D.h"
#include "render/RectF.h"

namespace platform {
class Camera;
}

namespace render {

class WorldProjection {
  public:
    // No camera: nothing projects.
    WorldProjection() = default;
    WorldProjection(const Camera3D& camera, RectF viewport);
    static WorldProjection FromCamera(const platform::Camera& camera, RectF viewport);

    bool valid() const { return valid_; }
    const Camera3D& camera() const { return camera_; }
    RectF viewport() const { return viewport_; }
    // Window x and y, and the depth in front of the camera; nullopt for a point that is not
    // in front of the near plane.
    std::optional<glm::vec3> ToWindow(glm::vec3 world) const;
    float PixelsPerUnit(float depth) const;

  private:
    bool valid_ = false;
    Camera3D camera_;
    RectF viewport_;
    glm::mat4 view_{1.0f};
    glm::mat4 viewProjection_{1.0f};
};

}  // namespace render
