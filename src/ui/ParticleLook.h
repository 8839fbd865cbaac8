// The game's own particle effect looks, under the keys designer data names them by (the pools'
// particleGameobject in tuning.json): the colour, size, speed, spread and fall of one burst.
// What plays an effect is its pool's particle type; how it looks is its key's.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include <glm/vec4.hpp>

namespace platform {
class ParticleSystem;
}

namespace game {

struct ParticleLook {
    std::string_view key;
    glm::vec4 startColor{1.0f};
    int emissionCount = 0;
    float startSpeed = 0.0f;
    float startLifetime = 0.0f;
    float startSize = 0.0f;
    float coneAngle = 0.0f;
    float gravityModifier = 0.0f;
    std::uint64_t seed = 1;

    // Sets the look's values on the effect; one emission cycle lasts one particle lifetime.
    void ApplyTo(platform::ParticleSystem& particles) const;

    // Every look, in a fixed order (the data check lists them).
    static std::span<const ParticleLook> All();
    // nullptr for a key no look has.
    static const ParticleLook* Find(std::string_view key);
};

}  // namespace game
