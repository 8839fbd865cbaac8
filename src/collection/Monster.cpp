/*
 * Looks up a record's stats and level-up prices by level, and its tier's successor and label
 * colour. Price, gain and affordability all pass through CanLevelUp, whose limit comes from the
 * length of upgradeCoinValue, so a level outside that range gives an empty result or false instead
 * of a bad index. Stats clamp against their own table, whatever the length of the price table.
 */
#include "collection/Monster.h"

#include <cmath>

#include <algorithm>
#include <stdexcept>

namespace game {

float Monster::GetMonsterStat(StatType statTypeGet, int monsterLevel) const {
    for (const Stat& stat : monsterStats) {
        if (stat.statType != statTypeGet) continue;
        if (stat.amounts.empty()) return 0.0f;
        // A saved level beyond the table (a record shortened after the save) reads as the
        // highest level rather than past the end of the list.
        const int last = static_cast<int>(stat.amounts.size()) - 1;
        // With five amounts, level 9 reads entry 4 and level -1 reads entry 0.
        return stat.amounts[static_cast<size_t>(std::clamp(monsterLevel, 0, last))];
    }
    return 0.0f;
}

TierType Monster::GetNextEnumValue() const {
    // The wrap relies on the tiers being numbered from 0 without gaps, in step with allTierTypes.
    const int next = (static_cast<int>(monsterTier) + 1) % static_cast<int>(allTierTypes.size());
    return static_cast<TierType>(next);
}

glm::vec4 Monster::GetTierColor() const {
    switch (monsterTier) {
        case TierType::COMMON:
            return {1.0f, 1.0f, 1.0f, 1.0f};
        case TierType::UNCOMMON:
            return {0.0f, 1.0f, 0.0f, 1.0f};
        case TierType::RARE:
            return {0.0f, 0.0f, 1.0f, 1.0f};
        case TierType::EPIC:
            return {1.0f, 0.0f, 1.0f, 1.0f};
        case TierType::LEGENDARY:
            return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    }
    throw std::out_of_range("monsterTier: value " + std::to_string(static_cast<int>(monsterTier)) +
                            " is not a TierType");
}

std::string Monster::GetTierColorString() const {
    switch (monsterTier) {
        case TierType::COMMON:
            return "white";
        case TierType::UNCOMMON:
            return "green";
        case TierType::RARE:
            return "blue";
        case TierType::EPIC:
            return "purple";
        case TierType::LEGENDARY:
            return "yellow";
    }
    throw std::out_of_range("monsterTier: value " + std::to_string(static_cast<int>(monsterTier)) +
                            " is not a TierType");
}

int Monster::GetMaxLevel() const {
    // Four prices give a highest level of 3. An empty table gives 0, not -1, which keeps the
    // bounds of ClampLevel's std::clamp in order.
    return std::max(0, static_cast<int>(upgradeCoinValue.size()) - 1);
}

int Monster::ClampLevel(int level) const { return std::clamp(level, 0, GetMaxLevel()); }

bool Monster::CanLevelUp(int level) const { return level >= 0 && level < GetMaxLevel(); }

std::optional<float> Monster::GetLevelUpPrice(int level) const {
    if (!CanLevelUp(level)) return std::nullopt;
    return upgradeCoinValue[static_cast<size_t>(level)];
}

std::optional<float> Monster::GetNextLevelGain(StatType statType, int level) const {
    if (!CanLevelUp(level)) return std::nullopt;
    // Each side is rounded before subtracting, so the gain matches the displayed numbers: 10.4 to
    // 11.6 shows as 10 to 12 and gives 2, where rounding the difference would give 1.
    return std::round(GetMonsterStat(statType, level + 1)) -
           std::round(GetMonsterStat(statType, level));
}

bool Monster::IsUpgradeAvailable(int level, float gems) const {
    const std::optional<float> price = GetLevelUpPrice(level);
    return price && gems >= *price;
}

}  // namespace game
