/*
 * Pushes each eye body once at the start and schedules the object's removal in the same step.
 */
#include "ui/DeathEyeEffect.h"

#include "platform/Scene.h"

namespace game {

void DeathEyeEffect::OnStart() {
    EyesFall();
    scene().Destroy(&gameObject(), kLifetime);
}

void DeathEyeEffect::EyesFall() {
    platform::Random& random = scene().random();
    for (const auto& eye : eyesRb) {
        // Drawn before the body is checked, so a missing eye still uses up its three values.
        const float a = random.Range(-1.0f, 1.0f);
        const float b = random.Range(0.0f, 1.0f);
        const float c = random.Range(-1.0f, 1.0f);
        if (platform::Rigidbody* body = eye.Get()) {
            body->AddForce(glm::vec3(a * power, b * power, c * power), platform::ForceMode::FORCE);
        }
    }
}

}  // namespace game
