/*
 * Drives a battle's card row through real taps and checks what each tap deploys, spends and shows.
 * A test first adds owned monsters with Own, then calls Load and StartBattle, and taps cards after
 * that. Game time moves on through StepSeconds or scene.Step, and the tap cooldown depends on it.
 */
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "scene/BattleUiFixture.h"

using namespace game;
using game::testing::BattleUiFixture;

namespace {

using GameplayCardTest = BattleUiFixture;

TEST_F(GameplayCardTest, TapsWithinTheCooldownAreIgnored) {
    Own("Imp", 1, MonsterType::SKELETON);
    Load();
    StartBattle();
    const auto plays = platform::Audio::playCount();

    ASSERT_TRUE(TapCard(0));
    EXPECT_FALSE(Card(0).canBuy());
    StepSeconds(0.1f);
    EXPECT_TRUE(TapCard(0));  // the button still takes the tap; the card ignores it
    EXPECT_EQ(Units(), 1);
    EXPECT_EQ(Row().currentEnergy(), 3);
    EXPECT_EQ(platform::Audio::playCount(), plays + 1);

    // The clock now stands 0.25 s past the first tap and the card can buy again. The second unit
    // takes the energy from 3 to 2, so the ignored tap at 0.1 s cost nothing.
    StepSeconds(0.15f);
    EXPECT_TRUE(Card(0).canBuy());
    ASSERT_TRUE(TapCard(0));
    EXPECT_EQ(Units(), 2);
    EXPECT_EQ(Row().currentEnergy(), 2);
}

TEST_F(GameplayCardTest, DeployedUnitCarriesTheCardValuesAtTheTap) {
    MonsterInfoPtr imp = Own("Imp", 2, MonsterType::SKELETON, 80.0f, 7.0f);
    monsters.back().upgradeCoinValue = {10.0f, 20.0f};  // two levels, 0 and 1
    imp->level = 1;
    Load();
    StartBattle();
    EXPECT_FLOAT_EQ(Card(0).cardMonsterHealth, 160.0f);
    EXPECT_FLOAT_EQ(Card(0).cardMonsterAttackDamage, 14.0f);
    // A skill raised the card after the row was filled.
    Card(0).cardMonsterHealth = 200.0f;

    // The raised 200 must reach the unit while the untouched damage stays 14: the tap reads the
    // card's fields and does not work them out again from the level.
    ASSERT_TRUE(TapCard(0));
    std::vector<UnitBase*> units = scene.FindComponents<UnitBase>();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FLOAT_EQ(units[0]->health, 200.0f);
    EXPECT_FLOAT_EQ(units[0]->attackPower, 14.0f);
    const glm::vec3 at = units[0]->transform().position();
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, -5.5f);
    EXPECT_GE(at.x, -2.45f);
    EXPECT_LE(at.x, 2.45f);
}

TEST_F(GameplayCardTest, FirstCardHintShowsInOneBattleOnly) {
    Own("Imp", 1, MonsterType::SKELETON);
    Load();
    StartBattle();
    EXPECT_TRUE(Card(0).tutArrow->activeSelf());
    EXPECT_TRUE(Prefs().HasKey(SavedKeys::FirstCard));
    ASSERT_TRUE(TapCard(0));
    EXPECT_FALSE(Card(0).tutArrow->activeSelf());

    Shell().RestartLevel();
    scene.Step(2);  // the reload, then the new scene's first frame
    StartBattle();
    EXPECT_FALSE(Card(0).tutArrow->activeSelf());
}

// The monster and its icon are set before the missing colours stop the set-up; the cost of 2 and
// the button come later, so they keep 0 and not interactable.
TEST_F(GameplayCardTest, ACardWithoutTierColoursStopsItsSetUpAfterTheMonster) {
    Own("Wyrm", 2, MonsterType::NAGA, 100.0f, 10.0f, true, TierType::LEGENDARY);
    Load();
    StartBattle();
    EXPECT_EQ(Card(0).monsterInfo->monster->monsterName, "Wyrm");
    EXPECT_EQ(Card(0).itemIconImage->sprite, "icon_Wyrm");
    EXPECT_EQ(Card(0).energyCost(), 0);
    EXPECT_FALSE(Card(0).buyButton->interactable);
}

}  // namespace
