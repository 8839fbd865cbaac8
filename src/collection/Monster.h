// Designer record of one monster kind at one tier: what its battle card costs and deploys,
// its stats and level-up prices per level, and the tuning of the unit it puts on the field.
// Records are loaded once and shared read-only; owned monsters point at them.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/MonsterType.h"
#include "collection/Stat.h"
#include "collection/TierType.h"
#include "data/AnimationTimings.h"

namespace game {

class IAttackAbility;

class Monster {
  public:
    std::string monsterPrefab;  // key of the unit template built when the card is played
    std::string monsterName;    // display name and identity of the line across tiers
    int monsterID = 0;          // unique; the saved collection and deck refer to it
    TierType monsterTier = TierType::COMMON;
    std::string monsterIcon;         // sprite key of the card picture
    std::vector<Stat> monsterStats;  // one entry per StatType
    // Entry i is the gem price of raising level i to i + 1; the last entry is never charged.
    std::vector<float> upgradeCoinValue;
    bool ranged = false;
    std::string monsterDescription;
    float attackRange = 0.0f;  // metres
    int energyCost = 0;
    std::string monsterAbilityDescription;
    std::string monsterAbilitySprite;  // sprite key
    MonsterType monsterType = MonsterType::SKELETON;

    // Unit tuning read by the battlefield templates.
    float speed = 0.0f;            // walking speed, metres per second
    float fireRate = 0.0f;         // seconds the attack timer must reach between attacks
    float projectileSpeed = 0.0f;  // metres per second; ranged units only
    bool projectileToxic = false;  // ranged only: hits poison enemies
    bool projectileFire = false;   // ranged only: hits set enemies burning
    float radius = 0.0f;           // body radius, metres (collider and navigation agent)
    float height = 0.0f;           // body height, metres
    glm::vec4 color{1.0f};         // body colour, RGBA 0..1
    AnimationTimings animation;
    // Run after every attack a unit of this record delivers, in this order. Shared records:
    // every record listing one, of any line, advances the same counter.
    std::vector<std::shared_ptr<IAttackAbility>> attackAbilities;

    // The first stat of that type, at the level clamped into its table; 0 when the record
    // has no such stat. Loaded data never hits either fallback: the loader rejects it.
    float GetMonsterStat(StatType statTypeGet, int monsterLevel) const;
    // The tier after this record's, wrapping LEGENDARY around to COMMON.
    TierType GetNextEnumValue() const;
    // Fixed colour of the tier label (alpha 1); undeclared tiers throw std::out_of_range.
    glm::vec4 GetTierColor() const;
    std::string GetTierColorString() const;

    // Highest level index a monster of this record can reach.
    int GetMaxLevel() const;
    // `level` brought into the table, 0 to GetMaxLevel(): what a stored level outside it reads
    // as wherever a stat, a price or a label looks it up.
    int ClampLevel(int level) const;
    bool CanLevelUp(int level) const;
    // Gem price of raising `level` by one; empty when that level cannot be raised.
    std::optional<float> GetLevelUpPrice(int level) const;
    // Whether `gems` pay for the next level now; an amount equal to the price is enough.
    bool IsUpgradeAvailable(int level, float gems) const;
    // What the next level adds to the stat, as the whole numbers shown before and after it;
    // empty when that level cannot be raised.
    std::optional<float> GetNextLevelGain(StatType statType, int level) const;
};

}  // namespace game
