// Designer fields that the whole game must follow: each case edits one field of the shipped
// data and plays, and the game must change with it.
#include <gtest/gtest.h>

#include <string>

#include "app/ShippedGame.h"
#include "battle/EnemyBase.h"
#include "battle/MeleeMonsterUnit.h"
#include "battle/RangedMonsterUnit.h"
#include "battle/UnitBase.h"
#include "battle/WaveManager.h"
#include "collection/Monster.h"
#include "combat/GameplayCard.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/SavedKeys.h"
#include "platform/NavAgent.h"
#include "platform/ParticleSystem.h"
#include "platform/PreferenceStore.h"
#include "ui/ParticleLook.h"
#include "ui/SoundBank.h"

using namespace game;
using game::testing::ShippedGame;
using nlohmann::json;

namespace {

// Returns a reference into the caller's data, so an edit through it reaches the game built from
// that data. An unknown id throws, which fails the test at once. Don't use the reference after the
// data has been moved into a ShippedGame.
Monster& MonsterOf(GameData& data, int monsterID) {
    for (Monster& m : data.monsters) {
        if (m.monsterID == monsterID) return m;
    }
    throw std::out_of_range("no monster " + std::to_string(monsterID));
}

// The starter in deck slot 0, a melee Skeleton in the shipped data.
constexpr int kFirstStarter = 101;

TEST(DesignerDataInPlay, TheCardAndTheDeployCommandPlaceTheUnitTheMonsterPrefabNames) {
    for (bool ranged : {false, true}) {
        SCOPED_TRACE(ranged ? "RangedMonsterUnit" : "MeleeMonsterUnit");
        GameData data = game::testing::ShippedData();
        Monster& starter = MonsterOf(data, kFirstStarter);
        // These asserts pin what the test assumes of the shipped data: the first starter is this
        // monster, and it is melee. Without them the melee case could fail for reasons unrelated
        // to the prefab name.
        ASSERT_EQ(data.tuning.starterMonsters.firstToAddMonster, kFirstStarter);
        ASSERT_EQ(starter.monsterPrefab, "MeleeMonsterUnit");
        if (ranged) {
            starter.monsterPrefab = "RangedMonsterUnit";
            starter.ranged = true;
            starter.projectileSpeed = 14.0f;
        }

        ShippedGame game(std::move(data), 5);
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
        // The card is tapped only once it reports itself interactable, which is not taken for
        // granted when the battle begins.
        ASSERT_EQ(game.Run({{"cmd", "until"},
                            {"path", "battle.cards.0.interactable"},
                            {"equals", true}})["ok"],
                  true);
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "Card"}, {"index", 0}})["clicked"], true);
        ASSERT_EQ(game.Run({{"cmd", "deploy"}, {"monsterId", kFirstStarter}})["ok"], true);

        platform::Scene& scene = game.game().scene();
        // One unit comes from the card and one from the deploy command, so the chosen class must
        // count 2 and the other 0. A path that ignored the prefab name would give 1 and 1 in the
        // ranged case.
        EXPECT_EQ(scene.FindComponents<RangedMonsterUnit>().size(), ranged ? 2u : 0u);
        EXPECT_EQ(scene.FindComponents<MeleeMonsterUnit>().size(), ranged ? 0u : 2u);
    }
}

