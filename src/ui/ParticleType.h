// The pooled battle effects: coins on a kill, the burst where an enemy appears, and the
// magic of a monster reaching the energy wall.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class ParticleType : int { COIN = 0, SPAWNENEMY = 1, MAGIC = 2 };

inline constexpr std::array<ParticleType, 3> allParticleTypes{
    ParticleType::COIN, ParticleType::SPAWNENEMY, ParticleType::MAGIC};

// The enumerator as written; throws std::out_of_range for undeclared values.
const char* ToString(ParticleType particleType);
std::optional<ParticleType> ParseParticleType(std::string_view name);

}  // namespace game
