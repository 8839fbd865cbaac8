// The battle's pause played through the automation protocol on the shipped game: the pause
// button and Escape hold the battle, and the panel's three ways on do what GameManager's
// commands do, paying what they say.
#include "ui/PauseMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ShippedGame.h"
#include "core/SavedKeys.h"

using game::testing::ShippedGame;
using nlohmann::json;

namespace {

// The index picks among objects that share a name, as the cards and the skill slots do.
json Tap(ShippedGame& game, const std::string& name, int index = 0) {
    return game.Run({{"cmd", "tap"}, {"name", name}, {"index", index}});
}

json Key(ShippedGame& game, const std::string& key) {
    return game.Run({{"cmd", "key"}, {"key", key}});
}

bool Listed(const json& state, const std::string& panel) {
    // Indexing a const json does not add a missing key, so the state has to carry ui.open.
    const json& open = state["ui"]["open"];
    return std::find(open.begin(), open.end(), panel) != open.end();
}

// Everything that moves on the field, by name and place.
json Field(ShippedGame& game) {
    json out = json::array();
    for (const char* name : {"Unit: Skeleton", "Enemy: Goblin Grunt"}) {
        // Counts up until the protocol finds no further object of that name; a reply without "ok"
        // ends the loop too. The result is ordered by name and index, so two snapshots can be
        // compared as a whole.
        for (int i = 0;; ++i) {
            json reply = game.Run({{"cmd", "object"}, {"name", name}, {"index", i}});
            if (!reply.value("ok", false)) break;
            out.push_back(reply["object"]);
        }
    }
    return out;
}

// A level-2 save (upgrades bought) four seconds into a battle with a unit and enemies on the
// field and coins in hand.
class PauseMenuTest : public ::testing::Test {
  protected:
    // Each test starts from this same running battle. Checks here are EXPECT because the ASSERT
    // macros return from the function, which a constructor does not allow.
    PauseMenuTest()
        : game(game::testing::ShippedData(), 5, [](platform::PreferenceStore& prefs) {
              prefs.SetInt(game::SavedKeys::LevelIndex, 1);
              prefs.SetInt(game::SavedKeys::StartGold, 2);
          }) {
        EXPECT_EQ(Tap(game, "BattleButton")["clicked"], true);
        // Read after the battle has begun but before any time is played, so no kill has added to
        // it yet. The retreat test measures its gain from here.
        startingCoins = game.State()["coins"].get<double>();
        EXPECT_EQ(Tap(game, "Card", 0)["clicked"], true);
        game.Run({{"cmd", "seconds"}, {"s", 4}});
    }

