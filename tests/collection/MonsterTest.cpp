/*
 * Tests a monster definition on its own, with no scene or services: stats by level, the order of
 * tiers, tier colours and level-up prices. The price rules build on each other: the number of
 * prices sets the highest level, a price exists only below that level, and an upgrade is available
 * when its price exists and the gems cover it.
 */
#include "collection/Monster.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

// The stat tables have four levels however many prices are given, so the level limits tested here
// come from the prices alone.
Monster WithPrices(std::vector<float> prices) {
    Monster monster;
    monster.upgradeCoinValue = std::move(prices);
    monster.monsterStats = {{StatType::HEALTH, {100, 110, 120, 130}},
                            {StatType::DAMAGE, {10, 11, 12, 13}}};
    return monster;
}

TEST(MonsterTest, StatAtLevelReadsTheFirstEntryOfThatType) {
    Monster monster;
    monster.monsterStats = {
        {StatType::HEALTH, {100, 110}}, {StatType::DAMAGE, {10, 20}}, {StatType::DAMAGE, {99, 99}}};
    EXPECT_EQ(monster.GetMonsterStat(StatType::DAMAGE, 0), 10.0f);
    EXPECT_EQ(monster.GetMonsterStat(StatType::DAMAGE, 1), 20.0f);
    EXPECT_EQ(monster.GetMonsterStat(StatType::HEALTH, 1), 110.0f);
}

// The level is clamped to the table: 7 reads the last of three values and -1 the first. A stat
// with no table at all gives 0.
TEST(MonsterTest, StatNeverReadsPastItsTable) {
    Monster monster;
    monster.monsterStats = {{StatType::HEALTH, {100, 110, 120}}};
    EXPECT_EQ(monster.GetMonsterStat(StatType::HEALTH, 7), 120.0f);
    EXPECT_EQ(monster.GetMonsterStat(StatType::HEALTH, -1), 100.0f);
    EXPECT_EQ(monster.GetMonsterStat(StatType::DAMAGE, 0), 0.0f);
}

// LEGENDARY leads back to COMMON, so a caller that must not go round has to check for the top tier
// first.
TEST(MonsterTest, NextTierFollowsDeclarationOrderAndWraps) {
    const std::pair<TierType, TierType> cases[] = {{TierType::COMMON, TierType::UNCOMMON},
                                                   {TierType::UNCOMMON, TierType::RARE},
                                                   {TierType::RARE, TierType::EPIC},
                                                   {TierType::EPIC, TierType::LEGENDARY},
                                                   {TierType::LEGENDARY, TierType::COMMON}};
    for (const auto& [tier, next] : cases) {
        Monster monster;
        monster.monsterTier = tier;
        EXPECT_EQ(monster.GetNextEnumValue(), next) << ToString(tier);
    }
}

TEST(MonsterTest, TierColourAndItsName) {
    struct Case {
        TierType tier;
        glm::vec4 color;
        const char* name;
    };
    // Colours are compared exactly, so yellow is written as the same divisions by 255 rather than
    // as rounded decimals.
    const Case cases[] = {{TierType::COMMON, {1, 1, 1, 1}, "white"},
                          {TierType::UNCOMMON, {0, 1, 0, 1}, "green"},
                          {TierType::RARE, {0, 0, 1, 1}, "blue"},
                          {TierType::EPIC, {1, 0, 1, 1}, "purple"},
                          {TierType::LEGENDARY, {1, 235.0f / 255, 4.0f / 255, 1}, "yellow"}};
    for (const Case& c : cases) {
        Monster monster;
        monster.monsterTier = c.tier;
        EXPECT_EQ(monster.GetTierColor(), c.color) << c.name;
        EXPECT_EQ(monster.GetTierColorString(), c.name);
    }
    Monster broken;
    // A value outside the enum throws instead of falling back to some colour.
    broken.monsterTier = static_cast<TierType>(9);
    EXPECT_THROW(broken.GetTierColor(), std::out_of_range);
    EXPECT_THROW(broken.GetTierColorString(), std::out_of_range);
}

TEST(MonsterTest, LastPriceIsNeverCharged) {
    // The 40 sits at index 3, which is the highest level, so asking for it gives no value rather
    // than a price of 0, and no amount of gems helps.
    const Monster monster = WithPrices({10, 20, 30, 40});
    EXPECT_EQ(monster.GetMaxLevel(), 3);
    EXPECT_EQ(monster.GetLevelUpPrice(0), 10.0f);
    EXPECT_EQ(monster.GetLevelUpPrice(2), 30.0f);
    EXPECT_EQ(monster.GetLevelUpPrice(3), std::nullopt);
    EXPECT_EQ(monster.GetLevelUpPrice(-1), std::nullopt);
    EXPECT_FALSE(monster.IsUpgradeAvailable(3, 1e9f));
}

TEST(MonsterTest, UpgradeAvailableWhenGemsCoverThePrice) {
    const Monster monster = WithPrices({10, 20, 30, 40});
    EXPECT_TRUE(monster.IsUpgradeAvailable(1, 20.0f));
    EXPECT_FALSE(monster.IsUpgradeAvailable(1, 19.0f));
    EXPECT_TRUE(monster.IsUpgradeAvailable(2, 30.0f));
}

TEST(MonsterTest, OneOrNoPriceIsNeverUpgradable) {
    // An empty list must give a highest level of 0, not -1. A single price gives 0 as well, so
    // that 10 is never charged.
    for (const std::vector<float>& prices : {std::vector<float>{}, std::vector<float>{10}}) {
        const Monster monster = WithPrices(prices);
        EXPECT_EQ(monster.GetMaxLevel(), 0);
        EXPECT_FALSE(monster.CanLevelUp(0));
        EXPECT_FALSE(monster.IsUpgradeAvailable(0, 1e9f));
    }
}

}  // namespace
}  // namespace game
