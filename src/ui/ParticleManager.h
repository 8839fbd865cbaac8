// Plays the battle's particle effects from pools made on the first frame, so no effect is
// created while the battle runs. A play takes the first free instance of the type's pool,
// moves and starts it, and frees it again when its lifetime has passed on game time.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/Singleton.h"
#include "ui/ParticlePool.h"
#include "ui/ParticleType.h"

namespace game {

class ParticleManager : public Singleton<ParticleManager> {
  public:
    std::vector<ParticlePool> particlePools;

    // Pools exist before the ordinary components' first frames.
    int ExecutionOrder() const override { return -50; }
    void OnStart() override;

    void PlayParticle(ParticleType particleType, glm::vec3 position);
    // As PlayParticle, turned to local Euler angles (degrees) first.
    void PlayParticleWithRotation(ParticleType particleType, glm::vec3 position,
                                  glm::vec3 rotation);

    // The first pool of the type in list order, if any.
    ParticlePool* FindPool(ParticleType particleType);

  private:
    void Play(ParticleType particleType, glm::vec3 position, const glm::vec3* rotation);
};

}  // namespace game
