/*
 * Converts between world points and pixels in a left-handed camera space with +z ahead. Projecting
 * and casting rays use the same field-of-view clamp and Aspect, so the ray through a point's pixel
 * passes through that point. Limits are applied on use and the public fields stay as written.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Scene.h"

namespace platform {

namespace {
float Aspect(glm::vec2 screenSize) {
    return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
}
}  // namespace

glm::mat4 Camera::View() const {
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) *
                     glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::Projection(float aspect) const {
    float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f));
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the planes apart, since the projection divides by their difference: near 0.3 with far
    // 0.1 gives a far plane of 0.3003.
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    glm::vec4 clip = Projection(Aspect(screenSize)) * View() * glm::vec4(world, 1.0f);
    float w = clip.w;
    // A point level with the camera has w near 0; the nudge keeps the division finite and
    // preserves the side it is on.
    if (std::abs(w) < 1e-6f) w = w < 0.0f ? -1e-6f : 1e-6f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    // Pixel y grows downwards, hence the flip: ndc (0, 1) on a 1080 x 1920 screen is (540, 0). The
    // depth is the w from before the nudge.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, clip.w};
}

Camera::Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
    glm::vec2 ndc(screenPoint.x / size.x * 2.0f - 1.0f, 1.0f - screenPoint.y / size.y * 2.0f);
    float halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    // A point at depth 1, so multiplying it by the near distance lands on the near plane. It must
    // stay unnormalized until the origin is computed.
    glm::vec3 local(ndc.x * halfHeight * Aspect(screenSize), ndc.y * halfHeight, 1.0f);
    glm::quat rotation = transform().rotation();
    Ray ray;
    ray.origin = transform().position() + rotation * (local * std::max(nearClipPlane, 0.0f));
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

// Null when no active camera carries the tag.
Camera* Camera::Main(Scene& scene) {
    for (Camera* c : scene.FindComponents<Camera>()) {
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

}  // namespace platform
