// Designer fields that the whole game must follow: each case edits one field of the shipped
// data and plays, and the game must change with it.
#include <gtest/gtest.h>

#include <string>

#include "app/ShippedGame.h"
#include "battle/MeleeMonsterUnit.h"
#include "battle/RangedMonsterUnit.h"
#include "collection/Monster.h"

using namespace game;
using game::testing::ShippedGame;
using nlohmann::json;

namespace {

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
        ASSERT_EQ(data.tuning.starterMonsters.firstToAddMonster, kFirstStarter);
        ASSERT_EQ(starter.monsterPrefab, "MeleeMonsterUnit");
        if (ranged) {
            starter.monsterPrefab = "RangedMonsterUnit";
            starter.ranged = true;
            starter.projectileSpeed = 14.0f;
        }

        ShippedGame game(std::move(data), 5);
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
        ASSERT_EQ(game.Run({{"cmd", "until"},
                            {"path", "battle.cards.0.interactable"},
                            {"equals", true}})["ok"],
                  true);
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "Card"}, {"index", 0}})["clicked"], true);
        ASSERT_EQ(game.Run({{"cmd", "deploy"}, {"monsterId", kFirstStarter}})["ok"], true);

        platform::Scene& scene = game.game().scene();
        EXPECT_EQ(scene.FindComponents<RangedMonsterUnit>().size(), ranged ? 2u : 0u);
        EXPECT_EQ(scene.FindComponents<MeleeMonsterUnit>().size(), ranged ? 0u : 2u);
    }
}

}  // namespace
