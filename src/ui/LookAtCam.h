// Turns an object (a health bar, a label over a unit) so that it faces along the line from
// the main camera through it, following the camera only along the chosen axes.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class LookAtCam : public platform::Component {
  public:
    bool lookAtX = false;
    bool lookAtY = true;
    bool lookAtZ = true;

    void OnStart() override;
    void OnUpdate() override;

    // The rotation whose forward axis points along `direction` and whose up axis is as close
    // to `up` as it can be; the identity for a zero direction.
    static glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = {0.0f, 1.0f, 0.0f});

  private:
    platform::Ref<platform::SceneObject> camTransform;
};

}  // namespace game
