/*
 * Converts particle types to their names and back; parsing compares against ToString, so the two
 * directions cannot disagree.
 */
#include "ui/ParticleType.h"

#include <stdexcept>
#include <string>

namespace game {

const char* ToString(ParticleType particleType) {
    switch (particleType) {
        case ParticleType::COIN:
            return "COIN";
        case ParticleType::SPAWNENEMY:
            return "SPAWNENEMY";
        case ParticleType::MAGIC:
            return "MAGIC";
    }
    // Reached only by a value cast from outside the enum, such as 3.
    throw std::out_of_range("particleType: value " +
                            std::to_string(static_cast<int>(particleType)) +
                            " is not a ParticleType");
}

std::optional<ParticleType> ParseParticleType(std::string_view name) {
    // The match is exact and case-sensitive: "coin" gives nullopt.
    for (ParticleType type : allParticleTypes) {
        if (name == ToString(type)) return type;
    }
    return std::nullopt;
}

}  // namespace game
