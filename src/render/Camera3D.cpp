/*
 * Builds a camera's orientation from a target point, and its view and projection matrices for
 * left-handed space.
 */
#include "render/Camera3D.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {

Camera3D Camera3D::LookAt(glm::vec3 position, glm::vec3 target, glm::vec3 up) {
    Camera3D camera;
    camera.position = position;
    glm::vec3 direction = target - position;
    // Coinciding points give no direction to normalize, so the camera keeps its default rotation
    // and looks along +z.
    if (glm::dot(direction, direction) > 1e-12f) {
        camera.rotation = glm::quatLookAtLH(glm::normalize(direction), up);
    }
    return camera;
}

glm::mat4 Camera3D::View() const {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The world matrix places the camera in the scene; its inverse brings the scene into camera
    // space.
    return glm::inverse(world);
}

glm::mat4 Camera3D::Projection(float aspect) const {
    if (orthographic) {
        float halfHeight = orthographicSize;
        float halfWidth = orthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane,
                               farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

}  // namespace render
