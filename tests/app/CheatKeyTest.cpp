// The A key's gems and coins are a built-in cheat: on in headless and scripted runs, in a
// window only when the command line asks for it, and a key the game drops never reaches the
// scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedGame.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "economy/EconomyManager.h"

namespace {

struct CheatsCase {
    const char* tag;
    std::vector<std::string> args;
    bool cheats;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CheatsCase; a failing case then prints its tag instead of the raw bytes of the struct.
void PrintTo(const CheatsCase& c, std::ostream* out) { *out << c.tag; }

const CheatsCase kCheatsCases[] = {
    {"Window", {}, false},
    {"WindowAskingForThem", {"--cheats"}, true},
    {"WatchingTheBuiltInPlayer", {"--autoplay"}, false},
    {"Headless", {"--headless"}, true},
    {"Script", {"--script", "-"}, true},
    {"Screenshot", {"--screenshot", "shot.png"}, false},
};

class CheatsOnTheCommandLine : public ::testing::TestWithParam<CheatsCase> {};

// The parse error is asserted first, so a command line that was refused ends the case before its
// cheats flag is compared.
TEST_P(CheatsOnTheCommandLine, AreOnOnlyWhereTheyBelong) {
    const game::ParseResult parsed = game::ParseCommandLine(GetParam().args);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.cheats, GetParam().cheats);
}

// Each tag becomes part of a test name, so tags must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, CheatsOnTheCommandLine, ::testing::ValuesIn(kCheatsCases),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST(CommandLine, TheHelpNamesTheCheatsOption) {
    const game::ParseResult parsed = game::ParseCommandLine({"--help"});
    EXPECT_NE(parsed.helpText.find("--cheats"), std::string::npos) << parsed.helpText;
}

class CheatKey : public ::testing::Test {
  protected:
    CheatKey() {
        game::testing::ResetServices();
        game = std::make_unique<game::Game>(
            std::make_shared<const game::GameData>(game::testing::ShippedData()),
            std::make_unique<platform::PreferenceStore>(), 1);
    }
    // The game is destroyed by hand before the services are reset. As a member it would otherwise
    // outlive this body and be torn down after the reset.
    ~CheatKey() override {
        game.reset();
        game::testing::ResetServices();
    }
    float Gems() { return game->scene().FindComponent<game::EconomyManager>()->gem.Currency(); }
    float Coins() { return game->scene().FindComponent<game::EconomyManager>()->money.Currency(); }

    std::unique_ptr<game::Game> game;
};

// The drop is checked at three points: PressKey reports false, nothing is queued, and a frame
// later both balances are still zero. H is pressed after that frame and no step follows, so it
// must still be alone in the queue.
TEST_F(CheatKey, AGameWithoutCheatsAsAWindowHasItDropsTheKeyAndTakesTheOthers) {
    game->Start();
    EXPECT_FALSE(game->cheats());
    EXPECT_FALSE(game->PressKey(platform::Key::A));
    EXPECT_TRUE(game->scene().input().queuedKeys().empty());
    game->Step();
    EXPECT_EQ(Gems(), 0.0f);
    EXPECT_EQ(Coins(), 0.0f);
    // The keys a player has are not cheats.
    EXPECT_TRUE(game->PressKey(platform::Key::H));
    EXPECT_EQ(game->scene().input().queuedKeys(), std::vector<platform::Key>{platform::Key::H});
}

// Cheats are switched on before Start. PressKey only accepts the key here; the balances are read
// after the one step that follows.
TEST_F(CheatKey, AGameWithCheatsAddsFiftyFiveOfEach) {
    game->SetCheats(true);
    game->Start();
    EXPECT_TRUE(game->PressKey(platform::Key::A));
    game->Step();
    EXPECT_EQ(Gems(), 55.0f);
    EXPECT_EQ(Coins(), 55.0f);
}

// The refusal has to come back as an error reply, not as a silently ignored key. An unchanged
// frame number shows that the refused command did not advance the game either.
TEST(CheatKeyScript, ASessionOnAGameWithoutCheatsRefusesTheKeyAndRunsNoFrame) {
    game::testing::ShippedGame shipped(game::testing::ShippedData(), 1);
    shipped.game().SetCheats(false);
    const nlohmann::json before = shipped.State();
    const nlohmann::json reply = shipped.Run({{"cmd", "key"}, {"key", "A"}});
    EXPECT_EQ(reply, nlohmann::json(
                         {{"ok", false}, {"error", "the key 'A' is a cheat, off in this game"}}));
    const nlohmann::json after = shipped.State();
    EXPECT_EQ(after["frame"], before["frame"]);
    EXPECT_EQ(after["gems"], before["gems"]);
}

}  // namespace
