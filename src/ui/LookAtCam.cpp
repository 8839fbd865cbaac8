/*
 * Takes the main camera once at the start, then turns the object every frame along the line away
 * from it.
 */
#include "ui/LookAtCam.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Scene.h"

namespace game {

void LookAtCam::OnStart() {
    if (platform::Camera* camera = platform::Camera::Main(scene())) {
        camTransform = &camera->gameObject();
    }
}

void LookAtCam::OnUpdate() {
    platform::SceneObject* cam = camTransform.Get();
    if (!cam) return;
    glm::vec3 d = transform().position() - cam->transform().position();
    const float length = glm::length(d);
    d = length > 1e-5f ? d / length : glm::vec3(0.0f);
    // Dropping an axis shortens the direction, (0.6, 0, 0.8) to (0, 0, 0.8), and LookRotation
    // brings it back to unit length.
    if (!lookAtX) d.x = 0.0f;
    if (!lookAtY) d.y = 0.0f;
    if (!lookAtZ) d.z = 0.0f;
    transform().SetRotation(LookRotation(d));
}

glm::quat LookAtCam::LookRotation(glm::vec3 direction, glm::vec3 up) {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length also gives the identity.
    if (!(length > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = direction / length;
    // With up along y and forward along z, this gives x.
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along the up axis: pitch onto it, keeping the right axis.
        r = glm::cross(glm::vec3(0.0f, 0.0f, f.y > 0.0f ? -1.0f : 1.0f), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace game
