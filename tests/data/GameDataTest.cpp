/*
 * Checks the lookups of GameData on small hand-made lists, then checks the shipped data folder
 * against balance rules. The lookup tests compare addresses, not values, so they pin down which
 * record is returned. The shipped-data tests load the folder afresh through LoadGameData and share
 * no state, so they can run in any order. Changing the designer data can therefore fail them
 * without a code change.
 */
#include "data/GameData.h"

#include <gtest/gtest.h>

#include <set>

#include "data/DataLoader.h"

namespace game {
namespace {

// Sets only name, tier and id, which is enough for lookups; the other fields keep whatever a new
// Monster starts with.
Monster Record(const char* name, TierType tier, int id) {
    Monster monster;
    monster.monsterName = name;
    monster.monsterTier = tier;
    monster.monsterID = id;
    return monster;
}

TEST(GameDataTest, LookupsByIdNameAndTierAndKey) {
    GameData data;
    // Ids 2 and 3 share name and tier on purpose: the lookup must give the earlier one, index 1.
    data.monsters = {Record("Imp", TierType::COMMON, 1), Record("Imp", TierType::UNCOMMON, 2),
                     Record("Imp", TierType::UNCOMMON, 3), Record("Orc", TierType::COMMON, 4)};
    EnemyRecord grunt;
    grunt.key = "grunt";
    data.enemies.push_back(grunt);
    EXPECT_EQ(data.FindMonsterById(4), &data.monsters[3]);
    EXPECT_EQ(data.FindMonsterById(9), nullptr);
    EXPECT_EQ(data.FindMonster("Imp", TierType::UNCOMMON), &data.monsters[1]);
    EXPECT_EQ(data.FindMonster("Orc", TierType::RARE), nullptr);
    EXPECT_EQ(data.FindEnemy("grunt"), &data.enemies[0]);
    EXPECT_EQ(data.FindEnemy("ogre"), nullptr);
}

TEST(GameDataTest, NextTierStaysInTheLineAndStopsAtLegendary) {
    GameData data;
    // The UNCOMMON Orc stands before the UNCOMMON Imp, so a search by tier alone would stop at
    // index 1 instead of 2.
    data.monsters = {Record("Imp", TierType::COMMON, 1), Record("Orc", TierType::UNCOMMON, 2),
                     Record("Imp", TierType::UNCOMMON, 3), Record("Imp", TierType::LEGENDARY, 4)};
    EXPECT_EQ(data.FindNextTier(data.monsters[0]), &data.monsters[2]);
    EXPECT_EQ(data.FindNextTier(data.monsters[2]), nullptr);  // no RARE Imp
    EXPECT_EQ(data.FindNextTier(data.monsters[3]), nullptr);  // never wraps to COMMON
}

TEST(GameDataTest, RecordsKeepTheirAddressWhenTheDataMoves) {
    GameData data = LoadGameData(LANEKEEP_SOURCE_DATA_DIR);
    // Both pointers are taken before the move, which must hand over the storage; copying the
    // elements would leave them pointing at the old records.
    const Monster* first = &data.monsters.front();
    const EnemyRecord* enemy = &data.enemies.front();
    GameData moved = std::move(data);
    EXPECT_EQ(&moved.monsters.front(), first);
    EXPECT_EQ(&moved.enemies.front(), enemy);
}

// The shipped content: seven full lines whose stats and prices climb with level and tier.
TEST(GameDataTest, ShippedLinesGrowWithTier) {
    const GameData data = LoadGameData(LANEKEEP_SOURCE_DATA_DIR);
    std::set<std::string> names;
    bool melee = false;
    bool ranged = false;
    for (const Monster& monster : data.monsters) {
        names.insert(monster.monsterName);
        (monster.ranged ? ranged : melee) = true;
        EXPECT_GE(monster.energyCost, 2);
        EXPECT_LE(monster.energyCost, 6);
        if (monster.monsterTier == TierType::COMMON) {
            EXPECT_GE(monster.GetMonsterStat(StatType::HEALTH, 0), 100.0f) << monster.monsterName;
            EXPECT_LE(monster.GetMonsterStat(StatType::HEALTH, 0), 400.0f) << monster.monsterName;
        }
        const Monster* next = data.FindNextTier(monster);
        // A LEGENDARY record has no next tier, so it must leave the loop before the assertion,
        // which also guards the dereferences below.
        if (monster.monsterTier == TierType::LEGENDARY) continue;
        ASSERT_NE(next, nullptr) << monster.monsterName;
        for (StatType stat : {StatType::HEALTH, StatType::DAMAGE}) {
            EXPECT_GT(next->GetMonsterStat(stat, 0), monster.GetMonsterStat(stat, 0));
        }
        EXPECT_GT(next->upgradeCoinValue[0], monster.upgradeCoinValue[0]);
    }
    EXPECT_EQ(names.size(), 7u);
    EXPECT_TRUE(melee && ranged);
}

// Each group adds health times count: 5 enemies of 40 health add 200. Every enemyKey must exist in
// the data, as the lookup result is dereferenced unchecked.
float TotalEnemyHealth(const GameData& data, const LevelRecord& level) {
    float total = 0.0f;
    for (const WaveConfig& wave : level.waves) {
        for (const EnemyType& group : wave.enemies) {
            total += data.FindEnemy(group.enemyKey)->health * static_cast<float>(group.count);
        }
    }
    return total;
}

TEST(GameDataTest, ShippedLevelsRampUp) {
    const GameData data = LoadGameData(LANEKEEP_SOURCE_DATA_DIR);
    const LevelRecord& first = data.levels[0];
    ASSERT_EQ(first.waves.size(), 3u);
    float release = 0.0f;  // every wave's releases plus the 2 s pause after it
    // Three waves add 6 s of pauses, so their own durations must sum to between 39 and 89 s.
    for (const WaveConfig& wave : first.waves) release += wave.GetTotalDurationWave() + 2.0f;
    // Slow enough for a player who glances at the cards every few seconds, short enough
    // that the first battle does not drag.
    EXPECT_GE(release, 45.0f);
    EXPECT_LE(release, 95.0f);
    // Starts at 1 because each level is compared with the one before; equal totals fail.
    for (size_t i = 1; i < data.levels.size(); ++i) {
        EXPECT_GT(TotalEnemyHealth(data, data.levels[i]),
                  TotalEnemyHealth(data, data.levels[i - 1]))
            << data.levels[i].levelName;
    }
    // A set of bool reaches size 2 only when both ranged and non-ranged enemies occur.
    std::set<bool> enemyKinds;
    for (const EnemyRecord& enemy : data.enemies) enemyKinds.insert(enemy.ranged);
    EXPECT_EQ(enemyKinds.size(), 2u);
    EXPECT_GE(data.enemies.size(), 5u);
}

}  // namespace
}  // namespace game
