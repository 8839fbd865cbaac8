/*
 * Checks how the battle row is filled from the deck and how its energy is granted, spent and
 * regenerated. Monsters and tuning are set before the load, and saved upgrades at the latest
 * before StartBattle, because the first frame of the battle turns them into cards, coins and
 * energy. From then on a tap, passing time or a refund changes the energy, and the buttons and the
 * energy text follow it.
 */
#include <gtest/gtest.h>

#include "scene/BattleUiFixture.h"

using namespace game;
using game::testing::BattleUiFixture;

namespace {

using GameplayDeckControllerTest = BattleUiFixture;

TEST_F(GameplayDeckControllerTest, RowIsSortedByCostKeepingDeckOrderAndLocksTheRest) {
    Own("Ogre", 5, MonsterType::DEMONKING);
    Own("Imp", 3, MonsterType::SKELETON);
    Own("Naga", 3, MonsterType::NAGA);
    Load();
    StartBattle();

    ASSERT_TRUE(Row().started());
    // Imp and Naga both cost 3 and keep the order they were added in; Ogre, added first, goes last
    // because it costs 5.
    EXPECT_EQ(Card(0).monsterInfo->monster->monsterName, "Imp");
    EXPECT_EQ(Card(1).monsterInfo->monster->monsterName, "Naga");
    EXPECT_EQ(Card(2).monsterInfo->monster->monsterName, "Ogre");
    EXPECT_EQ(Row().inDeckMonsterTypes,
              (std::vector<MonsterType>{MonsterType::SKELETON, MonsterType::NAGA,
                                        MonsterType::DEMONKING}));
    // Three monsters leave the fourth slot empty: it shows the lock, hides its energy cost and
    // cannot be tapped.
    EXPECT_TRUE(Card(3).locked());
    EXPECT_TRUE(Card(3).lockImage->activeSelf());
    EXPECT_FALSE(Card(3).energyParent->activeSelf());
    EXPECT_FALSE(Card(3).buyButton->interactable);
    EXPECT_FALSE(Card(0).locked());
    EXPECT_EQ(Card(0).energyText->text, "3");
    EXPECT_EQ(Card(2).energyCost(), 5);
}

TEST_F(GameplayDeckControllerTest, ADeckLongerThanTheRowFillsTheRowOnly) {
    for (int i = 0; i < 4; ++i) Own("M" + std::to_string(i), 5 - i, MonsterType::FISHMAN);
    MonsterInfoPtr extra = Own("Cheapest", 1, MonsterType::GENERAL, 100, 10, false);
    Load();
    deck->equippedMonsterInfos.push_back(extra);  // past the four slots
    StartBattle();
    // The costs are 5, 4, 3 and 2 for M0 to M3 and 1 for the extra. Sorting comes before the cut
    // to four, so the row is Cheapest, M3, M2, M1, and the dearest, M0, drops out rather than the
    // last one added.
    EXPECT_EQ(Card(0).monsterInfo->monster->monsterName, "Cheapest");
    EXPECT_EQ(Card(3).monsterInfo->monster->monsterName, "M1");
    EXPECT_EQ(Row().inDeckMonsterTypes.size(), 4u);
}

TEST_F(GameplayDeckControllerTest, FirstFrameGrantsCoinsEnergyAndTheRegenerationUpgrade) {
    Own("Imp", 3, MonsterType::SKELETON);
    Load();
    Prefs().SetInt(SavedKeys::StartGold, 2);
    Prefs().SetInt(SavedKeys::Energy, 3);
    StartBattle();

    // The base is 150 coins plus 50 for each saved level of the gold upgrade: 250 at level 2.
    EXPECT_FLOAT_EQ(Coins(), 150.0f + 2 * 50.0f);
    EXPECT_EQ(Row().currentEnergy(), 4);
    EXPECT_EQ(Row().energyText->text, "4/10");
    // The energy upgrade speeds up regeneration by 0.1 a level, giving 0.8 at level 3; the
    // starting energy stays at 4.
    EXPECT_FLOAT_EQ(Row().energyRegenSpeedMultiplier, 0.5f + 3 * 0.1f);
}

TEST_F(GameplayDeckControllerTest, AffordabilityFollowsTheEnergyAndEqualCostIsAffordable) {
    Own("Imp", 3, MonsterType::SKELETON);
    Own("Ogre", 4, MonsterType::DEMONKING);
    Own("Mage", 5, MonsterType::EVILMAGE);
    Load();
    StartBattle();  // 4 energy

    struct Case {
        int card;
        bool affordable;
    };
    // Costs 3, 4 and 5 against 4 energy cover below, equal and above.
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        EXPECT_EQ(Card(c.card).buyButton->interactable, c.affordable) << "card " << c.card;
        EXPECT_EQ(LooksNormal(Card(c.card)), c.affordable) << "card " << c.card;
    }
    // Spending 3 leaves 1: every card greys out at once.
    ASSERT_TRUE(TapCard(0));
    EXPECT_EQ(Row().currentEnergy(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Card(i).buyButton->interactable) << i;
    EXPECT_FALSE(LooksNormal(Card(0)));
}

TEST_F(GameplayDeckControllerTest, EnergyRegeneratesUpToTheMaximumAndStopsAfterADefeat) {
    data.tuning.energy.startingEnergy = 9;
    Own("Imp", 9, MonsterType::SKELETON);
    Load();
    StartBattle();

    // 0.5 a second: one unit takes 2 s and the slider rises on the way.
    StepSeconds(1.0f);
    EXPECT_EQ(Row().currentEnergy(), 9);
    EXPECT_NEAR(Row().energySlider->value(), 0.5f, 0.02f);
    // 2.05 s in all yields 1.025 units, a little over the whole unit, so the check does not hang
    // on the exact frame.
    StepSeconds(1.05f);
    EXPECT_EQ(Row().currentEnergy(), 10);
    EXPECT_EQ(Row().energyText->text, "10/10");

    // At the maximum nothing moves.
    const float kept = Row().energyTime();
    StepSeconds(3.0f);
    EXPECT_EQ(Row().currentEnergy(), 10);
    // The progress towards the next unit must stand still too, or time spent at the maximum would
    // be banked and paid out after the next purchase.
    EXPECT_FLOAT_EQ(Row().energyTime(), kept);

    // Spending resumes it; a defeat stops it for good.
    ASSERT_TRUE(TapCard(0));
    // The card costs 9, so 10 drops to 1, well below the maximum, and regeneration has room to
    // run.
    EXPECT_EQ(Row().currentEnergy(), 1);
    flow->GameFail();
    // Without the defeat these 4 s would bring two more units.
    StepSeconds(4.0f);
    EXPECT_EQ(Row().currentEnergy(), 1);
    EXPECT_FALSE(Row().regenerating());
}

TEST_F(GameplayDeckControllerTest, EnergyWallRefundPassesTheMaximumWithoutAPulse) {
    data.tuning.energy.startingEnergy = 10;
    Own("Imp", 3, MonsterType::SKELETON);
    Load();
    StartBattle();
    // Tweens left from the battle's start are finished first, so the count below can show whether
    // the refund itself started one.
    scene.System<platform::TweenManager>().KillAll(true);

    flow->GainEnergy();
    // The refund adds its unit without the cap that stops regeneration at 10.
    EXPECT_EQ(Row().currentEnergy(), 11);
    EXPECT_EQ(Row().energyText->text, "11/10");
    EXPECT_EQ(scene.System<platform::TweenManager>().ActiveCount(), 0);
}

}  // namespace
