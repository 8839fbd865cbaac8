// The battle header tells the player what the next wave brings while the one before it is
// still coming: played through the automation protocol over a level of two waves.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/ShippedGame.h"

using game::testing::ShippedGame;
using nlohmann::json;

namespace {

std::string NameOf(const game::GameData& data, const std::string& key) {
    for (const game::EnemyRecord& enemy : data.enemies) {
        if (enemy.key == key) return enemy.name;
    }
    ADD_FAILURE() << "no enemy " << key;
    return key;
}

TEST(WavePreviewScript, TheHeaderNamesTheNextWaveBeforeAnyOfItIsOut) {
    game::GameData data = game::testing::ShippedData();
    game::WaveConfig first{1.0f, {{"grunt", 2}}};
    game::WaveConfig second{1.0f, {{"runner", 3}, {"grunt", 1}, {"runner", 1}}};
    for (game::LevelRecord& level : data.levels) level.waves = {first, second};
    const std::string grunt = NameOf(data, "grunt"), runner = NameOf(data, "runner");
    ASSERT_NE(grunt, runner);
    ShippedGame game(std::move(data), 3);

    game.Run({{"cmd", "frames"}, {"n", 30}});
    EXPECT_EQ(game.State()["battle"]["nextWaveText"], "");
    ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
    EXPECT_EQ(game.State()["battle"]["waveText"], "Wave 1/2");
    EXPECT_EQ(game.State()["battle"]["nextWaveText"], "Next: 4 " + runner + ", 1 " + grunt);
    // The first wave's releases and the pause after it: no rider is out yet.
    game.Run({{"cmd", "seconds"}, {"s", 3.8}});
    EXPECT_EQ(game.State()["battle"]["waveText"], "Wave 1/2");
    EXPECT_EQ(game.Run({{"cmd", "object"}, {"name", "Enemy: " + runner}})["ok"], false);
    EXPECT_EQ(game.State()["battle"]["nextWaveText"], "Next: 4 " + runner + ", 1 " + grunt);

    json reply = game.Run(
        {{"cmd", "until"}, {"path", "battle.waveText"}, {"equals", "Wave 2/2"}, {"maxFrames", 60}});
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(game.State()["battle"]["nextWaveText"], "Final wave");
}

bool Shown(ShippedGame& game, const char* name) {
    const json reply = game.Run({{"cmd", "object"}, {"name", name}});
    return reply["ok"] == true && reply["object"]["activeInHierarchy"] == true;
}

// The skill offer's title lies where the preview stands: the preview steps aside while the
// offer is up and is back, still naming the next wave, once a skill is chosen.
TEST(WavePreviewScript, ThePreviewStepsAsideForTheSkillOfferAndComesBackAfterTheChoice) {
    ShippedGame game(game::testing::ShippedData(), 1);
    game.Run({{"cmd", "frames"}, {"n", 30}});
    game.Run({{"cmd", "tap"}, {"name", "TutorialOverlayButton"}});
    game.Run({{"cmd", "frames"}, {"n", 30}});
    ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "BattleButton"}})["clicked"], true);
    EXPECT_TRUE(Shown(game, "NextWaveText"));
    for (int i = 0; i < 200 && game.State()["battle"]["skillOffer"].is_null(); ++i) {
        game.Run({{"cmd", "tap"}, {"name", "Card"}});
        game.Run({{"cmd", "frames"}, {"n", 30}});
    }
    ASSERT_FALSE(game.State()["battle"]["skillOffer"].is_null());
    const json preview = game.State()["battle"]["nextWaveText"];
    EXPECT_FALSE(Shown(game, "NextWaveText"));
    EXPECT_TRUE(Shown(game, "WaveText"));

    ASSERT_EQ(game.Run({{"cmd", "tap"}, {"name", "SkillSlot"}})["clicked"], true);
    EXPECT_FALSE(Shown(game, "NextWaveText")) << "the panel is still fading out";
    game.Run({{"cmd", "seconds"}, {"s", 1.0}});
    EXPECT_TRUE(game.State()["battle"]["skillOffer"].is_null());
    EXPECT_TRUE(Shown(game, "NextWaveText"));
    EXPECT_EQ(game.State()["battle"]["nextWaveText"], preview);
}

}  // namespace
