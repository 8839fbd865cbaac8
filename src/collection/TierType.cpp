/*
 * Converts tiers to their names and back. Parsing compares against ToString's own output, so both
 * directions share one set of spellings.
 */
#include "collection/TierType.h"

#include <stdexcept>
#include <string>

namespace game {

const char* ToString(TierType tierType) {
    switch (tierType) {
        case TierType::COMMON:
            return "COMMON";
        case TierType::UNCOMMON:
            return "UNCOMMON";
        case TierType::RARE:
            return "RARE";
        case TierType::EPIC:
            return "EPIC";
        case TierType::LEGENDARY:
            return "LEGENDARY";
    }
    throw std::out_of_range("tierType: value " + std::to_string(static_cast<int>(tierType)) +
                            " is not a TierType");
}

std::optional<TierType> ParseTierType(std::string_view name) {
    for (TierType tier : allTierTypes) {
        // The match is exact and case-sensitive: "RARE" gives RARE, while "rare" or an empty name
        // ends in nullopt.
        if (name == ToString(tier)) return tier;
    }
    return std::nullopt;
}

}  // namespace game
