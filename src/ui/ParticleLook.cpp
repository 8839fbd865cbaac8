#include "ui/ParticleLook.h"

#include <array>

#include "platform/ParticleSystem.h"

namespace game {

namespace {

// Coins spray up and fall; the enemy's arrival is a slow purple cloud; the magic of a monster
// at the energy wall is a blue wisp that rises.
constexpr std::array<ParticleLook, 3> looks{{
    {"fx_coin", {1.0f, 0.80f, 0.20f, 1.0f}, 14, 4.0f, 0.7f, 0.18f, 40.0f, 1.0f, 11},
    {"fx_spawn_enemy", {0.60f, 0.25f, 0.90f, 1.0f}, 20, 2.0f, 1.0f, 0.3f, 80.0f, -0.1f, 23},
    {"fx_magic", {0.35f, 0.80f, 1.0f, 1.0f}, 16, 2.5f, 0.8f, 0.22f, 30.0f, -0.3f, 37},
}};

}  // namespace

void ParticleLook::ApplyTo(platform::ParticleSystem& p) const {
    p.startColor = startColor;
    p.emissionCount = emissionCount;
    p.startSpeed = startSpeed;
    p.startLifetime = startLifetime;
    p.startSize = startSize;
    p.coneAngle = coneAngle;
    p.gravityModifier = gravityModifier;
    p.seed = seed;
    p.duration = startLifetime;
}

std::span<const ParticleLook> ParticleLook::All() { return looks; }

const ParticleLook* ParticleLook::Find(std::string_view key) {
    for (const ParticleLook& look : looks) {
        if (look.key == key) return &look;
    }
    return nullptr;
}

}  // namespace game
