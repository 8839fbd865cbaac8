// The eyes of a dead character: on the first frame each eye gets a random push, mostly
// upwards, and the whole effect removes itself two seconds later.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Rigidbody.h"

namespace game {

class DeathEyeEffect : public platform::Component {
  public:
    static constexpr float kLifetime = 2.0f;

    std::vector<platform::Ref<platform::Rigidbody>> eyesRb;
    float power = 0.0f;

    void OnStart() override;
    void EyesFall();
};

}  // namespace game
