// The skill offer played through the automation protocol on the shipped game, with a first
// wave of four enemies, as a script would see it: the pause, the fade-in, the choice and the
// close.
#include <gtest/gtest.h>

#include <string>

#include "app/ShippedGame.h"

using game::testing::ShippedGame;
using nlohmann::json;

namespace {

// Asks for the object of that name at that index. A refusal is only an EXPECT, so the test goes on
// with whatever the reply holds, and a missing "object" comes back as null rather than stopping
// the run here.
json Object(ShippedGame& game, const std::string& name, int index = 0) {
    json reply = game.Run({{"cmd", "object"}, {"name", name}, {"index", index}});
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    return reply["object"];
}

// Where every unit and enemy stands, the dead still sinking included.
std::vector<json> Positions(ShippedGame& game) {
    std::vector<json> out;
    for (const char* name : {"Unit: Demon King", "Unit: Skeleton", "Enemy: Goblin Grunt"}) {
        for (int i = 0;; ++i) {
            // The number of units and enemies isn't known, so the index climbs until the reply is
            // no longer ok, which ends this name and moves to the next.
            json reply = game.Run({{"cmd", "object"}, {"name", name}, {"index", i}});
            if (!reply.value("ok", false)) break;
            out.push_back(reply["object"]["position"]);
        }
    }
    // Without this floor two empty lists would compare equal, and the pause check would pass
    // having seen nobody.
    EXPECT_GE(out.size(), 3u);
    return out;
}

TEST(SkillOfferScript, TheFourthKillPausesTheBattleAndAChoiceResumesAndPaysForIt) {
    game::GameData data = game::testing::ShippedData();
    for (game::LevelRecord& level : data.levels) {
        // The first wave holds exactly the four kills the bar asks for, so its last grunt brings
        // up the offer. The second wave leaves a battle to resume.
        level.waves = {{0.5f, {{"grunt", 4}}}, {2.0f, {{"grunt", 6}}}};
    }
    ShippedGame game(std::move(data), 3);
    ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
    EXPECT_EQ(game.State()["battle"]["killBar"], json({{"kills", 0}, {"next", 4}}));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(game.Run({{"cmd", "deploy"}, {"monsterId", 605}, {"level", 9}})["ok"], true);
    }
    // Stops one kill short of the threshold, to show that three kills bring no offer.
    ASSERT_EQ(game.Run({{"cmd", "until"},
                        {"path", "battle.killBar.kills"},
                        {"equals", 3},
                        {"maxFrames", 3000}})["ok"],
              true);
    EXPECT_TRUE(game.State()["battle"]["skillOffer"].is_null());
    // Energy below the maximum, so that a standing bar means a paused regeneration.
    while (game.State()["battle"]["cards"][0]["interactable"] == true) {
        // Each round plays the first card and lets a quarter of a second pass, until the card can
        // no longer be played.
        ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "Card"}, {"index", 0}})["ok"], true);
        game.Run({{"cmd", "seconds"}, {"s", 0.25}});
    }
    ASSERT_EQ(
        game.Run(
            {{"cmd", "until"}, {"path", "timeScale"}, {"equals", 0}, {"maxFrames", 3000}})["ok"],
        true);

    json paused = game.State();
    EXPECT_EQ(paused["battle"]["kills"], 4);
    // The bar starts again from 0 with a higher threshold, while battle.kills above keeps the
    // running total of 4.
    EXPECT_EQ(paused["battle"]["killBar"], json({{"kills", 0}, {"next", 16}}));
    const json offer = paused["battle"]["skillOffer"];
    ASSERT_TRUE(offer.is_array());
    ASSERT_EQ(offer.size(), 3u);
    for (const json& skill : offer) {
        const std::string type = skill["monsterType"];
        EXPECT_TRUE(type == "GENERAL" || type == "SKELETON") << skill.dump();
    }
    EXPECT_NE(
        std::find(paused["ui"]["open"].begin(), paused["ui"]["open"].end(), "SkillChoicePanel"),
        paused["ui"]["open"].end());
    ASSERT_LT(paused["battle"]["energy"].get<int>(), 10);

    const std::vector<json> before = Positions(game);
    // Read before any more frames run, while the last slot is still fading in; after the 120
    // frames below it has to be 1.
    const double firstAlpha = Object(game, "SkillSlot", 2)["alpha"];
    // Frames go on while the time scale is 0, so the fade completes but positions, energy and the
    // clock must not move.
    game.Run({{"cmd", "frames"}, {"n", 120}});
    json still = game.State();
    EXPECT_EQ(still["timeScale"], 0.0);
    EXPECT_EQ(Positions(game), before);
    EXPECT_EQ(still["battle"]["energy"], paused["battle"]["energy"]);
    EXPECT_EQ(still["battle"]["timeText"], paused["battle"]["timeText"]);
    EXPECT_LT(firstAlpha, 1.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Object(game, "SkillSlot", i)["alpha"], 1.0);

    // Kept from the offer taken earlier, since the state's own offer is null after the tap. A cost
    // may read "Free", which std::stod can't parse, so that word counts as 0.
    const std::string cost = offer[1]["costText"];
    const double coins = still["coins"];
    ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "SkillSlot"}, {"index", 1}})["clicked"], true);
    json chosen = game.State();
    EXPECT_EQ(chosen["timeScale"], 1.0);
    EXPECT_DOUBLE_EQ(chosen["coins"].get<double>(),
                     coins - (cost == "Free" ? 0.0 : std::stod(cost)));
    EXPECT_TRUE(chosen["battle"]["skillOffer"].is_null());

    // At 60 frames a second this is 12 frames, 13 with the click's own. By then the two slots not
    // chosen are gone, and the chosen one still shows.
    game.Run({{"cmd", "seconds"}, {"s", 0.2}});
    EXPECT_EQ(Object(game, "SkillSlot", 0)["alpha"], 0.0);
    EXPECT_EQ(Object(game, "SkillSlot", 2)["alpha"], 0.0);
    EXPECT_EQ(Object(game, "SkillSlot", 1)["alpha"], 1.0);
    EXPECT_NE(Positions(game), before);
    // 0.85 s after the click: 51 frames, the click's own frame included.
    game.Run({{"cmd", "frames"}, {"n", 37}});
    // Now 1 + 12 + 37 = 50 frames have passed, one before the close; two more make 52, one after
    // it.
    EXPECT_EQ(Object(game, "SkillChoicePanel")["active"], true);
    game.Run({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(Object(game, "SkillChoicePanel")["active"], false);
    EXPECT_TRUE(game.State()["battle"]["skillOffer"].is_null());
}

}  // namespace
