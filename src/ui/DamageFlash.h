// The hit flash of a character: every hit turns the emission of the character's own material
// to the flash colour for a moment on game time and plays the hit particles. Each hit runs its
// own flash, and each flash puts back the colour saved on the first frame when it ends.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/SkinnedMesh.h"

namespace game {

class DamageFlash : public platform::Component {
  public:
    static constexpr const char* kEmissionColor = "_EmissionColor";
    static constexpr const char* kEmissionKeyword = "_EMISSION";

    platform::Ref<platform::SkinnedMesh> characterRenderer;
    glm::vec4 flashColor{1.0f, 1.0f, 1.0f, 1.0f};
    float flashDuration = 0.1f;
    platform::Ref<platform::ParticleSystem> particle;

    void OnStart() override;
    void TakeDamage();

    const std::shared_ptr<platform::Material>& GetEmissionMat() const { return emissionMat; }
    glm::vec4 GetOriginalEmissionColor() const { return originalEmissionColor; }

  private:
    platform::Routine FlashEffect();

    glm::vec4 originalEmissionColor{0.0f};
    std::shared_ptr<platform::Material> emissionMat;
};

}  // namespace game
