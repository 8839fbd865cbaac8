#include "economy/UpgradeManager.h"

#include <gtest/gtest.h>

#include "economy/HomeScreen.h"

using namespace game;
using game::testing::HomeScreen;

namespace {

class UpgradeManagerTest : public ::testing::Test {
  protected:
    HomeScreen home;
};

TEST_F(UpgradeManagerTest, HoldsTheEffectSizesAndIsTheOneTheEconomyFinds) {
    home.Launch();
    UpgradeManager* upgrades = home.screen.upgradeManager;
    EXPECT_EQ(UpgradeManager::Instance(), upgrades);
    EXPECT_EQ(EconomyManager::Instance()->upgradeManager.Get(), upgrades);
    EXPECT_FLOAT_EQ(upgrades->energyUpgradePerIncreaseValue, 0.1f);
    EXPECT_EQ(upgrades->startingCoinUpgradeStartingValue, 150.0f);
    EXPECT_EQ(upgrades->startingCoinUpgradePerIncreaseValue, 50.0f);
    EXPECT_EQ(upgrades->incomeUpgradePerIncreaseValue, 1.0f);
    EXPECT_EQ(upgrades->upgradeButtons.size(), 4u);
}

TEST_F(UpgradeManagerTest, TheUpgradeMarkShowsWhileAnySingleUpgradeIsAffordable) {
    home.Launch(500);
    // The first look comes half a second after the start.
    EXPECT_FALSE(home.Shown("UpgradeExclamation"));
    home.scene->Step(31);
    EXPECT_TRUE(home.Shown("UpgradeExclamation"));
    home.gems().ChangeCurrency(29);
    EXPECT_FALSE(home.Shown("UpgradeExclamation"));
    home.gems().ChangeCurrency(30);  // only "movement" is affordable
    EXPECT_TRUE(home.Shown("UpgradeExclamation"));
}

TEST_F(UpgradeManagerTest, TheMonsterMarkFollowsTheGemsAndTheLevels) {
    home.Launch(9);
    home.scene->Step(31);
    // Both starters in the deck: no monster waits for a free slot, so only a level-up
    // brings the mark up.
    home.screen.playerDeck->Equip(home.screen.inventory->monsterInfos[1]);
    EXPECT_FALSE(home.Shown("MonsterExclamation"));
    home.gems().ChangeCurrency(10);  // the cheaper starter can rise
    EXPECT_TRUE(home.Shown("MonsterExclamation"));
    // At their last levels nothing can rise, whatever the gems; the mark waits for a gem change.
    home.screen.inventory->monsterInfos[0]->level = 2;
    home.screen.inventory->monsterInfos[1]->level = 1;
    EXPECT_TRUE(home.Shown("MonsterExclamation"));
    home.gems().ChangeCurrency(1000);
    EXPECT_FALSE(home.Shown("MonsterExclamation"));
}

}  // namespace