    ShippedGame game;
    double startingCoins = 0.0;  // the card row's grant, the starting-gold upgrade included
};

// Reads the note as it stands on the panel at this moment. If the object has no text, the
// conversion from null json to a string throws and the test fails.
std::string HomeNote(ShippedGame& game) {
    return game.Run({{"cmd", "object"}, {"name", "PauseHomeButtonNote"}})["object"]["text"];
}

TEST_F(PauseMenuTest, PausingHoldsTheFieldAndTheCardsAndContinuingLetsThemGoOn) {
    EXPECT_EQ(Tap(game, "PauseButton")["clicked"], true);
    json paused = game.State();
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(paused["battle"]["paused"], true);
    EXPECT_TRUE(Listed(paused, "PausePanel"));
    const json field = Field(game);
    // Two empty snapshots would be equal and prove nothing about a held field.
    ASSERT_FALSE(field.empty());

    // The protocol goes on running while the time scale is 0, so anything that ignored the pause
    // would have three seconds to move.
    game.Run({{"cmd", "seconds"}, {"s", 3}});
    json later = game.State();
    EXPECT_EQ(Field(game), field);
    for (const char* what : {"coins", "gems"}) EXPECT_EQ(later[what], paused[what]) << what;
    for (const char* what : {"timeText", "energy", "kills", "aliveEnemies"})
        EXPECT_EQ(later["battle"][what], paused["battle"][what]) << what;
    // Nothing of the battle answers a tap, the speed key neither.
    EXPECT_EQ(Tap(game, "Card", 0)["clicked"], false);
    EXPECT_EQ(Tap(game, "RetreatButton")["clicked"], false);
    EXPECT_EQ(Tap(game, "SpeedButton")["clicked"], false);
    Key(game, "F");
    EXPECT_EQ(game.State()["settings"]["battleSpeed"], 1);

    EXPECT_EQ(Tap(game, "ContinueButton")["clicked"], true);
    json going = game.State();
    EXPECT_EQ(going["timeScale"], 1.0);
    EXPECT_EQ(going["battle"]["paused"], false);
    EXPECT_FALSE(Listed(going, "PausePanel"));
    game.Run({{"cmd", "seconds"}, {"s", 2}});
    // Shows that the snapshot does change when the battle runs, so its sameness during the pause
    // meant something.
    EXPECT_NE(Field(game), field);
    EXPECT_NE(game.State()["battle"]["timeText"], paused["battle"]["timeText"]);

    // Escape does the same, both ways.
    Key(game, "Escape");
    EXPECT_EQ(game.State()["battle"]["paused"], true);
    EXPECT_EQ(game.State()["timeScale"], 0.0);
    Key(game, "Escape");
    EXPECT_EQ(game.State()["battle"]["paused"], false);
    EXPECT_EQ(game.State()["timeScale"], 1.0);
}

TEST_F(PauseMenuTest, RestartReloadsTheLevelRunningWithItsUpgradesAndPaysNothing) {
    const json before = game.State();
    // With no coins in hand the drop to 0 after the restart could not be told from no change.
    ASSERT_GT(before["coins"].get<double>(), 0.0);
    Tap(game, "PauseButton");
    EXPECT_EQ(Tap(game, "PauseRestartButton")["clicked"], true);
    // The checks below read the level after its reload, so a couple of frames pass first.
    game.Run({{"cmd", "frames"}, {"n", 2}});
    const json after = game.State();
    EXPECT_EQ(after["battle"]["started"], false);
    EXPECT_EQ(after["battle"]["paused"], false);
    EXPECT_FALSE(Listed(after, "PausePanel"));
    // The time scale outlives the reload: the next battle must not stand still.
    EXPECT_EQ(after["timeScale"], 1.0);
    // Coins are lost without being turned into gems, unlike on the way home.
    EXPECT_EQ(after["gems"], before["gems"]);
    EXPECT_EQ(after["coins"], 0.0);
    // The saved index counts from 0, so 1 is the level shown as chapter 2.
    EXPECT_EQ(after["prefs"][game::SavedKeys::LevelIndex], 1);
    EXPECT_EQ(after["prefs"][game::SavedKeys::StartGold], 2);
    EXPECT_EQ(after["level"]["chapterText"], "CHAPTER 2");
    Tap(game, "BattleButton");
    const json started = game.State();
    game.Run({{"cmd", "seconds"}, {"s", 1.5}});
    // A moving clock is the proof that the new battle really runs, beyond the time scale reading
    // 1.
    EXPECT_NE(game.State()["battle"]["timeText"], started["battle"]["timeText"]);
}

TEST_F(PauseMenuTest, HomeRetreatsPayingHalfTheGainAndOpensTheHomeScreen) {
    // A strong unit on the field, and on until its kills have paid something above the start.
    ASSERT_EQ(game.Run({{"cmd", "deploy"}, {"monsterId", 605}, {"level", 9}})["ok"], true);
    // Plays a second at a time, 30 at most, and stops at the first gain. If none comes, the ASSERT
    // on the gain below ends the test.
    for (int i = 0; i < 30 && game.State()["coins"].get<double>() <= startingCoins; ++i)
        game.Run({{"cmd", "seconds"}, {"s", 1}});
    Tap(game, "PauseButton");
    const json before = game.State();
    const double gain = before["coins"].get<double>() - startingCoins;
    ASSERT_GT(gain, 0.0);
    // Only what was earned beyond the starting coins counts: with 30 at the start and 50 now, the
    // gain is 20 and the retreat pays 10.
    EXPECT_NEAR(before["battle"]["retreatGems"].get<double>(), gain * 0.5, 1e-3);
    EXPECT_EQ(HomeNote(game),
              game::PauseMenu::HomeNoteText(before["battle"]["retreatGems"].get<float>()));
    // The line follows the coins while the panel is up.
    Key(game, "A");
    EXPECT_EQ(HomeNote(game),
              game::PauseMenu::HomeNoteText(static_cast<float>((gain + 55.0) * 0.5)));

    EXPECT_EQ(Tap(game, "PauseHomeButton")["clicked"], true);
    game.Run({{"cmd", "frames"}, {"n", 2}});
    const json after = game.State();
    EXPECT_EQ(after["battle"]["started"], false);
    EXPECT_TRUE(Listed(after, "HomePanel"));
    EXPECT_EQ(after["timeScale"], 1.0);
    // Two parts come on top of the old gems: the 55 given directly by the key and half of the
    // raised gain. With a gain of 20 that is 55 + 37.5 = 92.5.
    EXPECT_NEAR(after["gems"].get<double>(),
                before["gems"].get<double>() + 55.0 + (gain + 55.0) * 0.5, 1e-3);
    // The payment has to reach the saved preferences too, not just the running game.
    EXPECT_NEAR(after["prefs"]["gems"].get<double>(), after["gems"].get<double>(), 1e-3);
    EXPECT_EQ(after["prefs"][game::SavedKeys::LevelIndex], 1);
    EXPECT_EQ(after["prefs"][game::SavedKeys::StartGold], 2);
}

TEST(PauseMenu, HomeAtOnceSaysItPaysNothingAndPaysNothing) {
    ShippedGame game(game::testing::ShippedData(), 2, [](platform::PreferenceStore& prefs) {
        prefs.SetInt(game::SavedKeys::StartGold, 3);
        prefs.SetFloat("gems", 40.0f);
    });
    Tap(game, "BattleButton");
    ASSERT_GT(game.State()["coins"].get<double>(), 0.0);
    ASSERT_EQ(Tap(game, "PauseButton")["clicked"], true);
    // There are coins in hand, but all of them are the starting grant, so the gain is zero.
    EXPECT_EQ(game.State()["battle"]["retreatGems"], 0.0);
    EXPECT_EQ(HomeNote(game), "Retreat: nothing gained yet");
    EXPECT_EQ(Tap(game, "PauseHomeButton")["clicked"], true);
    game.Run({{"cmd", "frames"}, {"n", 2}});
    const json after = game.State();
    EXPECT_TRUE(Listed(after, "HomePanel"));
    EXPECT_EQ(after["gems"], 40.0);
    EXPECT_EQ(after["prefs"]["gems"], 40.0);
}

TEST(PauseMenu, ThereIsNoPauseOnTheHomeScreenDuringASkillOfferOrAfterTheResult) {
    game::GameData data = game::testing::ShippedData();
    for (game::LevelRecord& level : data.levels) {
        // Every level gets two small waves, 4 and 6 grunts, so that both the skill offer and the
        // victory come within the frame limits below. The data has to be edited before it is moved
        // into the game.
        level.waves = {{0.5f, {{"grunt", 4}}}, {2.0f, {{"grunt", 6}}}};
    }
    ShippedGame game(std::move(data), 3);
    Key(game, "Escape");
    EXPECT_EQ(game.State()["timeScale"], 1.0);
    EXPECT_EQ(Tap(game, "PauseButton")["ok"], false) << "hidden with the battle interface";

    Tap(game, "BattleButton");
    for (int i = 0; i < 2; ++i) game.Run({{"cmd", "deploy"}, {"monsterId", 605}, {"level", 9}});
    // Nothing has paused the battle so far, so a time scale of 0 means something else stopped it;
    // the check below confirms that it is the offer.
    ASSERT_EQ(
        game.Run(
            {{"cmd", "until"}, {"path", "timeScale"}, {"equals", 0}, {"maxFrames", 3000}})["ok"],
        true);
    ASSERT_TRUE(game.State()["battle"]["skillOffer"].is_array());
    // The offer holds the battle; a pause and its continue would let it go unchosen.
    Key(game, "Escape");
    // The button is still found while the offer is up, unlike on the home screen; it just must not
    // pause.
    EXPECT_EQ(Tap(game, "PauseButton")["ok"], true);
    // The third try in a row: had all of them toggled the pause, the battle would now be paused,
    // and a continue among them would have set the time going.
    Key(game, "Escape");
    json offer = game.State();
    EXPECT_EQ(offer["battle"]["paused"], false);
    EXPECT_EQ(offer["timeScale"], 0.0);
    EXPECT_FALSE(Listed(offer, "PausePanel"));

    // Once the slots have faded in, the first one the coins reach closes the offer.
    game.Run({{"cmd", "seconds"}, {"s", 1}});
    // Not every slot need be affordable, so they are tried in turn until time runs again.
    for (int slot = 0; slot < 3 && game.State()["timeScale"] == 0.0; ++slot) {
        Tap(game, "SkillSlot", slot);
    }
    ASSERT_EQ(game.State()["timeScale"], 1.0);
    ASSERT_EQ(game.Run({{"cmd", "until"},
                        {"path", "battle.result"},
                        {"equals", "victory"},
                        {"maxFrames", 3000}})["ok"],
              true);
    // Neither way may stop a battle that is already won.
    Key(game, "Escape");
    Tap(game, "PauseButton");
    json won = game.State();
    EXPECT_EQ(won["battle"]["paused"], false);
    EXPECT_EQ(won["timeScale"], 1.0);
    EXPECT_FALSE(Listed(won, "PausePanel"));
}

}  // namespace