TEST(DesignerDataInPlay, WithTheTestSwitchOnTheBattlePlaysTheTestLevelsWaves) {
    struct Case {
        bool testEnabled;
        const char* levelName;
        std::size_t waveCount;
        const char* enemyName;
    };
    for (const Case& c : {Case{false, "Mossy Road", 3, "Goblin Grunt"},
                          Case{true, "Ogre Pit", 1, "Ogre Warlord"}}) {
        SCOPED_TRACE(c.levelName);
        GameData data = game::testing::ShippedData();
        ASSERT_EQ(data.levels[0].levelName, "Mossy Road");
        ASSERT_FALSE(data.testEnabled);
        // The test level is filled in for both cases and only the switch differs, so the first
        // case also shows that a test level is ignored while the switch is off.
        data.testLevel = {{{0.5f, {{"ogre", 2}}}}, "Ogre Pit"};
        data.testEnabled = c.testEnabled;

        ShippedGame game(std::move(data), 3);
        json state = game.State();
        EXPECT_EQ(state["level"]["name"], c.levelName);
        EXPECT_EQ(state["level"]["chapterText"], "CHAPTER 1");
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
        game.Run({{"cmd", "seconds"}, {"s", 1.5}});

        platform::Scene& scene = game.game().scene();
        auto* waves = scene.FindComponent<WaveManager>();
        ASSERT_NE(waves, nullptr);
        EXPECT_EQ(waves->waves.size(), c.waveCount);
        const std::vector<EnemyBase*> enemies = scene.FindComponents<EnemyBase>();
        // Without this the loop below would pass on an empty list, with no enemy's name checked.
        ASSERT_FALSE(enemies.empty());
        for (EnemyBase* enemy : enemies) {
            EXPECT_EQ(enemy->gameObject().name, std::string("Enemy: ") + c.enemyName);
        }
        // The test level is the scene's own object; no copy of a catalogue level is made.
        if (c.testEnabled) {
            EXPECT_EQ(scene.FindComponents<Level>(true).size(), 1u);
        }

        // Moving on still advances the saved index, and the next load plays the test level
        // again under the next chapter number.
        scene.FindComponent<GameManager>()->NextLevel();
        // The state is read only after a step, so the next level's load is given a frame to take
        // effect.
        game.game().Step(1);
        state = game.State();
        // The saved index moves from 0 to 1 in both cases, and the chapter text shows the index
        // plus one. Only the level's name depends on the switch.
        EXPECT_EQ(state["prefs"][SavedKeys::LevelIndex], 1);
        EXPECT_EQ(state["level"]["chapterText"], "CHAPTER 2");
        EXPECT_EQ(state["level"]["name"], c.testEnabled ? "Ogre Pit" : "Goblin Ford");
    }
}

TEST(DesignerDataInPlay, EveryKillPaysTheIncomeUpgradesPerIncreaseValue) {
    for (float perIncrease : {1.0f, 7.0f}) {
        SCOPED_TRACE(perIncrease);
        GameData data = game::testing::ShippedData();
        // With a single grunt per wave, waiting for one living enemy picks out the very enemy that
        // is killed below.
        game::testing::OneWaveEverywhere(data, {0.5f, {{"grunt", 1}}});
        data.tuning.upgrades.incomeUpgradePerIncreaseValue = perIncrease;
        // Copied out now because data is moved into the game on the next statement.
        const float coinValue = data.FindEnemy("grunt")->coinValue;

        ShippedGame game(std::move(data), 9);
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
        ASSERT_EQ(
            game.Run({{"cmd", "until"}, {"path", "battle.aliveEnemies"}, {"equals", 1}})["ok"],
            true);
        auto* enemy = game.game().scene().FindComponent<EnemyBase>();
        ASSERT_NE(enemy, nullptr);
        // Comparing the difference keeps the check independent of the coins the battle starts
        // with. It must be read before the kill.
        const double before = game.State()["coins"].get<double>();
        // One more than the remaining health, so a single hit is lethal whatever health the data
        // gives the enemy.
        enemy->TakeDamage(enemy->health + 1.0f);
        // Income level 0: the coin value and the per-increase value.
        EXPECT_NEAR(game.State()["coins"].get<double>() - before, coinValue + perIncrease, 1e-4);
    }
}

