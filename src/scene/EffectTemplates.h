// Builds the battle's prepared effects from the designer data: the particle effect templates
// and their pools, the coin and energy pop-ups under the UI canvas, and the looks of the
// damage and heal numbers. The scene recipe calls BuildEffects once per scene load. Also the
// templates of what a battle creates as it goes: the lightning strike and the burning and
// poison visuals on enemies.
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
    // The coins a castle hit costs, "−N" in the coin colour, rising from the coin pile.
    static platform::FloatingNumbers::Style CoinLossNumberStyle();
    // A strike that hits what is alive within `explosionRange` on the layers of the mask
    // `explosionLayer`: a bolt from the sky, a ring on the ground as wide as the blast, and a
    // burst of sparks.
    static platform::Template LightningStrikeTemplate(float explosionRange, int explosionLayer);
    // What an enemy of that radius and height shows while it burns: flickering flames around
    // its body, rising embers and a fire badge over its head. `mountedAt` is the local height
    // the effect puts the visual at; the pieces are placed from there.
    static platform::Template BurningVisual(float radius, float height, float mountedAt);
    // While it is poisoned: bobbing venom bubbles, rising green bubbles and a poison badge,
    // beside the fire badge when both show.
    static platform::Template PoisonVisual(float radius, float height, float mountedAt);

    // One hidden pop-up under `parent`: an icon and an amount that rise together, popping in
    // and fading out.
    static EarnedCoinAnim* BuildEarnedAnim(platform::SceneObject* parent, const std::string& name,
                                           const std::string& iconSprite, glm::vec4 color);
};

}  // namespace game
