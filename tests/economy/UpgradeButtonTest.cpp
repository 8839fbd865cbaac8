/*
 * Buys upgrades by tapping their buttons on the shared home screen, then compares the gems, the
 * stored level, the labels and the grey look. The store counts levels bought from 0 while the
 * label shows one more, and a price is the start cost plus the increase times the stored level. A
 * screen must be launched with its gems before its controls can be tapped.
 */
#include "economy/UpgradeButton.h"

#include <gtest/gtest.h>

#include "economy/HomeScreen.h"

using namespace game;
using game::testing::HomeScreen;

namespace {

class UpgradeButtonTest : public ::testing::Test {
  protected:
    HomeScreen home;
};

TEST_F(UpgradeButtonTest, EachLevelCostsTheStartPlusTheIncreasePerLevelBought) {
    home.Launch(1000);
    EXPECT_EQ(home.TextOf("Upgrade_energyLevel"), "Lv.1");
    EXPECT_EQ(home.TextOf("Upgrade_energyCost"), "100");
    home.Tap("Upgrade_energy");
    EXPECT_EQ(home.gems().Currency(), 900.0f);
    EXPECT_EQ(home.prefs.GetInt("energy"), 1);
    EXPECT_EQ(home.TextOf("Upgrade_energyLevel"), "Lv.2");
    EXPECT_EQ(home.TextOf("Upgrade_energyCost"), "150");
    home.Tap("Upgrade_energy");
    // The second level costs 100 + 50 * 1 = 150, so 900 falls to 750; the third would cost 100 +
    // 50 * 2 = 200.
    EXPECT_EQ(home.gems().Currency(), 750.0f);
    EXPECT_EQ(home.TextOf("Upgrade_energyCost"), "200");
    // The others are untouched.
    EXPECT_EQ(home.prefs.GetInt("startGold"), 0);
    EXPECT_EQ(home.TextOf("Upgrade_startGoldCost"), "80");
}

TEST_F(UpgradeButtonTest, BuyingNeedsTheGemsAndTheLookFollowsThem) {
    struct Case {
        float gems;
        int level;
        float left;
    };
    for (const Case& c : {Case{100, 1, 0}, Case{99.5f, 0, 99.5f}}) {
        // Creating and destroying a HomeScreen resets the shared services, so the fixture's own
        // screen is launched only after this loop.
        HomeScreen fresh;
        fresh.Launch(c.gems);
        EXPECT_EQ(fresh.Greyed("Upgrade_energy"), c.level == 0) << c.gems;
        fresh.Tap("Upgrade_energy");
        EXPECT_EQ(fresh.prefs.GetInt("energy"), c.level) << c.gems;
        EXPECT_EQ(fresh.gems().Currency(), c.left) << c.gems;
    }
    home.Launch(99);
    EXPECT_TRUE(home.Greyed("Upgrade_energy"));
    home.gems().ChangeCurrency(100);
    EXPECT_FALSE(home.Greyed("Upgrade_energy"));
    // The grey button still takes the click; it just buys nothing.
    home.gems().ChangeCurrency(10);
    EXPECT_TRUE(home.Named("Upgrade_energy")->GetComponent<platform::Button>()->IsInteractable());
}

TEST_F(UpgradeButtonTest, LevelsLastThroughRestartsAndResetOnTheNextLevel) {
    home.Launch(1000);
    home.Tap("Upgrade_income");
    home.Tap("Upgrade_income");
    GameManager::Instance()->RestartLevel();
    home.scene->Step(2);
    EXPECT_EQ(home.prefs.GetInt("income"), 2);
    EXPECT_EQ(home.TextOf("Upgrade_incomeLevel"), "Lv.3");
    // Two levels are bought, so the next costs 120 + 60 * 2 = 240.
    EXPECT_EQ(home.TextOf("Upgrade_incomeCost"), "240");

    GameManager::Instance()->NextLevel();
    home.scene->Step(2);
    // With -1 as the default, a deleted key would fail here: the levels must be stored as 0.
    for (const char* key : {"energy", "startGold", "income", "movement"})
        EXPECT_EQ(home.prefs.GetInt(key, -1), 0) << key;
    EXPECT_EQ(home.TextOf("Upgrade_incomeLevel"), "Lv.1");
    EXPECT_EQ(home.TextOf("Upgrade_incomeCost"), "120");
}

TEST_F(UpgradeButtonTest, ShowingThePanelAgainStillBuysOneLevelPerClick) {
    home.Launch(1000);
    for (int i = 0; i < 3; ++i) {
        home.screen.upgradesPanel->SetActive(false);
        home.screen.upgradesPanel->SetActive(true);
    }
    home.Tap("Upgrade_startGold");
    EXPECT_EQ(home.prefs.GetInt("startGold"), 1);
    // If each showing added another click handler, one tap would buy several levels; a single
    // purchase takes 80 from 1000 and leaves 920.
    EXPECT_EQ(home.gems().Currency(), 920.0f);
}

}  // namespace
