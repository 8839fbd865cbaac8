// Builds the battle's prepared effects from the designer data: the particle effect templates
// and their pools, the coin and energy pop-ups under the UI canvas, and the looks of the
// damage and heal numbers. The scene recipe calls BuildEffects once per scene load.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "data/GameData.h"
#include "platform/FloatingNumbers.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace game {

class DamageNumbersPopUp;
class EarnedCoinAnim;
class ParticleManager;

class EffectTemplates {
  public:
    struct Effects {
        ParticleManager* particleManager = nullptr;
        DamageNumbersPopUp* damageNumbers = nullptr;
    };

    // The services and every pooled effect: "ParticleManager" with one pool per entry of the
    // tuning's pools, "DamageNumbersPopUp" with its number looks, and the hidden pop-ups under
    // `canvas` (none when it is null).
    static Effects BuildEffects(platform::Scene& scene, const GameData& data,
                                platform::SceneObject* canvas);

    // The effect named `key`: a particle system on the root, with the look of that key
    // (ParticleLook).
    static platform::Template ParticleEffect(const std::string& key);
    static platform::FloatingNumbers::Style DamageNumberStyle();
    static platform::FloatingNumbers::Style HealNumberStyle();
    // One hidden pop-up under `parent`: an icon and an amount that rise together, popping in
    // and fading out.
    static EarnedCoinAnim* BuildEarnedAnim(platform::SceneObject* parent, const std::string& name,
                                           const std::string& iconSprite, glm::vec4 color);
};

}  // namespace game
