/*
 * Checks the JSON state report against a live scene on the home screen, in a battle and after a
 * defeat, and holds the player's shorter report to the same values. The interface tests share one
 * scene and change it step by step: monsters are owned before Load, StartBattle follows, and
 * GameFail ends the battle, with a report read between the steps. The effects test works on
 * another fixture, where it spawns enemies directly and lets time pass between reports to follow
 * the counts of burning and poisoned ones.
 */
#include <gtest/gtest.h>

#include "app/StateReport.h"
#include "combat/FireEffect.h"
#include "combat/PoisonEffect.h"
#include "scene/BattleUiFixture.h"

#include "../battle/BattleFixture.h"

using namespace game;
using game::testing::BattleUiFixture;
using nlohmann::json;

namespace {

using BattleStateReportTest = BattleUiFixture;

// Every value of the player's part is the full state's, on the home screen, in a battle and
// under a result panel.
void ExpectPlayerPartOfTheState(platform::Scene& scene, const char* when) {
    // The comparison runs from the part to the whole, so the full state may hold more keys but the
    // part may not differ in a value it shares.
    SCOPED_TRACE(when);
    const json full = StateReport::Build(scene);
    const json part = StateReport::BuildForPlayer(scene);
    for (const auto& [key, value] : part.items()) {
        ASSERT_TRUE(full.contains(key)) << key;
        // The battle object is compared field by field, since the player's part may carry fewer of
        // its fields and comparing the objects whole would then fail.
        if (key != "battle") {
            EXPECT_EQ(value, full[key]) << key;
            continue;
        }
        for (const auto& [field, shown] : value.items())
            EXPECT_EQ(shown, full[key][field]) << field;
    }
    // An empty part would pass the loop above, so the keys the player's part must carry are named
    // here.
    for (const char* key : {"coins", "gems", "level", "ui", "inventory", "deck", "detail", "merge",
                            "reward", "pack", "tutorial"}) {
        EXPECT_TRUE(part.contains(key)) << key;
    }
    for (const char* field : {"result", "waveText", "kills"}) {
        EXPECT_TRUE(part["battle"].contains(field)) << field;
    }
}

TEST_F(BattleStateReportTest, ThePlayersPartReadsAsTheWholeState) {
    Own("Imp", 3, MonsterType::SKELETON);
    Load();
    StepSeconds(0.2f);
    ExpectPlayerPartOfTheState(scene, "home");
    StartBattle();
    StepSeconds(0.5f);
    ExpectPlayerPartOfTheState(scene, "battle");
    // The defeat is reported without another step, straight after the call.
    flow->GameFail();
    ExpectPlayerPartOfTheState(scene, "defeat");
}

// Two monsters with costs on either side of the starting energy: with 4 energy the Imp at 3 can be
// played and the Ogre at 6 cannot, which is what the interactable flags must show.
TEST_F(BattleStateReportTest, ReportsTheHomeScreenThenTheCardsAndTheResult) {
    Own("Imp", 3, MonsterType::SKELETON);
    Own("Ogre", 6, MonsterType::DEMONKING);
    Load();
    StepSeconds(0.2f);

    json home = StateReport::Build(scene);
    EXPECT_EQ(home["battle"]["started"], false);
    EXPECT_EQ(home["battle"]["result"], "none");
    EXPECT_EQ(home["battle"]["cards"], json::array());
    EXPECT_EQ(home["ui"]["state"], "INVENTORYPANEL");
    EXPECT_EQ(home["ui"]["battleButtonInteractable"], true);
    EXPECT_EQ(home["ui"]["open"], json::array({"HomePanel"}));

    StartBattle();
    json battle = StateReport::Build(scene);
    EXPECT_EQ(battle["battle"]["started"], true);
    EXPECT_EQ(battle["battle"]["energy"], 4);
    EXPECT_EQ(battle["battle"]["energyText"], "4/10");
    // Four slots are reported although only two monsters are owned.
    ASSERT_EQ(battle["battle"]["cards"].size(), 4u);
    EXPECT_EQ(battle["battle"]["cards"][0], json({{"monster", "Imp"},
                                                  {"monsterType", "SKELETON"},
                                                  {"cost", 3},
                                                  {"interactable", true},
                                                  {"locked", false}}));
    EXPECT_EQ(battle["battle"]["cards"][1], json({{"monster", "Ogre"},
                                                  {"monsterType", "DEMONKING"},
                                                  {"cost", 6},
                                                  {"interactable", false},
                                                  {"locked", false}}));
    // A locked slot keeps all its keys, with null for the monster and 0 for the cost, so a reader
    // can use the same fields for every slot.
    EXPECT_EQ(battle["battle"]["cards"][3], json({{"monster", nullptr},
                                                  {"monsterType", nullptr},
                                                  {"cost", 0},
                                                  {"interactable", false},
                                                  {"locked", true}}));
    // The battle view itself does not count as an open panel, so the list is empty until a result
    // panel comes up.
    EXPECT_EQ(battle["ui"]["open"], json::array());

    flow->GameFail();
    json lost = StateReport::Build(scene);
    EXPECT_EQ(lost["battle"]["result"], "defeat");
    EXPECT_EQ(lost["ui"]["open"], json::array({"LosePanel"}));
}

using EffectsStateReportTest = game::testing::BattleFixture;

// Four enemies tell the cases apart: one with both effects, one that only burns, one that burns
// and is then killed, and one left without any effect as a control.
TEST_F(EffectsStateReportTest, CountsTheLivingEnemiesThatBurnAndThoseThatArePoisoned) {
    // Set before the spawns, since the enemies are made from this record. It is enough to outlast
    // the short burn before the second report, yet below the 1000 damage that kills one of them.
    enemyRecord.health = 500.0f;
    Enemy* both = SpawnEnemy({0, 0, 10});
    Enemy* burning = SpawnEnemy({3, 0, 10});
    Enemy* dying = SpawnEnemy({-3, 0, 10});
    SpawnEnemy({6, 0, 10});
    StepSeconds(0.1f);
    EXPECT_EQ(StateReport::Build(scene)["battle"]["effects"],
              json({{"burning", 0}, {"poisoned", 0}}));

    // All three are set alight before one dies, so its absence from the count comes from its death
    // and not from a missing fire.
    for (Enemy* enemy : {both, burning, dying}) {
        enemy->gameObject().GetComponent<FireEffect>()->ApplyPoisonEffect();
    }
    both->gameObject().GetComponent<PoisonEffect>()->ApplyPoisonEffect();
    // A body keeps burning as it sinks, but no longer counts.
    dying->TakeDamage(1000.0f);
    StepSeconds(0.1f);
    // Of three burning enemies the dead one drops out, which leaves 2. The one with both effects
    // counts under each heading, so it is also the 1 poisoned.
    EXPECT_EQ(StateReport::Build(scene)["battle"]["effects"],
              json({{"burning", 2}, {"poisoned", 1}}));

    StepSeconds(11.0f);
    EXPECT_EQ(StateReport::Build(scene)["battle"]["effects"],
              json({{"burning", 0}, {"poisoned", 0}}));
}

}  // namespace
