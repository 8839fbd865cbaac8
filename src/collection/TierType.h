// Rarity tiers of monster records, lowest first. Merging climbs one tier at a time, and the
// enumerator names are shown to the player as written ("COMMON", "RARE").
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class TierType : int { COMMON = 0, UNCOMMON = 1, RARE = 2, EPIC = 3, LEGENDARY = 4 };

inline constexpr std::array<TierType, 5> allTierTypes{
    TierType::COMMON, TierType::UNCOMMON, TierType::RARE, TierType::EPIC, TierType::LEGENDARY};

// The enumerator as written; throws std::out_of_range for undeclared values.
const char* ToString(TierType tierType);
std::optional<TierType> ParseTierType(std::string_view name);

}  // namespace game
