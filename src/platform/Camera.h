// A perspective camera looking along its object's forward axis (+z), with +x to the right
// and +y up on screen. It converts between world points and screen pixels (origin top-left)
// for the pop-ups that follow things on the field.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Scene;

class Camera : public Component {
  public:
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // World to camera space; the object's scale plays no part.
    glm::mat4 View() const;
    // Camera space to clip space; clip w is the distance in front of the camera.
    glm::mat4 Projection(float aspect) const;
    // Pixels from the top-left corner; z is the distance in front of the camera (negative
    // behind it, where x and y mirror).
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
    // The ray from the near plane through a pixel.
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;

    // The first active camera, in creation order, whose object is tagged "MainCamera".
    static Camera* Main(Scene& scene);
};

}  // namespace platform
