#include "combat/MonsterStatManager.h"

#include <gtest/gtest.h>

#include "scene/BattleUiFixture.h"

using namespace game;
using game::testing::BattleUiFixture;

namespace {

using MonsterStatManagerTest = BattleUiFixture;

// Raises land on the first card of the type only, compound, skip locked cards (which keep the
// default type) and reach every unit deployed afterwards.
TEST_F(MonsterStatManagerTest, RaisesCompoundOnTheFirstCardOfTheTypeOnly) {
    Own("Imp", 1, MonsterType::FISHMAN, 100.0f, 40.0f);
    Own("Imp Twin", 1, MonsterType::FISHMAN, 100.0f, 40.0f);
    Load();
    StartBattle();
    auto* stats = scene.CreateObject("MonsterStatManager")->AddComponent<MonsterStatManager>();
    for (int i = 0; i < 4; ++i) stats->gameplayCards.emplace_back(&Card(i));
    ASSERT_TRUE(Card(3).locked());
    ASSERT_EQ(Card(3).cardMonsterType, MonsterType::SKELETON);

    stats->AddStatToMonsters(MonsterType::FISHMAN, StatType::DAMAGE, 25.0f);
    EXPECT_FLOAT_EQ(Card(0).cardMonsterAttackDamage, 50.0f);
    stats->AddStatToMonsters(MonsterType::FISHMAN, StatType::DAMAGE, 25.0f);
    EXPECT_FLOAT_EQ(Card(0).cardMonsterAttackDamage, 62.5f);
    EXPECT_FLOAT_EQ(Card(1).cardMonsterAttackDamage, 40.0f);
    stats->AddStatToMonsters(MonsterType::FISHMAN, StatType::HEALTH, 20.0f);
    stats->AddStatToMonsters(MonsterType::FISHMAN, StatType::HEALTH, 20.0f);
    EXPECT_FLOAT_EQ(Card(0).cardMonsterHealth, 144.0f);

    // No card of the type, a GENERAL raise, a locked card's leftover type: nothing changes.
    stats->AddStatToMonsters(MonsterType::SKELETON, StatType::HEALTH, 50.0f);
    stats->AddStatToMonsters(MonsterType::GENERAL, StatType::DAMAGE, 50.0f);
    EXPECT_FLOAT_EQ(Card(3).cardMonsterHealth, 0.0f);
    EXPECT_FLOAT_EQ(Card(1).cardMonsterHealth, 100.0f);

    ASSERT_TRUE(TapCard(0));
    std::vector<UnitBase*> units = scene.FindComponents<UnitBase>();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FLOAT_EQ(units[0]->attackPower, 62.5f);
    EXPECT_FLOAT_EQ(units[0]->health, 144.0f);
}

}  // namespace
