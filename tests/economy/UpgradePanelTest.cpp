/*
 * Checks that launching the home screen stores a zero level for the upgrade keys missing from the
 * store, while a level already there, income at 3, survives.
 */
#include "economy/UpgradePanel.h"

#include <gtest/gtest.h>

#include "economy/HomeScreen.h"

using namespace game;

namespace {

TEST(UpgradePanelTest, CreatesTheMissingUpgradeLevelsAtZeroAndKeepsTheOthers) {
    game::testing::HomeScreen home;
    home.prefs.SetInt("income", 3);
    EXPECT_FALSE(home.prefs.HasKey("energy"));
    home.Launch();
    EXPECT_EQ(home.prefs.GetInt("energy", -1), 0);
    EXPECT_EQ(home.prefs.GetInt("startGold", -1), 0);
    EXPECT_EQ(home.prefs.GetInt("income", -1), 3);
    EXPECT_EQ(home.prefs.GetInt("movement", -1), 0);
}

}  // namespace
