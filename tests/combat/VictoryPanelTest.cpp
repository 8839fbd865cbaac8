/*
 * Plays a battle to its win and checks what the victory panel pays in gems and how its figures
 * count. WinWith prepares the save and the coins before the win, then steps to the frame the panel
 * opens; the tests read balances and labels from there. The gems are already paid in full at that
 * point, while the coin and gem labels need further frames to catch up.
 */
#include <gtest/gtest.h>

#include "scene/BattleUiFixture.h"

using namespace game;
using game::testing::BattleUiFixture;

namespace {

class VictoryPanelTest : public BattleUiFixture {
  protected:
    // A battle at that level, won with that many coins; stops on the frame the panel opens.
    void WinWith(int levelIndex, float coins) {
        Own("Imp", 3, MonsterType::SKELETON);
        scene.prefs().SetInt(SavedKeys::LevelIndex, levelIndex);
        Load();
        StartBattle();
        economy->money.SetCurrency(coins);
        gemsBefore = Gems();
        flow->GameSuccess();
        for (int i = 0; i < 120 && !built.victoryPanel->activeSelf(); ++i) scene.Step();
        // A failed ASSERT here leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(built.victoryPanel->activeSelf());
    }
    VictoryPanel& Panel() { return *built.victory; }
    float gemsBefore = 0.0f;
};

TEST_F(VictoryPanelTest, CreditsTheUnroundedConversionPlusTheLevelBonusAndCountsAtThreePerGem) {
    WinWith(2, 100.0f);
    EXPECT_NEAR(Gems() - gemsBefore, 100.0f / 3.0f + 250.0f, 1e-3);
    EXPECT_EQ(Panel().bonusGemText->text, "250");
    EXPECT_EQ(Panel().baseGemGained, 250);
    EXPECT_FLOAT_EQ(Coins(), 100.0f);  // the panel never touches the coins

    // 100 coins fall by 3 a frame: 1 is left after 33 frames, 0 after 34. That last lone coin adds
    // no gem, so the gem label ends at 33.
    std::vector<std::string> coinFigures;
    for (int i = 0; i < 36; ++i) {
        scene.Step();
        coinFigures.push_back(Panel().textCoin->text);
    }
    EXPECT_EQ(coinFigures.front(), "97");
    EXPECT_EQ(coinFigures[1], "94");
    EXPECT_EQ(coinFigures[32], "1");
    EXPECT_EQ(coinFigures[33], "0");
    EXPECT_EQ(coinFigures[35], "0");
    EXPECT_EQ(Panel().textGem->text, "33");
}

TEST_F(VictoryPanelTest, BonusOnTheFirstLevelIsTheBaseAndFewCoinsCountStraightToZero) {
    WinWith(0, 2.9f);
    EXPECT_EQ(Panel().bonusGemText->text, "50");
    // Only whole coins convert: 2.9 counts as 2.
    EXPECT_NEAR(Gems() - gemsBefore, 2.0f / 3.0f + 50.0f, 1e-4);
    Panel().textGem->text = "template";
    scene.Step();
    EXPECT_EQ(Panel().textCoin->text, "0");
    EXPECT_EQ(Panel().textGem->text, "template");
}

TEST_F(VictoryPanelTest, ShowingThePanelAgainPaysNothingMore) {
    WinWith(1, 30.0f);
    const float paid = Gems();
    built.victoryPanel->SetActive(false);
    built.victoryPanel->SetActive(true);
    scene.Step();
    EXPECT_FLOAT_EQ(Gems(), paid);
    EXPECT_EQ(Panel().bonusGemText->text, "150");
}

}  // namespace
