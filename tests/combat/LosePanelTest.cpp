/*
 * Checks what a lost battle pays and records. LoseWith plays one battle to defeat; the defeat
 * shows the panel, which pays gems, counts the try and may arm the deck tutorial. The try count is
 * saved and survives a restart, so consecutive losses in a test build on each other.
 */
#include <gtest/gtest.h>

#include "scene/BattleUiFixture.h"

using namespace game;
using game::testing::BattleUiFixture;

namespace {

class LosePanelTest : public BattleUiFixture {
  protected:
    void SetUp() override {
        BattleUiFixture::SetUp();
        Own("Imp", 3, MonsterType::SKELETON);
    }
    // One lost battle with that many kills; returns the gems it paid.
    float LoseWith(int kills) {
        Load();
        StartBattle();
        // The kills must be set before GameFail, because the reward is worked out as the panel
        // opens.
        waves->enemyDieCountForReward = kills;
        const float before = Gems();
        flow->GameFail();
        EXPECT_TRUE(built.losePanel->activeSelf());
        return Gems() - before;
    }
};

TEST_F(LosePanelTest, ConsolationGrowsWithLevelTriesAndKills) {
    scene.prefs().SetInt(SavedKeys::LevelIndex, 1);
    EXPECT_FALSE(scene.prefs().HasKey(SavedKeys::TutDeck));

    // That is 20 base, 50 for level index 1, nothing for earlier tries and 3 for each of 12 kills:
    // 106.
    EXPECT_FLOAT_EQ(LoseWith(12), 20 + 50 + 0 + 36);
    EXPECT_EQ(built.lose->textGem->text, "106");
    EXPECT_EQ(Prefs().GetInt(SavedKeys::TryCount), 1);
    EXPECT_EQ(Prefs().GetInt(SavedKeys::TutDeck), 1);

    Shell().RestartLevel();
    scene.Step();
    // The one earlier try adds 10; a loss is counted after its own reward is worked out.
    EXPECT_FLOAT_EQ(LoseWith(12), 116);
    EXPECT_EQ(Prefs().GetInt(SavedKeys::TryCount), 2);

    Shell().RestartLevel();
    scene.Step();
    EXPECT_FLOAT_EQ(LoseWith(0), 20 + 50 + 20);
}

TEST_F(LosePanelTest, AnArmedOrFinishedDeckTutorialIsLeftAlone) {
    scene.prefs().SetInt(SavedKeys::TutDeck, 0);
    LoseWith(3);
    // An absent key is set to 1, as in the test above, but an existing 0 is not overwritten.
    EXPECT_EQ(Prefs().GetInt(SavedKeys::TutDeck), 0);
}

TEST_F(LosePanelTest, ShowingThePanelAgainNeitherPaysNorCountsAgain) {
    const float paid = LoseWith(5);
    const float total = Gems();
    built.losePanel->SetActive(false);
    built.losePanel->SetActive(true);
    EXPECT_FLOAT_EQ(Gems(), total);
    EXPECT_FLOAT_EQ(paid, 20 + 15);
    EXPECT_EQ(Prefs().GetInt(SavedKeys::TryCount), 1);
}

}  // namespace
