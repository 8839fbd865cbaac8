// One pool of a particle effect: the instances made in advance for one ParticleType, the
// template they come from, how long a play keeps an instance busy and how many there are.
#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "ui/ParticleType.h"

namespace game {

struct ParticlePool {
    ParticleType particleType = ParticleType::COIN;
    // Free while inactive; filled on the manager's first frame.
    std::vector<platform::Ref<platform::SceneObject>> particles;
    platform::Template particleGameobject;  // a particle system sits on its root
    float lifeTime = 0.0f;                  // seconds busy after each play
    int particlePoolSize = 0;
};

}  // namespace game
