// A game that nothing will draw makes no floating numbers, since only the drawing reads them,
// and plays exactly as a game that shows them: the built-in player's battle, second by second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "ShippedGame.h"
#include "app/AutoPlayer.h"
#include "app/StateHash.h"
#include "platform/FloatingNumbers.h"

namespace game {
namespace {

struct Played {
    std::vector<StateHash::Digest> digests;  // every second of the first battle
    std::string record;
    std::size_t mostNumbers = 0;  // live floating numbers at the most
};

Played PlayFirstBattle(Game& game) {
    auto owned = std::make_unique<AutoPlayer>(AutoPlayer::Scope::ALL);
    AutoPlayer* player = owned.get();
    game.SetAutoPlayer(std::move(owned));
    game.Start();
    Played out;
    const auto& numbers = game.scene().System<platform::FloatingNumbers>();
    for (int frame = 1; player->battles().empty() && frame < 60 * 60 * 10; ++frame) {
        game.Step(1);
        out.mostNumbers = std::max(out.mostNumbers, numbers.numbers().size());
        if (frame % 60 == 0) out.digests.push_back(StateHash().Take(game.scene()));
    }
    EXPECT_EQ(player->battles().size(), 1u);
    if (!player->battles().empty()) out.record = AutoPlayer::FormatRecord(1, player->battles()[0]);
    return out;
}

TEST(UndrawnGame, PlaysTheBattleOfAShownGameWithoutMakingAFloatingNumber) {
    // Each game on a data set of its own: the ability records count on from game to game.
    testing::ResetServices();
    Game shown(std::make_shared<const GameData>(testing::ShippedData()),
               std::make_unique<platform::PreferenceStore>(), 11);
    const Played withNumbers = PlayFirstBattle(shown);
    shown.Quit();

    testing::ResetServices();
    Game undrawn(std::make_shared<const GameData>(testing::ShippedData()),
                 std::make_unique<platform::PreferenceStore>(), 11);
    undrawn.SetUndrawn();
    const Played without = PlayFirstBattle(undrawn);

    EXPECT_GT(withNumbers.mostNumbers, 0u);
    EXPECT_EQ(without.mostNumbers, 0u);
    ASSERT_FALSE(withNumbers.digests.empty());
    EXPECT_EQ(without.digests, withNumbers.digests);
    EXPECT_EQ(without.record, withNumbers.record);

    // A screenshot after all draws them again from then on.
    const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                       ("lanekeep-undrawn-" + std::to_string(getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(undrawn.Screenshot(shot.string(), error)) << error;
    std::filesystem::remove(shot);
    EXPECT_TRUE(undrawn.scene().System<platform::FloatingNumbers>().shown);
    undrawn.Quit();
    testing::ResetServices();
}

}  // namespace
}  // namespace game