// Each "movement" level bought speeds up the units deployed afterwards by its share.
TEST(DesignerDataInPlay, MovementLevelsSpeedUpTheDeployedUnits) {
    // The expected factor is 1 + level * perIncrease: level 2 at 0.1 gives 1.2, and level 3 at
    // 0.25 gives 1.75. Level 0 gives 1.0, an unchanged speed.
    struct Case {
        int level;
        float perIncrease;
        float factor;
    };
    for (const Case& c : {Case{0, 0.1f, 1.0f}, Case{2, 0.1f, 1.2f}, Case{3, 0.25f, 1.75f}}) {
        SCOPED_TRACE(c.level);
        GameData data = game::testing::ShippedData();
        data.tuning.upgrades.movementUpgradePerIncreaseValue = c.perIncrease;
        const Monster& skeleton = *data.FindMonsterById(101);
        // Taken by value, since skeleton refers into data and must not be read after the move
        // below.
        const float speed = skeleton.speed;

        // The level is written straight into the preferences through this callback instead of
        // being bought, so the case depends on no price or gems.
        ShippedGame game(std::move(data), 3, [&](platform::PreferenceStore& prefs) {
            prefs.SetInt(SavedKeys::Movement, c.level);
        });
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
        ASSERT_EQ(game.Run({{"cmd", "deploy"}, {"monsterId", 101}})["ok"], true);
        auto* unit = game.game().scene().FindComponent<UnitBase>();
        ASSERT_NE(unit, nullptr);
        auto* agent = unit->gameObject().GetComponent<platform::NavAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_FLOAT_EQ(agent->speed(), speed * c.factor);
    }
}

TEST(DesignerDataInPlay, TheBattleCardsPlayTheSoundThePurchaseKeyNames) {
    for (const char* key : {"card_purchase", "low_chime", "click"}) {
        SCOPED_TRACE(key);
        GameData data = game::testing::ShippedData();
        data.tuning.audio.cardPurchaseSound = key;
        ShippedGame game(std::move(data), 2);
        const std::vector<GameplayCard*> cards =
            game.game().scene().FindComponents<GameplayCard>(true);
        // The exact count guards the loop after it, which would otherwise pass without checking
        // anything if no card were found.
        ASSERT_EQ(cards.size(), 4u);
        for (GameplayCard* card : cards) EXPECT_EQ(card->audioSource, SoundBank::Find(key));
    }
}

TEST(DesignerDataInPlay, TheCoinPoolBurstsInTheLookItsKeyNames) {
    // Two different keys are tried, so a pool with a fixed look would fail at least one of them.
    for (const char* key : {"fx_coin", "fx_spawn_enemy"}) {
        SCOPED_TRACE(key);
        GameData data = game::testing::ShippedData();
        game::testing::OneWaveEverywhere(data, {0.5f, {{"grunt", 1}}});
        // The loop takes each pool by reference so that the edit lands in data itself; a copy
        // would leave the shipped key in place. Pools of other types keep theirs.
        for (Tuning::ParticlePool& pool : data.tuning.pools.particlePools) {
            if (pool.particleType == ParticleType::COIN) pool.particleGameobject = key;
        }
        ShippedGame game(std::move(data), 4);
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
        ASSERT_EQ(
            game.Run({{"cmd", "until"}, {"path", "battle.aliveEnemies"}, {"equals", 1}})["ok"],
            true);
        platform::Scene& scene = game.game().scene();
        auto* enemy = scene.FindComponent<EnemyBase>();
        ASSERT_NE(enemy, nullptr);
        // The position is copied before the lethal hit, so the search below needs nothing from the
        // enemy once it is dead.
        const glm::vec3 at = enemy->transform().position();
        enemy->TakeDamage(enemy->health + 1.0f);

        // The burst where the enemy fell.
        const platform::ParticleSystem* burst = nullptr;
        // Other particle systems may be in the scene, so the burst is identified by playing within
        // 0.001 units of the spot where the enemy stood. If several match, the last one found is
        // used.
        for (platform::ParticleSystem* p : scene.FindComponents<platform::ParticleSystem>()) {
            if (p->isPlaying() && glm::length(p->transform().position() - at) < 1e-3f) burst = p;
        }
        ASSERT_NE(burst, nullptr);
        // The name shows that the pool was built from the key, and the colour that the key's look
        // was really applied, so a renamed object with the old look still fails.
        EXPECT_EQ(burst->gameObject().name, key);
        EXPECT_EQ(burst->startColor, ParticleLook::Find(key)->startColor);
    }
}

}  // namespace
