/*
 * Tests two lookups: whether a monster's next level can be paid for, and which colour set belongs
 * to its tier. The upgrade query takes no gem amount but finds the balance itself, so the fixture
 * sets up an EconomyManager and the tests change the stored value.
 */
#include "collection/MonsterQueries.h"

#include <gtest/gtest.h>

#include "economy/EconomyManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

using namespace game;

namespace {

class MonsterQueriesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* economy = scene.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
        // This name is also the preference key that SetGems() writes, so the two must stay the
        // same.
        economy->gem.currencyName = "gems";
        monster.monsterTier = TierType::RARE;
        // Four prices make level 3 the highest, so the 80 is never charged.
        monster.upgradeCoinValue = {10.0f, 20.0f, 40.0f, 80.0f};
        scene.Step();
    }
    void SetGems(float gems) { scene.prefs().SetFloat("gems", gems); }
    platform::Scene scene;
    Monster monster;
};

TEST_F(MonsterQueriesTest, LevelUpIsAffordableFromTheStoredGemsUpToTheHighestLevel) {
    struct Case {
        float gems;
        int level;
        bool available;
    } cases[] = {{10.0f, 0, true},  {9.999f, 0, false}, {40.0f, 2, true},
                 {39.0f, 2, false}, {1e6f, 3, false},   {1e6f, -1, false}};
    for (const Case& c : cases) {
        SetGems(c.gems);
        EXPECT_EQ(MonsterQueries::IsUpgradeAvailable(monster, c.level), c.available)
            << c.gems << " gems at level " << c.level;
    }
}

TEST_F(MonsterQueriesTest, RecordWithOneOrNoPriceIsNeverUpgradable) {
    SetGems(1e6f);
    for (std::size_t n : {0u, 1u}) {
        // With a single price, level 0 is already the highest, so even a million gems buy nothing.
        monster.upgradeCoinValue.assign(n, 1.0f);
        EXPECT_FALSE(MonsterQueries::IsUpgradeAvailable(monster, 0));
    }
}

TEST_F(MonsterQueriesTest, TierSettingsAreTheFirstSetOfTheTierOrNothing) {
    TierColors colors;
    colors.tierSettingsList.resize(3);
    colors.tierSettingsList[0].tierType = TierType::COMMON;
    colors.tierSettingsList[1].tierType = TierType::RARE;
    colors.tierSettingsList[2].tierType = TierType::RARE;
    // Two sets claim RARE, and the earlier one wins.
    EXPECT_EQ(MonsterQueries::GetTierSettings(&colors, monster), &colors.tierSettingsList[1]);
    monster.monsterTier = TierType::EPIC;
    EXPECT_EQ(MonsterQueries::GetTierSettings(&colors, monster), nullptr);
    EXPECT_EQ(MonsterQueries::GetTierSettings(nullptr, monster), nullptr);
}

}  // namespace
